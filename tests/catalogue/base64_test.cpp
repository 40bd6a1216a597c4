/*
 * Checks DecodeBase64 on padded, unpadded, wrapped and invalid text, and against Qt's own encoder
 * on every byte value.
 */
#include "catalogue/base64.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(DecodeBase64, DecodesPaddedWrappedAndInvalidText) {
  // Missing padding is accepted, and CR, LF and blanks are skipped. A character outside the
  // alphabet, such as '*' or a non-ASCII letter, empties the whole result.
  const std::pair<QString, QByteArray> cases[] = {
      {"", ""},    {"TWFu", "Man"},           {"TWE=", "Ma"}, {"TQ==", "M"},
      {"TQ", "M"}, {"TW\r\nFu IA==", "Man "}, {"TW*u", ""},   {"TWFu\xe9", ""},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(DecodeBase64(text), expected) << text.toStdString();
  }
}

TEST(DecodeBase64, RoundTripsEveryByteValue) {
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
  // With 256, 255 and 254 bytes, the encoded text ends in "==", in no padding and in "=", so all
  // three endings are covered.
  for (int cut = 0; cut < 3; ++cut) {
    const QByteArray data = bytes.left(bytes.size() - cut);
    EXPECT_EQ(DecodeBase64(QString::fromLatin1(data.toBase64())), data);
  }
}

}  // namespace
