// The text form of composed documents, compared as exact bytes.
#include "json/json_cursor.h"
#include "json/json_value.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include "json/json_test_print.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

using fixtures::Crlf;

// Returns an empty array when export fails, after recording a non-fatal failure, so the byte
// comparison that follows still runs and prints the whole composed text instead of ending the test
// early.
QByteArray Composed(JsonCursor& json) {
  std::optional<QByteArray> bytes = json.JsonExportBuffer();
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(QByteArray());
}

// "replace" is set before "values" yet written after it, so output order is not insertion order.
// The colon column pads to the longest name ("replace", 7 characters), leaving one space after
// "values". The member's array has its elements at column 6 and its closing bracket at 4.
TEST(JsonCompose, SpecExampleValuesBeforeReplace) {
  JsonCursor json;
  ASSERT_TRUE(json.JsonNewDocument());
  json.JsonSetBoolean("replace", false);
  ASSERT_TRUE(json.JsonAddArray("values"));
  json.JsonAppendElement();
  json.JsonSetString("", "x");
  json.JsonAppendElement();
  json.JsonSetString("", "y");
  json.JsonLeaveList();
  EXPECT_EQ(Composed(json), Crlf("{\n"
                                 "  \"values\" : [\n"
                                 "      \"x\",\n"
                                 "      \"y\"\n"
                                 "    ],\n"
                                 "  \"replace\": false\n"
                                 "}"));
}

// Names pad to the longest in their object: "cookingtime" has 11 characters and "type" 4, so seven
// spaces follow "type" before its colon.
TEST(JsonCompose, SmeltingTypeAndCookingtimePadding) {
  JsonCursor json;
  json.JsonNewDocument();
  json.JsonSetString("type", "smelting");
  json.JsonSetInteger("cookingtime", 200);
  EXPECT_EQ(Composed(json), Crlf("{\n"
                                 "  \"cookingtime\": 200,\n"
                                 "  \"type\"       : \"smelting\"\n"
                                 "}"));
}

// Empty containers stay inline as [] and {}, with no line break inside, and are padded like any
// other member value.
TEST(JsonCompose, EmptyArrayMemberStaysOnItsLine) {
  JsonCursor json;
  json.JsonNewDocument();
  json.JsonAddArray("ingredients");
  json.JsonLeaveList();
  json.JsonAddObject("key");
  json.JsonLeaveObject();
  EXPECT_EQ(Composed(json), Crlf("{\n"
                                 "  \"ingredients\": [],\n"
                                 "  \"key\"        : {}\n"
                                 "}"));
}

// An empty root is just "{}", with no line end, so Crlf is not needed for this expectation.
TEST(JsonCompose, EmptyRootObject) {
  JsonCursor json;
  json.JsonNewDocument();
  EXPECT_EQ(Composed(json), QByteArray("{}"));
}

// The recipe writer's worked examples, built the way the recipe writer builds them.
void WriteItemRef(JsonCursor& json, const QString& ref) {
  // A leading '#' marks a tag, which is stripped and written under "tag", so "#minecraft:eggs"
  // becomes "tag": "minecraft:eggs". Any other reference goes under "item" unchanged.
  if (ref.startsWith('#')) {
    json.JsonSetString("tag", ref.mid(1));
  } else {
    json.JsonSetString("item", ref);
  }
}

// The expectation is the shared fixture text, so this exact call sequence has to reproduce it byte
// for byte once its line ends pass through Crlf.
TEST(JsonCompose, ShapedRecipeExample) {
  JsonCursor json;
  json.JsonNewDocument();
  json.JsonSetString("type", "crafting_shaped");
  json.JsonSetString("group", "pickaxes");
  json.JsonAddArray("pattern");
  for (const char* row : {"AAA", " E ", " E "}) {
    json.JsonAppendElement();
    json.JsonSetString("", row);
  }
  json.JsonLeaveList();
  json.JsonAddObject("key");
  json.JsonAddObject("A");
  WriteItemRef(json, "minecraft:cobblestone");
  json.JsonLeaveObject();
  json.JsonAddObject("E");
  WriteItemRef(json, "minecraft:stick");
  json.JsonLeaveObject();
  json.JsonLeaveObject();
  json.JsonAddObject("result");
  json.JsonSetString("item", "minecraft:stone_pickaxe");
  json.JsonLeaveObject();
  EXPECT_EQ(Composed(json), fixtures::Crlf(fixtures::kStonePickaxeJson));
}

TEST(JsonCompose, ShapelessRecipeExample) {
  JsonCursor json;
  json.JsonNewDocument();
  json.JsonSetString("type", "crafting_shapeless");
  json.JsonAddArray("ingredients");
  json.JsonAppendElement();
  WriteItemRef(json, "minecraft:sugar");
  json.JsonAppendElement();
  // After JsonAppendElement the current value is the new element, and JsonAddArray with an empty
  // name turns that element itself into an array and enters it. The two JsonLeaveList calls below
  // close this inner array and then "ingredients".
  json.JsonAddArray("");
  json.JsonAppendElement();
  WriteItemRef(json, "minecraft:egg");
  json.JsonAppendElement();
  WriteItemRef(json, "#minecraft:eggs");
  json.JsonLeaveList();
  json.JsonLeaveList();
  json.JsonAddObject("result");
  json.JsonSetString("item", "minecraft:cake");
  json.JsonSetInteger("count", 2);
  json.JsonLeaveObject();
  // Inside an array a nested container's contents sit two columns deeper than its bracket. A
  // member's container sits four deeper than the member line and closes two deeper. Padding is per
  // object, so inside "result" the name "item" gets one space to match "count".
  EXPECT_EQ(Composed(json), Crlf(R"({
  "ingredients": [
      {
        "item": "minecraft:sugar"
      },
      [
        {
          "item": "minecraft:egg"
        },
        {
          "tag": "minecraft:eggs"
        }
      ]
    ],
  "type"       : "crafting_shapeless",
  "result"     : {
      "item" : "minecraft:cake",
      "count": 2
    }
})"));
}

TEST(JsonCompose, SmeltingRecipeExample) {
  JsonCursor json;
  json.JsonNewDocument();
  json.JsonSetString("type", "smelting");
  json.JsonAddObject("ingredient");
  WriteItemRef(json, "minecraft:sand");
  json.JsonLeaveObject();
  json.JsonSetString("result", "minecraft:glass");
  // Ten significant digits turn the double 0.1 back into the text "0.1".
  json.JsonSetDouble("experience", 0.1);
  json.JsonSetInteger("cookingtime", 200);
  EXPECT_EQ(Composed(json), Crlf(R"({
  "cookingtime": 200,
  "experience" : 0.1,
  "ingredient" : {
      "item": "minecraft:sand"
    },
  "type"       : "smelting",
  "result"     : "minecraft:glass"
})"));
}

QByteArray ComposeOne(const JsonValue& v) {
  return ComposeJson(v);
}

struct NumberCase {
  double value;
  const char* text;
};

class JsonNumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberFormat, PercentPoint10gWithThreeDigitExponent) {
  EXPECT_EQ(ComposeOne(JsonValue::Double(GetParam().value)), QByteArray(GetParam().text))
      << "value " << GetParam().value;
}

// Each row follows printf "%.10g" with exponents of at least three digits. 1.0/3.0 gives
// "0.3333333333". Exponent form starts below 1e-4 or at 1e10, so 0.0001 stays fixed, 0.00001 is
// "1e-005", 1e9 is fixed and 1e10 is "1e+010". Trailing zeros drop, so 12345678901 becomes
// "1.23456789e+010". Negative zero loses its sign, and NaN and both infinities become null.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonNumberFormat,
    ::testing::Values(NumberCase{0.1, "0.1"}, NumberCase{1.0, "1"}, NumberCase{0.35, "0.35"},
                      NumberCase{0.00001, "1e-005"}, NumberCase{0.0001, "0.0001"},
                      NumberCase{0.00012345, "0.00012345"}, NumberCase{1e9, "1000000000"},
                      NumberCase{1e10, "1e+010"}, NumberCase{1.5e10, "1.5e+010"},
                      NumberCase{1234567890.0, "1234567890"},
                      NumberCase{12345678901.0, "1.23456789e+010"},
                      NumberCase{1.0 / 3.0, "0.3333333333"}, NumberCase{2.0 / 3.0, "0.6666666667"},
                      NumberCase{-2.5, "-2.5"}, NumberCase{1e100, "1e+100"},
                      NumberCase{1.7976931348623157e308, "1.797693135e+308"},
                      NumberCase{-1e-300, "-1e-300"}, NumberCase{5e-324, "4.940656458e-324"},
                      NumberCase{0.0, "0"}, NumberCase{-0.0, "0"}, NumberCase{100.0, "100"},
                      NumberCase{123456.789, "123456.789"},
                      NumberCase{std::numeric_limits<double>::quiet_NaN(), "null"},
                      NumberCase{std::numeric_limits<double>::infinity(), "null"},
                      NumberCase{-std::numeric_limits<double>::infinity(), "null"}));

// Integers are written in full decimal across the whole signed 64-bit range, the minimum included.
TEST(JsonCompose, IntegersInDecimal) {
  EXPECT_EQ(ComposeOne(JsonValue::Integer(0)), "0");
  EXPECT_EQ(ComposeOne(JsonValue::Integer(-42)), "-42");
  EXPECT_EQ(ComposeOne(JsonValue::Integer(std::numeric_limits<std::int64_t>::min())),
            "-9223372036854775808");
  EXPECT_EQ(ComposeOne(JsonValue::Integer(std::numeric_limits<std::int64_t>::max())),
            "9223372036854775807");
}

TEST(JsonCompose, NumbersDoNotFollowTheUsersLocale) {
  // Qt programs run in the user's locale; a decimal comma must never reach the file.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The string setlocale returns can be overwritten by later setlocale calls, so it is copied
  // before switching, with "C" when there is none.
  std::string saved = previous ? previous : "C";
  // When neither locale exists setlocale has changed nothing, so skipping needs no restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  EXPECT_EQ(ComposeOne(JsonValue::Double(0.5)), "0.5");
  std::optional<JsonValue> parsed = ParseJson(QByteArray("[0.25, 1e400]"));
  // The locale is restored before the first ASSERT, because a fatal failure returns from the test
  // and would leave the comma locale in force for later tests. The parse above also ran under that
  // locale, so reading "0.25" and overflowing "1e400" are covered too.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->asArray()[0].asDouble(), 0.25);
  EXPECT_TRUE(std::isinf(parsed->asArray()[1].asDouble()));
}

TEST(JsonCompose, BooleansAndNull) {
  EXPECT_EQ(ComposeOne(JsonValue::Bool(true)), "true");
  EXPECT_EQ(ComposeOne(JsonValue::Bool(false)), "false");
  EXPECT_EQ(ComposeOne(JsonValue()), "null");
}

struct EscapeCase {
  const char16_t* text;
  const char* written;
};

class JsonStringEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringEscape, WrittenAsSpecified) {
  EXPECT_EQ(ComposeOne(JsonValue::String(QString::fromUtf16(GetParam().text))),
            QByteArray(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonStringEscape,
    ::testing::Values(EscapeCase{u"a\tb", "\"a\\tb\""}, EscapeCase{u"\x0001", "\"\\u0001\""},
                      EscapeCase{u"a/b", "\"a/b\""}, EscapeCase{u"\b\f\n\r", "\"\\b\\f\\n\\r\""},
                      EscapeCase{u"q\"b\\", "\"q\\\"b\\\\\""}, EscapeCase{u"\x001f", "\"\\u001f\""},
                      EscapeCase{u"\x001b", "\"\\u001b\""}, EscapeCase{u"\x007f", "\"\x7f\""},
                      EscapeCase{u"\u00e9", "\"\xc3\xa9\""},
                      EscapeCase{u"\u20ac", "\"\xe2\x82\xac\""},
                      // Beyond the BMP: one 4-byte sequence, not two 3-byte halves.
                      EscapeCase{u"\U0001F600", "\"\xf0\x9f\x98\x80\""},
                      EscapeCase{u"\U0010FFFF", "\"\xf4\x8f\xbf\xbf\""}));

TEST(JsonCompose, LoneSurrogatesAreEscapedNotLost) {
  QString high(QChar(0xD83D));
  QString low(QChar(0xDE00));
  EXPECT_EQ(ComposeOne(JsonValue::String(high)), "\"\\ud83d\"");
  EXPECT_EQ(ComposeOne(JsonValue::String(low + "x")), "\"\\ude00x\"");
  EXPECT_EQ(ComposeOne(JsonValue::String(low + high)), "\"\\ude00\\ud83d\"");
  // And they come back as the same units.
  std::optional<JsonValue> back = ParseJson(ComposeOne(JsonValue::String(low + high)));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->asString(), low + high);
}

TEST(JsonCompose, NamePaddingCountsUtf16Units) {
  JsonValue root = JsonValue::MakeObject();
  // "\u00e9" is one UTF-16 unit but two UTF-8 bytes; the emoji two units.
  root.asObject().set(QString::fromUtf16(u"\u00e9"), JsonValue::Integer(1));
  root.asObject().set(QString::fromUtf16(u"\U0001F600"), JsonValue::Integer(2));
  root.asObject().set("abc", JsonValue::Integer(3));
  QByteArray text = ComposeJson(root);
  // Padding counts UTF-16 units, not bytes. "abc" is 3 units, so "é" (1 unit, 2 bytes) gets two
  // spaces and the emoji (2 units, 4 bytes) gets one.
  EXPECT_TRUE(text.contains("\"\xc3\xa9\"  : 1")) << text.constData();
  EXPECT_TRUE(text.contains("\"\xf0\x9f\x98\x80\" : 2")) << text.constData();
  EXPECT_TRUE(text.contains("\"abc\": 3")) << text.constData();
}

TEST(JsonCompose, NestedArraysIndentByTwo) {
  std::optional<JsonValue> v = ParseJson(QByteArray("[[1,[]],{}]"));
  ASSERT_TRUE(v);
  // With an array at the root every nesting level goes two columns deeper, and the empty inner
  // array stays inline.
  EXPECT_EQ(ComposeJson(*v), Crlf("[\n"
                                  "  [\n"
                                  "    1,\n"
                                  "    []\n"
                                  "  ],\n"
                                  "  {}\n"
                                  "]"));
}

TEST(JsonCompose, ScalarRoot) {
  std::optional<JsonValue> v = ParseJson(QByteArray(" \"x\" "));
  ASSERT_TRUE(v);
  // Blanks around a scalar root are dropped, and the scalar is written with no line end.
  EXPECT_EQ(ComposeJson(*v), "\"x\"");
}

}  // namespace
