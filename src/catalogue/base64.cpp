/*
 * Decodes Base64 straight from UTF-16 text with a lookup table built at compile time, collecting
 * six bits per character and writing a byte each time eight or more are held.
 */
#include "catalogue/base64.h"

#include <array>

namespace {

// Entries default to -1, so every unit below 128 outside the alphabet is rejected.
constexpr std::array<signed char, 128> MakeDecodeTable() {
  std::array<signed char, 128> table{};
  for (auto& entry : table) entry = -1;
  for (int i = 0; i < 26; ++i) {
    table['A' + i] = static_cast<signed char>(i);
    table['a' + i] = static_cast<signed char>(26 + i);
  }
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<signed char>(52 + i);
  table['+'] = 62;
  table['/'] = 63;
  return table;
}

constexpr auto kDecode = MakeDecodeTable();

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f';
}

}  // namespace

QByteArray DecodeBase64(QStringView text) {
  QByteArray out;
  // Every four characters give at most three bytes, plus three for a short last group; the unused
  // tail is truncated at the end.
  out.resize(text.size() / 4 * 3 + 3);
  char* write = out.data();
  quint32 bits = 0;
  int bitCount = 0;
  for (const QChar ch : text) {
    const char16_t unit = ch.unicode();
    if (unit == u'=') break;
    if (IsBlank(unit)) continue;
    const int value = unit < 128 ? kDecode[unit] : -1;
    if (value < 0) return QByteArray();
    bits = (bits << 6) | static_cast<quint32>(value);
    bitCount += 6;
    // For "TQ", T=19 and Q=16 give 12 bits and one byte, (19<<6|16)>>4 = 77; the four bits left
    // over never form a byte.
    if (bitCount >= 8) {
      bitCount -= 8;
      *write++ = static_cast<char>((bits >> bitCount) & 0xFF);
    }
  }
  out.truncate(write - out.data());
  return out;
}
