// Base64 decoding of the icon texts in "minecraft-ids.json", straight from the UTF-16 text
// the JSON layer holds, without an intermediate Latin-1 copy.
#pragma once

#include <QByteArray>
#include <QStringView>

// Decodes standard Base64 (alphabet A-Z a-z 0-9 + /). White space is skipped and the first
// "=" ends the data; any other character outside the alphabet makes the whole text invalid
// and gives an empty array.
QByteArray DecodeBase64(QStringView text);
