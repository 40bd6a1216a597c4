/*
 * Converts text fields to numbers without ever failing. ParseNumberText reads a sign, an optional
 * "$" or "%" base marker and digits, accumulating in 64 bits. ParseDecimalText copies the leading
 * decimal number into a plain ASCII string and hands only that copy to QString for conversion.
 */
#include "recipe/number_text.h"

#include <limits>
#include <string>

namespace {

// Gives a hex digit's value in either letter case, or -1 when the unit is no digit or is not below
// `base`; for example, '7' in base 2 gives -1 and ends the number.
int DigitValue(char16_t unit, int base) {
  int value = -1;
  if (unit >= u'0' && unit <= u'9') {
    value = unit - u'0';
  } else if (unit >= u'a' && unit <= u'f') {
    value = unit - u'a' + 10;
  } else if (unit >= u'A' && unit <= u'F') {
    value = unit - u'A' + 10;
  }
  return value < base ? value : -1;
}

bool IsAsciiDigit(char16_t unit) {
  return unit >= u'0' && unit <= u'9';
}

bool IsLeadingSpace(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f' ||
         unit == u'\v';
}

}  // namespace

qint64 ParseNumberText(const QString& text) {
  const QStringView units(text);
  qsizetype i = 0;
  while (i < units.size() && (units[i] == u' ' || units[i] == u'\t')) ++i;
  bool negative = false;
  if (i < units.size() && (units[i] == u'+' || units[i] == u'-')) {
    negative = units[i] == u'-';
    ++i;
  }
  int base = 10;
  if (i < units.size() && units[i] == u'$') {
    base = 16;
    ++i;
  } else if (i < units.size() && units[i] == u'%') {
    base = 2;
    ++i;
  }
  // Unsigned arithmetic: an absurdly long digit string wraps instead of overflowing.
  quint64 value = 0;
  for (; i < units.size(); ++i) {
    const int digit = DigitValue(units[i].unicode(), base);
    if (digit < 0) break;
    // Example: "%101" accumulates 1, 2, 5, and "$1G" stops at G with 1.
    value = value * static_cast<quint64>(base) + static_cast<quint64>(digit);
  }
  // Negating the unsigned value wraps: "-1" gives 2^64 - 1, which the cast turns back into -1.
  if (negative) value = 0 - value;
  return static_cast<qint64>(value);
}

double ParseDecimalText(const QString& text) {
  // The special words must be the whole text, with no spaces around them.
  if (text.compare(u"+Infinity", Qt::CaseInsensitive) == 0) {
    return std::numeric_limits<double>::infinity();
  }
  if (text.compare(u"-Infinity", Qt::CaseInsensitive) == 0) {
    return -std::numeric_limits<double>::infinity();
  }
  if (text.compare(u"NaN", Qt::CaseInsensitive) == 0) {
    return std::numeric_limits<double>::quiet_NaN();
  }

  // Scan the number ourselves: library conversions would also take "inf", "nan" or hex
  // floats, or stop at an embedded character of their own choosing.
  const QStringView units(text);
  const qsizetype size = units.size();
  qsizetype i = 0;
  while (i < size && IsLeadingSpace(units[i].unicode())) ++i;
  std::string number;
  if (i < size && (units[i] == u'+' || units[i] == u'-')) {
    if (units[i] == u'-') number += '-';
    ++i;
  }
  qsizetype digits = 0;
  for (; i < size && IsAsciiDigit(units[i].unicode()); ++i, ++digits) {
    number += static_cast<char>(units[i].unicode());
  }
  if (i < size && units[i] == u'.') {
    qsizetype fraction = 0;
    for (qsizetype j = i + 1; j < size && IsAsciiDigit(units[j].unicode()); ++j) ++fraction;
    // A lone "." with no digits on either side is left unread, so "." gives 0, while "5." and ".5"
    // keep it.
    if (digits + fraction > 0) {
      number += '.';
      for (qsizetype j = i + 1; j <= i + fraction; ++j) {
        number += static_cast<char>(units[j].unicode());
      }
      digits += fraction;
      i += 1 + fraction;
    }
  }
  // No digits at all, as in "-" or "abc", gives positive 0 whatever the sign.
  if (digits == 0) return 0.0;
  if (i < size && (units[i] == u'e' || units[i] == u'E')) {
    qsizetype j = i + 1;
    std::string exponent = "e";
    if (j < size && (units[j] == u'+' || units[j] == u'-')) {
      exponent += static_cast<char>(units[j].unicode());
      ++j;
    }
    const qsizetype firstExponentDigit = j;
    for (; j < size && IsAsciiDigit(units[j].unicode()); ++j) {
      exponent += static_cast<char>(units[j].unicode());
    }
    // An "e" without digits after it is not part of the number, so "2e+" reads as 2.
    if (j > firstExponentDigit) number += exponent;
  }

  // QString's conversion is locale-independent and, documented, gives an infinity on overflow
  // and 0 on underflow, which is what such a text means.
  return QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size())).toDouble();
}
