/*
 * Tests the two text-to-number parsers against tables of inputs and expected values.
 * ParseNumberText reads a leading signed integer in decimal, "$" hexadecimal or "%" binary
 * notation, and wraps in 64 bits. ParseDecimalText reads the longest leading decimal number and
 * also accepts signed infinities and NaN.
 */
#include "recipe/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct NumberCase {
  const char* text;
  qint64 value;
};

TEST(ParseNumberText, ReadsTheLeadingNumberInEachNotation) {
  const NumberCase cases[] = {
      {"12", 12},
      {"12abc", 12},
      {"", 0},
      {"abc", 0},
      {"  \t 7", 7},
      {"\n7", 0},  // only blanks and tabs are skipped
      {"+5", 5},
      {"-5", -5},
      {"- 5", 0},
      {"$ff", 255},
      {"$1aG", 26},
      {"-$10", -16},
      {"%101", 5},
      {"%102", 2},
      {"$", 0},
      {"%", 0},
      {"3.9", 3},
      {"1e3", 1},
      {"9223372036854775807", std::numeric_limits<qint64>::max()},
      {"$FFFFFFFFFFFFFFFF", -1},  // 64-bit arithmetic wraps instead of overflowing
      {"$10000000000000005", 5},
  };
  // Each row is checked on its own, and a failure names its input. For example, "$1aG" stops at G
  // after 0x1a = 26, and "%102" stops at the digit 2 after binary 10 = 2.
  for (const NumberCase& c : cases) {
    EXPECT_EQ(ParseNumberText(QString::fromUtf8(c.text)), c.value) << c.text;
  }
}

// Callers that store 32-bit values cast the result. 4294967298 is 2^32 + 2, so its low bits give
// 2, and 2^31 wraps to the smallest qint32.
TEST(ParseNumberText, ThirtyTwoBitFieldsKeepTheLowBits) {
  EXPECT_EQ(static_cast<qint32>(ParseNumberText(QStringLiteral("$1FFFFFFFF"))), -1);
  EXPECT_EQ(static_cast<qint32>(ParseNumberText(QStringLiteral("4294967298"))), 2);
  EXPECT_EQ(static_cast<qint32>(ParseNumberText(QStringLiteral("2147483648"))),
            std::numeric_limits<qint32>::min());
}

struct DecimalCase {
  const char* text;
  double value;
};

// Out-of-range exponents saturate: "1e400" gives infinity and "1e-400" gives zero. An exponent
// without digits, as in "2e", is left unread.
TEST(ParseDecimalText, ReadsTheLongestLeadingDecimalNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const DecimalCase cases[] = {
      {"0.1", 0.1},      {"0,5", 0.0},  // the comma ends the number
      {"", 0.0},         {"abc", 0.0},    {"  \t\n 2.5", 2.5}, {"-1.25", -1.25},
      {"+3", 3.0},       {".5", 0.5},     {"5.", 5.0},         {".", 0.0},
      {"-", 0.0},        {"1e3", 1000.0}, {"1.5E-2x", 0.015},  {"2e", 2.0},
      {"2e+", 2.0},      {"7.5kg", 7.5},  {"+Infinity", inf},  {"-INFINITY", -inf},
      {"Infinity", 0.0},  // only the signed spellings name infinity
      {"inf", 0.0},      {"0x10", 0.0},   {"1e400", inf},      {"-1e400", -inf},
      {"1e-400", 0.0},
  };
  for (const DecimalCase& c : cases) {
    EXPECT_EQ(ParseDecimalText(QString::fromUtf8(c.text)), c.value) << c.text;
  }
}

// NaN needs isnan because it never compares equal to anything. "nanny" yields 0, so letters after
// the word make the text read as 0.
TEST(ParseDecimalText, NanInAnyCase) {
  EXPECT_TRUE(std::isnan(ParseDecimalText(QStringLiteral("NaN"))));
  EXPECT_TRUE(std::isnan(ParseDecimalText(QStringLiteral("nan"))));
  EXPECT_EQ(ParseDecimalText(QStringLiteral("nanny")), 0.0);
}

}  // namespace
