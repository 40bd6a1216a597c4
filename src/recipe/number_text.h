// Lenient conversion of the editor's numeric text fields. Whatever the user typed gives a
// number: the longest leading part that reads as one counts, anything else gives 0.
#pragma once

#include <QString>

// Optional blanks/tabs, optional sign, then "$" hex digits, "%" binary digits or decimal
// digits. Computed in 64 bits (wrapping); callers storing into 32-bit fields keep the low bits.
qint64 ParseNumberText(const QString& text);

// "+Infinity", "-Infinity" and "NaN" in any letter case, otherwise the longest leading decimal
// number with "." as decimal point (leading white space skipped); 0 when there is none.
double ParseDecimalText(const QString& text);
