// The parser on damaged input, and composition round trips: whatever parses composes to a
// text that parses back to the same document (up to the order within a bucket).
#include "json/json_value.h"

#include <gtest/gtest.h>

#include "json/json_test_print.h"

#include <random>

namespace {

const char kSample[] =
    "{\"type\":\"crafting_shaped\",\"group\":\"caf\xc3\xa9 \xf0\x9f\x98\x80\",\"pattern\":"
    "[\"AAA\",\" E \",\" E \"],\"key\":{\"A\":[{\"item\":\"minecraft:cobblestone\"},"
    "{\"tag\":\"minecraft:stone_crafting_materials\"}],\"E\":{\"item\":\"minecraft:stick\"}},"
    "\"result\":{\"item\":\"minecraft:stone_pickaxe\",\"count\":1},\"experience\":0.35,"
    "\"n\":[-0.0,1e-7,12345678901234,true,false,null,\"\\u0001\\t\\\"\\\\\\ud83d\\ude00\"]}";

TEST(JsonRobustness, MutatedDocumentsNeverCrashAndRoundTrip) {
  std::mt19937 random(20240601);
  const QByteArray sample(kSample);
  const char alphabet[] = "{}[]\":,\\u0123456789abcdefeE.-+ tnrl\x80\xc3\xe2\xf0\xed\xef\xbb\xbf";
  int parsed = 0;
  for (int round = 0; round < 20000; ++round) {
    QByteArray text = sample;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !text.isEmpty(); ++e) {
      const qsizetype at = static_cast<qsizetype>(random() % text.size());
      const char c = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 3) {
        case 0:
          text[at] = c;
          break;
        case 1:
          text.insert(at, c);
          break;
        default:
          text.remove(at, 1);
          break;
      }
    }
    std::optional<JsonValue> v = ParseJson(text);
    if (!v) continue;
    ++parsed;
    // Members that share a bucket come back reversed from a parse of composed text (the
    // parser adds them in text order, and the member added last comes first), so composing
    // and parsing is an involution up to that order: twice gives the first text again.
    const QByteArray composed = ComposeJson(*v);
    std::optional<JsonValue> once = ParseJson(composed);
    ASSERT_TRUE(once) << composed.toStdString();
    const QByteArray recomposed = ComposeJson(*once);
    ASSERT_EQ(recomposed.size(), composed.size());
    std::optional<JsonValue> twice = ParseJson(recomposed);
    ASSERT_TRUE(twice);
    ASSERT_EQ(ComposeJson(*twice), composed);
  }
  EXPECT_GT(parsed, 100);  // the mutations left enough valid documents to mean something
}

TEST(JsonRobustness, ARoundTripReversesMembersThatShareABucket) {
  // "A", "ab" and "cd" share bucket 1. Added A, ab, cd they iterate cd, ab, A; parsing that
  // text adds cd first, so the parsed object iterates A, ab, cd (bucket order, last added first).
  JsonValue v = JsonValue::MakeObject();
  for (const char* name : {"A", "ab", "cd"}) v.asObject().set(name, JsonValue::Integer(1));
  const QByteArray first = ComposeJson(v);
  EXPECT_EQ(first, QByteArray("{\r\n  \"cd\": 1,\r\n  \"ab\": 1,\r\n  \"A\" : 1\r\n}"));
  std::optional<JsonValue> back = ParseJson(first);
  ASSERT_TRUE(back);
  EXPECT_EQ(ComposeJson(*back),
            QByteArray("{\r\n  \"A\" : 1,\r\n  \"ab\": 1,\r\n  \"cd\": 1\r\n}"));
}

TEST(JsonRobustness, TruncatedDocumentsFail) {
  const QByteArray sample(kSample);
  ASSERT_TRUE(ParseJson(sample));
  for (qsizetype n = 0; n < sample.size(); ++n) {
    EXPECT_FALSE(ParseJson(sample.left(n))) << n;
  }
}

}  // namespace
