/*
 * Checks the unlock advancement that ComposeUnlockAdvancement writes for each FormatRow and that
 * ReadUnlockAdvancement reads back. One test pins the exact bytes of the oldest row. The others
 * walk every row to check which predicate form and which recipe_unlocked member it writes, and
 * that reading returns the recipe id and trigger. They also check that FormEvidence records which
 * predicate shape was seen. Advancements of other shapes must not be read as the program's own,
 * while IsRootAdvancement recognises the root advancement text.
 */
#include "format/advancement.h"

#include <gtest/gtest.h>

namespace {

QByteArray Compose(const char* key, const char* trigger) {
  // RowByKey is dereferenced, so key must name an existing row; "p" is the namespace and "p:wand"
  // the recipe id.
  return ComposeUnlockAdvancement(*RowByKey(QString::fromLatin1(key)), QStringLiteral("p"),
                                  QStringLiteral("p:wand"), QString::fromLatin1(trigger));
}

// The predicate of the has_item criterion, as the game reads it.
JsonValue Predicate(const QByteArray& advancement) {
  const std::optional<JsonValue> document = ParseJson(advancement);
  EXPECT_TRUE(document.has_value()) << advancement.constData();
  // A parse failure is recorded by the EXPECT above and yields a default value.
  if (!document) return {};
  // Follows criteria, has_item, conditions and items in turn and returns the first element of that
  // array.
  const JsonValue& items = *document->asObject()
                                .find("criteria")
                                ->asObject()
                                .find("has_item")
                                ->asObject()
                                .find("conditions")
                                ->asObject()
                                .find("items");
  return items.asArray().front();
}

TEST(UnlockAdvancement, OldestRowWritesTodaysBytes) {
  const QByteArray text = Compose("1.13", "minecraft:diamond");
  // Lines end in CRLF with a two-space indent, and a plain id is written under "item".
  EXPECT_TRUE(text.contains("            \"item\": \"minecraft:diamond\"\r\n"));
  EXPECT_TRUE(
      Compose("1.13", "#minecraft:logs").contains("            \"tag\": \"minecraft:logs\"\r\n"));
  // The parent is the namespace's "recipes/root" advancement.
  EXPECT_TRUE(text.startsWith("{\r\n  \"parent\": \"p:recipes/root\",\r\n"));
}

// From 1.17 a predicate that still says "item" matches any item, so the recipe
// unlocked on the first pickup of anything. No row from 1.17 on writes that form.
TEST(UnlockAdvancement, TheItemFieldIsNeverWrittenFor117AndLater) {
  for (const FormatRow& row : FormatRows()) {
    const QByteArray text = ComposeUnlockAdvancement(
        row, QStringLiteral("p"), QStringLiteral("p:wand"), QStringLiteral("minecraft:stone"));
    const JsonValue predicate = Predicate(text);
    ASSERT_TRUE(predicate.isObject()) << row.key.toStdString();
    const bool itemField = predicate.asObject().find("item") != nullptr;
    // The item field appears exactly for rows whose predicate form is ItemField.
    EXPECT_EQ(itemField, row.predicate == PredicateForm::ItemField) << row.key.toStdString();
    // Rows are ordered, so the index comparison selects 1.17 and every later row.
    if (row.index() >= RowByKey("1.17")->index()) {
      EXPECT_FALSE(itemField) << row.key.toStdString();
      EXPECT_NE(predicate.asObject().find("items"), nullptr) << row.key.toStdString();
    }
  }
}

TEST(UnlockAdvancement, EachFormReadsBackToItsTrigger) {
  for (const FormatRow& row : FormatRows()) {
    for (const char* trigger : {"minecraft:stone", "#minecraft:logs"}) {
      const QByteArray text = ComposeUnlockAdvancement(
          row, QStringLiteral("p"), QStringLiteral("p:sub/wand"), QString::fromLatin1(trigger));
      FormEvidence evidence;
      const std::optional<UnlockAdvancement> read =
          ReadUnlockAdvancement(*ParseJson(text), &evidence);
      ASSERT_TRUE(read.has_value()) << row.key.toStdString() << "\n" << text.constData();
      EXPECT_EQ(read->recipeId, QStringLiteral("p:sub/wand"));
      EXPECT_EQ(read->triggerItem, QString::fromLatin1(trigger)) << row.key.toStdString();
    }
  }
  // The forms tell their versions apart.
  const struct {
    const char* predicate;
    // Pointer to the FormEvidence flag that this predicate shape has to set.
    bool FormEvidence::*seen;
  } forms[] = {
      {R"({"item": "minecraft:stone"})", &FormEvidence::itemPredicateSeen},
      {R"({"items": ["minecraft:stone"]})", &FormEvidence::itemsListPredicateSeen},
      {R"({"items": "minecraft:stone"})", &FormEvidence::itemsStringPredicateSeen},
  };
  for (const auto& form : forms) {
    const QByteArray text =
        QByteArray(R"({"rewards": {"recipes": ["p:w"]}, "criteria": {"has_item": {"trigger":
        "inventory_changed", "conditions": {"items": [)") +
        form.predicate + R"(]}}, "has_the_recipe": {"trigger": "minecraft:recipe_unlocked"}}})";
    FormEvidence evidence;
    const auto read = ReadUnlockAdvancement(*ParseJson(text), &evidence);
    ASSERT_TRUE(read.has_value()) << form.predicate;
    EXPECT_EQ(read->triggerItem, QStringLiteral("minecraft:stone"));
    EXPECT_TRUE(evidence.*form.seen) << form.predicate;
  }
}

TEST(UnlockAdvancement, OtherShapesAreNotTheProgramsOwn) {
  // The third text adds a display member and the fourth has only an impossible criterion; none of
  // the four may be read.
  const char* others[] = {
      // The game's own: another criterion name and an extra condition.
      R"({"rewards": {"recipes": ["p:w"]}, "criteria": {"has_planks": {"trigger":
          "minecraft:inventory_changed", "conditions": {"items": [{"tag": "minecraft:planks"}]}},
          "has_the_recipe": {"trigger": "minecraft:recipe_unlocked"}}})",
      R"({"rewards": {"recipes": ["p:w"]}, "criteria": {"has_item": {"trigger":
          "minecraft:inventory_changed", "conditions": {"items": [{"items": "a", "count": 2}]}},
          "has_the_recipe": {"trigger": "minecraft:recipe_unlocked"}}})",
      R"({"display": {}, "rewards": {"recipes": ["p:w"]}, "criteria": {"has_item": {"trigger":
          "minecraft:inventory_changed", "conditions": {"items": [{"items": "a"}]}},
          "has_the_recipe": {"trigger": "minecraft:recipe_unlocked"}}})",
      R"({"criteria": {"impossible": {"trigger": "minecraft:impossible"}}})",
  };
  for (const char* text : others) {
    EXPECT_FALSE(ReadUnlockAdvancement(*ParseJson(QByteArray(text))).has_value()) << text;
  }
  // The root text, by contrast, is recognised.
  EXPECT_TRUE(IsRootAdvancement(*ParseJson(RootAdvancementText())));
}

// 26.3 reads the recipe of recipe_unlocked from "recipes" and fails on "recipe".
TEST(UnlockAdvancement, RecipeUnlockedNamesItsRecipeInEachRowsMember) {
  for (const FormatRow& row : FormatRows()) {
    const std::optional<JsonValue> document = ParseJson(ComposeUnlockAdvancement(
        row, QStringLiteral("p"), QStringLiteral("p:wand"), QStringLiteral("minecraft:stone")));
    const JsonValue* criteria = document->asObject().find("criteria");
    const JsonValue* conditions =
        criteria->asObject().find("has_the_recipe")->asObject().find("conditions");
    // Only the row keyed "26.3" names the recipe under "recipes"; every other row uses "recipe".
    const bool recipes = row.key == QLatin1String("26.3");
    EXPECT_EQ(conditions->asObject().find("recipes") != nullptr, recipes) << row.key.toStdString();
    EXPECT_EQ(conditions->asObject().find("recipe") != nullptr, !recipes) << row.key.toStdString();
    const JsonValue* named = conditions->asObject().find(recipes ? "recipes" : "recipe");
    EXPECT_EQ(named->asString(), QStringLiteral("p:wand"));
    // The reader accepts both members.
    EXPECT_TRUE(ReadUnlockAdvancement(*document).has_value());
  }
}

}  // namespace
