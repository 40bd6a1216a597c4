// Pruned parsing: a reader that needs little of a large document gets exactly what a full parse
// would give it, minus the members it did not ask for, and the same verdict on bad text.
#include "json/json_value.h"

#include <gtest/gtest.h>

#include "json/json_test_print.h"

namespace {

// The full parse with the prune rules applied afterwards: what a pruned parse must yield.
JsonValue Pruned(const JsonValue& value, const JsonPrune& prune, std::size_t depth = 0) {
  if (value.isArray()) {
    JsonValue out = JsonValue::MakeArray();
    for (const JsonValue& element : value.asArray())
      out.asArray().push_back(Pruned(element, prune, depth + 1));
    return out;
  }
  if (!value.isObject()) return value;
  const QStringList* kept =
      depth < prune.keep.size() && !prune.keep[depth].isEmpty() ? &prune.keep[depth] : nullptr;
  std::vector<JsonMember> members;
  for (const JsonMember& m : value.asObject().members()) {
    if (kept && !kept->contains(m.name)) continue;
    members.push_back(
        {m.name, m.hash, std::make_unique<JsonValue>(Pruned(*m.value, prune, depth + 1))});
  }
  // Members are already in iteration order with distinct names, so adding them in reverse
  // bucket order rebuilds the same object.
  JsonValue out = JsonValue::MakeObject();
  for (auto it = members.rbegin(); it != members.rend(); ++it)
    out.asObject().set(it->name, *it->value);
  return out;
}

void ExpectPrunedParse(const QByteArray& text, const JsonPrune& prune) {
  SCOPED_TRACE(text.toStdString());
  const std::optional<JsonValue> full = ParseJson(text);
  const std::optional<JsonValue> pruned =
      ParseJson(text.constData(), std::size_t(text.size()), &prune);
  ASSERT_EQ(full.has_value(), pruned.has_value());
  if (full) {
    EXPECT_EQ(ComposeJson(*pruned), ComposeJson(Pruned(*full, prune)));
  }
}

const JsonPrune kLanguage{{QStringList{"items"}, QStringList(), QStringList{"de_de", "de"}}};

TEST(JsonPrune, KeepsOnlyTheNamedMembersAtEachDepth) {
  const QByteArray text(
      R"({"id": {"de_de": {"name": "Deutsch"}}, "items": {"minecraft:stone": )"
      R"({"en_us": "Stone", "de": "Stein", "de_de": " Stein ", "fr": ["x"]}, "#t": 1}})");
  const std::optional<JsonValue> p =
      ParseJson(text.constData(), std::size_t(text.size()), &kLanguage);
  ASSERT_TRUE(p);
  EXPECT_EQ(
      ComposeJson(*p),
      ComposeJson(*ParseJson(QByteArray(
          R"({"items": {"minecraft:stone": {"de": "Stein", "de_de": " Stein "}, "#t": 1}})"))));
}

TEST(JsonPrune, GivesTheFullParseMinusWhatIsPassedOver) {
  const QByteArray cases[] = {
      R"({"items": {"a": {"de": "x", "de_de": "y", "en": "z"}}})",
      // Repeated names: the last value of a kept name wins, also over a passed-over object.
      R"({"items": {"a": {"de": "x"}, "a": "not an object"}, "items": {"b": {"de": 1, "de": "two"}}})",
      // Kept names written with escapes and non-ASCII neighbours.
      R"({"items": {"a": {"d\u0065": "esc", "d\u00e9": "\u00e9t\u00e9", "\ud83d\ude00": "s"}}})",
      // Passed-over members of every type, nested deep.
      R"({"other": [1, 2.5e300, -0, true, false, null, {"x": [{"y": "\n\t\"\\"}]}], "items": {}})",
      R"([{"items": {"a": {"de": "root is an array"}}}])",
      R"("just a string")",
      R"({})",
  };
  for (const QByteArray& text : cases) ExpectPrunedParse(text, kLanguage);
  ExpectPrunedParse(cases[0], JsonPrune{});
  ExpectPrunedParse(cases[3], JsonPrune{{QStringList{"other"}, QStringList{"x"}}});
}

// Faults inside passed-over members fail the pruned parse as they fail the full one.
TEST(JsonPrune, RefusesWhatTheFullParseRefuses) {
  const QByteArray good =
      R"({"skip": {"s": "\u00e9\n", "n": [-1.5e3, 0, true, null]}, "items": {"a": {"de": "x"}}})";
  ExpectPrunedParse(good, kLanguage);
  for (qsizetype cut = 0; cut < good.size(); ++cut) ExpectPrunedParse(good.left(cut), kLanguage);
  for (qsizetype at = 0; at < good.size(); ++at) {
    for (const char value : {'\x00', '\x1f', '\x80', '\xC3', '\\', '"', 'x'}) {
      QByteArray damaged = good;
      damaged[at] = value;
      ExpectPrunedParse(damaged, kLanguage);
    }
  }
  const QByteArray deep =
      QByteArray(R"({"skip": )") + QByteArray(600, '[') + QByteArray(600, ']') + QByteArray("}");
  EXPECT_FALSE(ParseJson(deep.constData(), std::size_t(deep.size()), &kLanguage));
  EXPECT_FALSE(ParseJson("{\"skip\": \"\xED\xA0\x80\"}", 15, &kLanguage));  // encoded surrogate
}

}  // namespace
