// The parser: the value model it yields and the faults it refuses.
#include "json/json_value.h"

#include <gtest/gtest.h>

#include "json/json_test_print.h"

#include <cmath>
#include <limits>

namespace {

std::optional<JsonValue> Parse(const QByteArray& text) {
  return ParseJson(text);
}

TEST(JsonParse, IntegersAndFloatingPointStayApart) {
  // A number with a fraction or exponent becomes a double even when whole, as 3.0, 3e0 and 1E2
  // show. A plain one stays an integer, and "-0" is the integer 0.
  std::optional<JsonValue> v = Parse("[3, 3.0, 3e0, -0, -7, 1E2, 0.5e-1]");
  ASSERT_TRUE(v);
  const JsonArray& a = v->asArray();
  ASSERT_EQ(a.size(), 7u);
  EXPECT_TRUE(a[0].isInteger());
  EXPECT_EQ(a[0].asInteger(), 3);
  EXPECT_TRUE(a[1].isDouble());
  EXPECT_TRUE(a[2].isDouble());
  EXPECT_TRUE(a[3].isInteger());
  EXPECT_EQ(a[3].asInteger(), 0);
  EXPECT_EQ(a[4].asInteger(), -7);
  EXPECT_TRUE(a[5].isDouble());
  EXPECT_EQ(a[5].asDouble(), 100.0);
  EXPECT_EQ(a[6].asDouble(), 0.05);
}

TEST(JsonParse, SixtyFourBitIntegers) {
  std::optional<JsonValue> v = Parse("[9223372036854775807, -9223372036854775808]");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->asArray()[0].asInteger(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(v->asArray()[1].asInteger(), std::numeric_limits<std::int64_t>::min());
}

TEST(JsonParse, IntegerBeyond64BitsBecomesFloatingPoint) {
  // 9223372036854775808 is one past the int64 maximum, so it is kept as a double. 1e400 overflows
  // to plus or minus infinity and 1e-400 underflows to 0, rather than being refused.
  std::optional<JsonValue> v = Parse("[9223372036854775808, 1e400, -1e400, 1e-400]");
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->asArray()[0].isDouble());
  EXPECT_EQ(v->asArray()[0].asDouble(), 9223372036854775808.0);
  EXPECT_EQ(v->asArray()[1].asDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(v->asArray()[2].asDouble(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(v->asArray()[3].asDouble(), 0.0);
}

TEST(JsonParse, ScalarsAndWhiteSpace) {
  // Space, tab, CR and LF count as blanks before, inside and after the value.
  std::optional<JsonValue> v = Parse(" \t\r\n{ \"a\" : [ true , false , null ] }\r\n ");
  ASSERT_TRUE(v);
  const JsonArray& a = v->asObject().find("a")->asArray();
  ASSERT_EQ(a.size(), 3u);
  EXPECT_TRUE(a[0].asBool());
  EXPECT_FALSE(a[1].asBool());
  EXPECT_TRUE(a[2].isNull());
}

TEST(JsonParse, EscapesAreDecoded) {
  std::optional<JsonValue> v =
      Parse(R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20AC", "\ud83d\ude00", "\udc00"])");
  ASSERT_TRUE(v);
  const JsonArray& a = v->asArray();
  EXPECT_EQ(a[0].asString(), QString::fromUtf16(u"\"\\/\b\f\n\r\t"));
  EXPECT_EQ(a[1].asString(), QString::fromUtf16(u"A\u00e9\u20ac"));
  // An escaped surrogate pair is one character in UTF-16.
  EXPECT_EQ(a[2].asString(), QString::fromUtf16(u"\U0001F600"));
  EXPECT_EQ(a[3].asString(), QString(QChar(0xDC00)));
}

TEST(JsonParse, Utf8IsDecodedIncludingFourByteSequences) {
  std::optional<JsonValue> v = Parse("[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80!\"]");
  ASSERT_TRUE(v);
  const QString s = v->asArray()[0].asString();
  EXPECT_EQ(s, QString::fromUtf16(u"\u00e9\u20ac\U0001F600!"));
  // é and € are one unit each, the emoji two and "!" one, for a total of five.
  EXPECT_EQ(s.size(), 5);  // the emoji is a surrogate pair
}

TEST(JsonParse, CharactersBeyondTheBmpRoundTrip) {
  const QByteArray text = "\"a\xf0\x9f\x98\x80z\xf4\x8f\xbf\xbf\"";
  std::optional<JsonValue> v = Parse(text);
  ASSERT_TRUE(v);
  // Composing gives back the very bytes that were parsed, so four-byte sequences survive both
  // directions.
  EXPECT_EQ(ComposeJson(*v), text);
}

struct BadCase {
  const char* label;
  QByteArray text;
};

class JsonParseRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(JsonParseRefuses, NoDocument) {
  EXPECT_FALSE(ParseJson(GetParam().text).has_value()) << GetParam().label;
}

// Every row must be refused. QByteArray("{}\0", 3) keeps the NUL, which the plain char-pointer
// constructor would cut off. The UTF-8 rows cover stray continuation bytes, truncated and overlong
// sequences, encoded surrogates, code points above U+10FFFF and bytes never valid in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonParseRefuses,
    ::testing::Values(
        BadCase{"empty", ""}, BadCase{"only blanks", "  \r\n"},
        BadCase{"byte-order mark", QByteArray("\xef\xbb\xbf{}")},
        BadCase{"byte-order mark before blank", QByteArray("\xef\xbb\xbf {\"a\":1}")},
        BadCase{"trailing garbage", "{} x"}, BadCase{"two values", "1 2"},
        BadCase{"trailing comma in array", "[1,]"},
        BadCase{"trailing comma in object", "{\"a\":1,}"}, BadCase{"missing colon", "{\"a\" 1}"},
        BadCase{"unquoted name", "{a:1}"}, BadCase{"single quotes", "['a']"},
        BadCase{"unterminated string", "\"abc"}, BadCase{"unterminated array", "[1"},
        BadCase{"unterminated object", "{\"a\":1"}, BadCase{"backslash at end", "\"\\"},
        BadCase{"bad escape", "\"\\x\""}, BadCase{"short unicode escape", "\"\\u12\""},
        BadCase{"bad hex", "\"\\u12g4\""}, BadCase{"raw tab in string", "\"a\tb\""},
        BadCase{"raw newline", "\"a\nb\""}, BadCase{"leading zero", "01"},
        BadCase{"plus sign", "+1"}, BadCase{"bare minus", "-"}, BadCase{"dot without digits", "1."},
        BadCase{"leading dot", ".5"}, BadCase{"exponent without digits", "1e"},
        BadCase{"NaN", "NaN"}, BadCase{"Infinity", "Infinity"}, BadCase{"truncated true", "tru"},
        BadCase{"capital True", "True"}, BadCase{"comment", "// x\n{}"},
        BadCase{"form feed as blank", "\f{}"}, BadCase{"NUL after value", QByteArray("{}\0", 3)},
        // Invalid UTF-8 (mended fault: no garbage strings).
        BadCase{"lone continuation byte", QByteArray("\"\x80\"")},
        BadCase{"truncated 2-byte", QByteArray("\"\xc3\"")},
        BadCase{"truncated 3-byte", QByteArray("\"\xe2\x82\"")},
        BadCase{"truncated 4-byte", QByteArray("\"\xf0\x9f\x98\"")},
        BadCase{"overlong slash", QByteArray("\"\xc0\xaf\"")},
        BadCase{"overlong 3-byte", QByteArray("\"\xe0\x80\xaf\"")},
        BadCase{"overlong 4-byte", QByteArray("\"\xf0\x80\x80\xaf\"")},
        BadCase{"encoded surrogate", QByteArray("\"\xed\xa0\x80\"")},
        BadCase{"encoded surrogate pair (CESU-8)", QByteArray("\"\xed\xa0\xbd\xed\xb8\x80\"")},
        BadCase{"beyond U+10FFFF", QByteArray("\"\xf4\x90\x80\x80\"")},
        BadCase{"byte F5", QByteArray("\"\xf5\x80\x80\x80\"")},
        BadCase{"byte FF", QByteArray("\"\xff\"")},
        BadCase{"Latin-1 e acute", QByteArray("\"caf\xe9\"")},
        BadCase{"invalid UTF-8 in a name", QByteArray("{\"\xe9\":1}")},
        BadCase{"non-ASCII outside strings", QByteArray("[1,\xc2\xa0 2]")}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
      // gtest names allow only letters, digits and underscores, so every other label character
      // becomes '_', and the labels have to stay unique after that. The cast keeps std::isalnum
      // defined for bytes above 0x7f.
      std::string s = info.param.label;
      for (char& c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return s;
    });

QByteArray Nested(int depth, char open, char close) {
  // Nested(2, '[', ']') gives "[[]]": depth openers followed by as many closers.
  return QByteArray(depth, open) + QByteArray(depth, close);
}

TEST(JsonParse, NestingUpTo512LevelsParses) {
  // 512 levels is accepted for arrays and objects alike. Each object level adds {"a": so the 1
  // sits 512 levels down.
  EXPECT_TRUE(ParseJson(Nested(512, '[', ']')));
  QByteArray objects;
  for (int i = 0; i < 512; ++i) objects += "{\"a\":";
  objects += "1" + QByteArray(512, '}');
  EXPECT_TRUE(ParseJson(objects));
}

TEST(JsonParse, NestingDeeperThan512LevelsFailsCleanly) {
  // One level more yields no document.
  EXPECT_FALSE(ParseJson(Nested(513, '[', ']')));
  QByteArray objects;
  for (int i = 0; i < 513; ++i) objects += "{\"a\":";
  objects += "1" + QByteArray(513, '}');
  EXPECT_FALSE(ParseJson(objects));
}

TEST(JsonParse, HundredThousandLevelsDoNotOverflowTheStack) {
  // Far past the limit, parsing must fail rather than exhaust the stack, whether the text is
  // closed, left open, or alternates objects and arrays.
  EXPECT_FALSE(ParseJson(Nested(100000, '[', ']')));
  EXPECT_FALSE(ParseJson(QByteArray(100000, '[')));
  QByteArray objects;
  for (int i = 0; i < 100000; ++i) objects += "{\"a\":[";
  EXPECT_FALSE(ParseJson(objects));
}

TEST(JsonParse, NoBytesNoDocument) {
  // A null pointer with zero length and an empty QByteArray both count as no input.
  EXPECT_FALSE(ParseJson(nullptr, 0));
  EXPECT_FALSE(ParseJson(QByteArray()));
}

// A few MB of catalogue-like text parses quickly (the real budget is checked by the
// benchmarks; this guards against an accidental quadratic step).
TEST(JsonParse, SeveralMegabytesParse) {
  QByteArray text = "{\"items\":[";
  // Each of the 20000 entries is longer than 150 bytes, and the ASSERT_GT confirms the text really
  // passes 3,000,000 bytes.
  for (int i = 0; i < 20000; ++i) {
    if (i > 0) text += ',';
    text += "{\"id\":\"minecraft:item_" + QByteArray::number(i) +
            "\",\"category\":\"Building Blocks\",\"icon\":\"" + QByteArray(120, 'A') +
            "\",\"stack\":64,\"name\":\"Caf\xc3\xa9 \xf0\x9f\x98\x80\"}";
  }
  text += "]}";
  ASSERT_GT(text.size(), 3'000'000);
  std::optional<JsonValue> v = ParseJson(text);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->asObject().find("items")->asArray().size(), 20000u);
  // Parsing the composed text and composing again must give identical bytes, so composed output is
  // stable under a round trip.
  std::optional<JsonValue> again = ParseJson(ComposeJson(*v));
  ASSERT_TRUE(again);
  EXPECT_EQ(ComposeJson(*again), ComposeJson(*v));
}

}  // namespace
