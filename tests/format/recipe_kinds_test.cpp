// Every kind the editor offers, from the draft to the file and back, in the oldest and the
// newest row that has it; the files are compared with the forms the game reads in those rows.
#include "draft/recipe_builder.h"
#include "format/recipe_reader.h"
#include "format/recipe_writer.h"
#include "recipe/recipe_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A JSON value as text with every object's members in name order, so two documents compare
// equal whatever order their members were written in. Integers and decimals stay apart.
QString Canonical(const JsonValue& value) {
  if (value.isObject()) {
    std::vector<const JsonMember*> members;
    for (const JsonMember& member : value.asObject().members()) members.push_back(&member);
    std::sort(members.begin(), members.end(),
              [](const JsonMember* a, const JsonMember* b) { return a->name < b->name; });
    QStringList parts;
    for (const JsonMember* member : members) {
      parts.append(member->name + QStringLiteral(":") + Canonical(*member->value));
    }
    return u'{' + parts.join(u',') + u'}';
  }
  if (value.isArray()) {
    QStringList parts;
    for (const JsonValue& element : value.asArray()) parts.append(Canonical(element));
    return u'[' + parts.join(u',') + u']';
  }
  if (value.isString()) return u'"' + value.asString() + u'"';
  if (value.isInteger()) return QString::number(value.asInteger());
  if (value.isDouble()) return QStringLiteral("%1d").arg(value.asDouble());
  return QString::fromUtf8(ComposeJson(value)).trimmed();
}

QString CanonicalText(const char* json) {
  const std::optional<JsonValue> parsed = ParseJson(QByteArray(json));
  return parsed ? Canonical(*parsed) : QStringLiteral("(not JSON) ") + QString::fromUtf8(json);
}

struct KindCase {
  const char* kind;
  std::vector<std::vector<const char*>> cells;  // grid kinds: cells (0,0), (1,0), …
  const char* result;                           // "" for none
  const char* count;
  const char* oldestJson;  // the file for the first row that has the kind
  const char* newestJson;  // the file for the last row that has it
};

// The facts: ingredients as objects up to 1.21.1 and as strings from 1.21.2; crafting and
// smithing results {"item"} up to 1.20.4 and {"id"} from 1.20.5; cooking results a string,
// then {"id"}; stonecutting's count beside the result, then inside it; transmute's result an
// id until 1.21.4, then {"id"}; a trim names its pattern from 1.21.5. Cooking times are the
// game's defaults, which choosing the kind puts into the draft.
const KindCase kCases[] = {
    {"crafting_shaped",
     {{"#minecraft:planks"}, {"minecraft:stick"}},
     "minecraft:ladder",
     "3",
     R"({"type": "crafting_shaped", "pattern": ["AB"], "key": {"A": {"tag": "minecraft:planks"},
         "B": {"item": "minecraft:stick"}}, "result": {"item": "minecraft:ladder", "count": 3}})",
     R"({"type": "crafting_shaped", "pattern": ["AB"], "key": {"A": "#minecraft:planks",
         "B": "minecraft:stick"}, "result": {"id": "minecraft:ladder", "count": 3}})"},
    {"crafting_shapeless",
     {{"#minecraft:planks"}, {"minecraft:stick"}},
     "minecraft:ladder",
     "3",
     R"({"type": "crafting_shapeless", "ingredients": [{"tag": "minecraft:planks"},
         {"item": "minecraft:stick"}], "result": {"item": "minecraft:ladder", "count": 3}})",
     R"({"type": "crafting_shapeless", "ingredients": ["#minecraft:planks", "minecraft:stick"],
         "result": {"id": "minecraft:ladder", "count": 3}})"},
    {"smelting",
     {{"#minecraft:logs"}},
     "minecraft:charcoal",
     "1",
     R"({"type": "smelting", "ingredient": {"tag": "minecraft:logs"},
         "result": "minecraft:charcoal", "experience": 0.35, "cookingtime": 200})",
     R"({"type": "smelting", "ingredient": "#minecraft:logs",
         "result": {"id": "minecraft:charcoal"}, "experience": 0.35, "cookingtime": 200})"},
    {"blasting",
     {{"minecraft:iron_ore", "minecraft:deepslate_iron_ore"}},
     "minecraft:iron_ingot",
     "1",
     R"({"type": "blasting", "ingredient": [{"item": "minecraft:iron_ore"},
         {"item": "minecraft:deepslate_iron_ore"}], "result": "minecraft:iron_ingot",
         "experience": 0.35, "cookingtime": 100})",
     R"({"type": "blasting", "ingredient": ["minecraft:iron_ore", "minecraft:deepslate_iron_ore"],
         "result": {"id": "minecraft:iron_ingot"}, "experience": 0.35, "cookingtime": 100})"},
    {"smoking",
     {{"minecraft:beef"}},
     "minecraft:cooked_beef",
     "1",
     R"({"type": "smoking", "ingredient": {"item": "minecraft:beef"},
         "result": "minecraft:cooked_beef", "experience": 0.35, "cookingtime": 100})",
     R"({"type": "smoking", "ingredient": "minecraft:beef",
         "result": {"id": "minecraft:cooked_beef"}, "experience": 0.35, "cookingtime": 100})"},
    {"campfire_cooking",
     {{"minecraft:potato"}},
     "minecraft:baked_potato",
     "1",
     R"({"type": "campfire_cooking", "ingredient": {"item": "minecraft:potato"},
         "result": "minecraft:baked_potato", "experience": 0.35, "cookingtime": 600})",
     R"({"type": "campfire_cooking", "ingredient": "minecraft:potato",
         "result": {"id": "minecraft:baked_potato"}, "experience": 0.35, "cookingtime": 600})"},
    {"stonecutting",
     {{"minecraft:stone"}},
     "minecraft:stone_slab",
     "2",
     R"({"type": "stonecutting", "ingredient": {"item": "minecraft:stone"},
         "result": "minecraft:stone_slab", "count": 2})",
     R"({"type": "stonecutting", "ingredient": "minecraft:stone",
         "result": {"id": "minecraft:stone_slab", "count": 2}})"},
    {"smithing_transform",
     {{"minecraft:netherite_upgrade_smithing_template"},
      {"minecraft:diamond_axe"},
      {"#minecraft:netherite_tool_materials"}},
     "minecraft:netherite_axe",
     "1",
     R"({"type": "smithing_transform",
         "template": {"item": "minecraft:netherite_upgrade_smithing_template"},
         "base": {"item": "minecraft:diamond_axe"},
         "addition": {"tag": "minecraft:netherite_tool_materials"},
         "result": {"item": "minecraft:netherite_axe"}})",
     R"({"type": "smithing_transform", "template": "minecraft:netherite_upgrade_smithing_template",
         "base": "minecraft:diamond_axe", "addition": "#minecraft:netherite_tool_materials",
         "result": {"id": "minecraft:netherite_axe"}})"},
    {"smithing_trim",
     {{"minecraft:bolt_armor_trim_smithing_template"},
      {"#minecraft:trimmable_armor"},
      {"#minecraft:trim_materials"}},
     "",
     "1",
     R"({"type": "smithing_trim",
         "template": {"item": "minecraft:bolt_armor_trim_smithing_template"},
         "base": {"tag": "minecraft:trimmable_armor"},
         "addition": {"tag": "minecraft:trim_materials"}})",
     R"({"type": "smithing_trim", "template": "minecraft:bolt_armor_trim_smithing_template",
         "base": "#minecraft:trimmable_armor", "addition": "#minecraft:trim_materials",
         "pattern": "minecraft:bolt"})"},
    {"crafting_transmute",
     {{"#minecraft:shulker_boxes"}, {"minecraft:blue_dye"}},
     "minecraft:blue_shulker_box",
     "1",
     R"({"type": "crafting_transmute", "input": "#minecraft:shulker_boxes",
         "material": "minecraft:blue_dye", "result": "minecraft:blue_shulker_box"})",
     R"({"type": "crafting_transmute", "input": "#minecraft:shulker_boxes",
         "material": "minecraft:blue_dye", "result": {"id": "minecraft:blue_shulker_box"}})"},
    {"crafting_dye",
     {{"minecraft:leather_boots"}, {"#minecraft:dyes"}},
     "minecraft:leather_boots",
     "1",
     R"({"type": "crafting_dye", "target": "minecraft:leather_boots", "dye": "#minecraft:dyes",
         "result": {"id": "minecraft:leather_boots"}})",
     R"({"type": "crafting_dye", "target": "minecraft:leather_boots", "dye": "#minecraft:dyes",
         "result": {"id": "minecraft:leather_boots"}})"},
    {"crafting_imbue",
     {{"minecraft:lingering_potion"}, {"minecraft:arrow"}},
     "minecraft:tipped_arrow",
     "8",
     R"({"type": "crafting_imbue", "source": "minecraft:lingering_potion",
         "material": "minecraft:arrow", "result": {"id": "minecraft:tipped_arrow", "count": 8}})",
     R"({"type": "crafting_imbue", "source": "minecraft:lingering_potion",
         "material": "minecraft:arrow", "result": {"id": "minecraft:tipped_arrow", "count": 8}})"},
    {"smithing",
     {{"minecraft:chipped_anvil"}, {"minecraft:iron_block"}},
     "minecraft:anvil",
     "1",
     R"({"type": "smithing", "base": {"item": "minecraft:chipped_anvil"},
         "addition": {"item": "minecraft:iron_block"}, "result": {"item": "minecraft:anvil"}})",
     R"({"type": "smithing", "base": {"item": "minecraft:chipped_anvil"},
         "addition": {"item": "minecraft:iron_block"}, "result": {"item": "minecraft:anvil"}})"},
};

const FormatRow& LastRowOf(const RecipeKind& kind) {
  return kind.lastRow.isEmpty() ? NewestRow() : *RowByKey(kind.lastRow);
}

// What a file of the kind says: the fields the kind does not write are left at their empty
// values, as reading gives them.
Recipe WhatTheKindWrites(Recipe recipe) {
  const RecipeKind& kind = *FindRecipeKind(recipe.type);
  if (!kind.hasCount()) recipe.result.count = 0;
  if (kind.family != KindFamily::Cooking) {
    recipe.experience = 0.0;
    recipe.cookingtime = 0;
  }
  recipe.trigger_item.clear();
  recipe.keptMembers.clear();  // a trim's pattern, which the facts above check
  return recipe;
}

class RecipeKinds : public ::testing::Test {
 protected:
  // The draft as the editor makes it: the kind chosen on the empty editor, then the slots,
  // the result and the fields filled.
  RecipeDraft Draft(const KindCase& c) {
    RecipeDraft draft;
    draft.Reset();
    draft.SetKind(QString::fromLatin1(c.kind));
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      for (const char* id : c.cells[i]) {
        draft.cells[i % 3][i / 3].push_back(items.get(QString::fromUtf8(id)));
      }
    }
    if (*c.result != '\0') draft.result = items.get(QString::fromUtf8(c.result));
    draft.countText = QString::fromLatin1(c.count);
    draft.experienceText = QStringLiteral("0.35");
    draft.triggerChecked = true;
    draft.trigger = items.get(QStringLiteral("minecraft:stone"));
    return draft;
  }
  ItemPool items;
};

TEST_F(RecipeKinds, EveryEditableKindIsCovered) {
  std::vector<QString> covered;
  for (const KindCase& c : kCases) covered.push_back(QString::fromLatin1(c.kind));
  for (const RecipeKind* kind : EditableRecipeKinds()) {
    EXPECT_NE(std::find(covered.begin(), covered.end(), kind->kind), covered.end())
        << kind->kind.toStdString();
  }
}

TEST_F(RecipeKinds, DraftToFileOfTheOldestAndNewestRowAndBack) {
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.kind);
    const RecipeDraft draft = Draft(c);
    ASSERT_TRUE(IsDraftValid(draft));
    const Recipe built = BuildRecipeFromDraft(draft);
    EXPECT_EQ(built.type, QString::fromLatin1(c.kind));
    const RecipeKind& kind = *FindRecipeKind(built.type);
    const std::pair<const FormatRow*, const char*> rows[] = {
        {&FirstRowOf(built.type), c.oldestJson}, {&LastRowOf(kind), c.newestJson}};
    for (const auto& [row, expectedJson] : rows) {
      SCOPED_TRACE(row->key.toStdString());
      const Result<QByteArray> written = ComposeRecipeJson(built, *row);
      ASSERT_TRUE(written.ok()) << written.error().toStdString();
      EXPECT_TRUE(written.diagnostics.empty());
      const std::optional<JsonValue> document = ParseJson(*written);
      ASSERT_TRUE(document.has_value());
      EXPECT_EQ(Canonical(*document).toStdString(), CanonicalText(expectedJson).toStdString());

      const Result<Recipe> read = ReadRecipeBytes(*written);
      ASSERT_TRUE(read.ok()) << read.error().toStdString();
      EXPECT_EQ(WhatTheKindWrites(*read), WhatTheKindWrites(built));
      // And the file it reads back as is the same file.
      EXPECT_EQ(*ComposeRecipeJson(*read, *row), *written);
    }
    // A row before the kind's first cannot say it.
    if (FirstRowOf(built.type).index() > 0) {
      const FormatRow& before =
          FormatRows()[static_cast<std::size_t>(FirstRowOf(built.type).index() - 1)];
      const Result<QByteArray> refused = ComposeRecipeJson(built, before);
      ASSERT_FALSE(refused.ok());
      EXPECT_TRUE(refused.error().contains("does not exist in Minecraft"));
    }
  }
}

TEST_F(RecipeKinds, TheKindsTableHoldsTheGamesDefaultCookingTimes) {
  const std::pair<const char*, int> defaults[] = {
      {"smelting", 200}, {"blasting", 100}, {"smoking", 100}, {"campfire_cooking", 600}};
  for (const auto& [kind, ticks] : defaults) {
    EXPECT_EQ(FindRecipeKind(QString::fromLatin1(kind))->defaultCookingTime, ticks) << kind;
    // An absent cooking time reads as the kind's default.
    const Result<Recipe> read = ReadRecipeBytes(
        QStringLiteral(R"({"type": "%1", "ingredient": "a", "result": "b"})").arg(kind).toUtf8());
    ASSERT_TRUE(read.ok()) << kind;
    EXPECT_EQ(read->cookingtime, ticks) << kind;
  }
}

TEST_F(RecipeKinds, ChoosingACookingKindTakesItsDefaultUnlessTheUserChoseATime) {
  RecipeDraft draft;
  draft.SetKind(QStringLiteral("blasting"));
  EXPECT_EQ(draft.cookingTimeText, "100");
  draft.SetKind(QStringLiteral("campfire_cooking"));
  EXPECT_EQ(draft.cookingTimeText, "600");
  draft.SetKind(kCraftingShaped);
  EXPECT_EQ(draft.cookingTimeText, "600");  // shown nowhere, kept for a cooking kind again
  draft.cookingTimeText = QStringLiteral("150");
  draft.SetKind(kSmelting);
  EXPECT_EQ(draft.cookingTimeText, "150");
}

// From 26.3 on smoking and blasting count the furnace's ticks: their defaults are 200 there.
TEST_F(RecipeKinds, ACookingKindsDefaultIsTheTargetsNumber) {
  const FormatRow& newest = *RowByKey(QStringLiteral("26.3"));
  const FormatRow& before = *RowByKey(QStringLiteral("26.2"));
  const struct {
    const char* kind;
    const FormatRow& row;
    const char* time;
  } cases[] = {
      {"blasting", before, "100"}, {"smoking", before, "100"},          {"blasting", newest, "200"},
      {"smoking", newest, "200"},  {"campfire_cooking", newest, "600"}, {"smelting", newest, "200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.row.key.toStdString());
    RecipeDraft draft;
    draft.SetKind(QString::fromLatin1(c.kind), c.row);
    EXPECT_EQ(draft.cookingTimeText, QString::fromLatin1(c.time));
  }
  // An old default still counts as untouched under the new numbering; a chosen time stays.
  RecipeDraft draft;
  draft.cookingTimeText = QStringLiteral("100");
  draft.SetKind(QStringLiteral("smoking"), newest);
  EXPECT_EQ(draft.cookingTimeText, "200");
  draft.cookingTimeText = QStringLiteral("150");
  draft.SetKind(QStringLiteral("blasting"), newest);
  EXPECT_EQ(draft.cookingTimeText, "150");
}

TEST_F(RecipeKinds, DraftValidityPerKind) {
  const struct {
    const char* kind;
    std::vector<int> filledSlots;  // top-row cells occupied
    bool result;
    const char* count;
    bool valid;
  } cases[] = {
      {"stonecutting", {0}, true, "2", true},
      {"stonecutting", {0}, true, "0", false},  // stonecutting has a count
      {"stonecutting", {1}, true, "1", false},  // its one slot is cell (0,0)
      {"blasting", {0}, true, "0", true},       // cooking has none
      {"smithing_transform", {0, 1, 2}, true, "1", true},
      {"smithing_transform", {0, 2}, true, "1", false},  // no base
      {"smithing_transform", {1}, true, "1", true},      // template and addition may be left out
      {"smithing_transform", {0, 1, 2}, false, "1", false},
      {"smithing_trim", {0, 1, 2}, false, "0", true},  // no result, no count
      {"crafting_transmute", {0, 1}, true, "1", true},
      {"crafting_transmute", {0}, true, "1", false},
      {"smithing", {0, 1}, true, "1", true},
  };
  for (const auto& c : cases) {
    RecipeDraft draft;
    draft.SetKind(QString::fromLatin1(c.kind));
    for (int column : c.filledSlots) draft.cells[column][0] = items.cell({"minecraft:stone"});
    if (c.result) draft.result = items.get(QStringLiteral("minecraft:stone_slab"));
    draft.countText = QString::fromLatin1(c.count);
    EXPECT_EQ(IsDraftValid(draft), c.valid) << c.kind << " " << c.count;
  }
}

// A trim names its pattern from 1.21.5: one of the game's templates says which; any other
// template cannot be written for those releases, and a pattern the file had is kept.
TEST_F(RecipeKinds, TrimPatternFromTheTemplateOrAsTheFileHadIt) {
  Recipe trim;
  trim.type = QStringLiteral("smithing_trim");
  trim.ingredients = {{{"mymod:odd_template"}}, {{"#minecraft:trimmable_armor"}}, {{"a"}}};
  EXPECT_TRUE(ComposeRecipeJson(trim, *RowByKey("1.21.4")).ok());
  const Result<QByteArray> refused = ComposeRecipeJson(trim, *RowByKey("1.21.5"));
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().contains("trim pattern"));

  const Result<Recipe> read = ReadRecipeBytes(QByteArray(
      R"({"type": "minecraft:smithing_trim", "template": "mymod:odd_template",
          "base": "#minecraft:trimmable_armor", "addition": "a", "pattern": "mymod:odd"})"));
  ASSERT_TRUE(read.ok()) << read.error().toStdString();
  const Result<QByteArray> kept = ComposeRecipeJson(*read, NewestRow());
  ASSERT_TRUE(kept.ok()) << kept.error().toStdString();
  EXPECT_TRUE(kept->contains("\"mymod:odd\""));
}

// An absent smithing slot (the game makes template and addition optional) stays absent, and an
// empty one ("template": [], no template in the table) stays empty: the game tells them apart.
TEST_F(RecipeKinds, AnAbsentSmithingSlotStaysAbsentAndAnEmptyOneEmpty) {
  const Result<Recipe> read = ReadRecipeBytes(QByteArray(
      R"({"type": "smithing_transform", "base": "minecraft:stone", "result": {"id": "b"}})"));
  ASSERT_TRUE(read.ok()) << read.error().toStdString();
  ASSERT_EQ(read->ingredients.size(), 3u);
  EXPECT_TRUE(read->ingredients[0].absent);
  const Result<QByteArray> written = ComposeRecipeJson(*read, NewestRow());
  ASSERT_TRUE(written.ok());
  EXPECT_FALSE(written->contains("template"));
  EXPECT_FALSE(written->contains("addition"));

  const Result<Recipe> empty = ReadRecipeBytes(QByteArray(
      R"({"type": "smithing_transform", "template": [], "base": {"item": "a"},
          "addition": {"item": "c"}, "result": {"item": "b"}})"));
  ASSERT_TRUE(empty.ok()) << empty.error().toStdString();
  const Result<QByteArray> again = ComposeRecipeJson(*empty, *RowByKey("1.20"));
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again->contains("\"template\": []")) << again->constData();
}

// 1.21.2 – 1.21.4 write a transmute result as an item id: what it cannot hold is reported.
// 1.21.2's transmute result is a bare id, one item: a count of two would be lost, so the
// recipe is refused there and written from 1.21.5 on.
TEST_F(RecipeKinds, TransmuteCountTheIdFormCannotSayRefusesTheRecipe) {
  Recipe transmute;
  transmute.type = QStringLiteral("crafting_transmute");
  transmute.ingredients = {{{"#minecraft:bundles"}}, {{"minecraft:red_dye"}}};
  transmute.result = {"minecraft:red_bundle", 2};
  const Result<QByteArray> written = ComposeRecipeJson(transmute, *RowByKey("1.21.2"));
  ASSERT_FALSE(written.ok());
  EXPECT_TRUE(written.error().contains("count (2)")) << written.error().toStdString();
  transmute.result.count = 1;
  EXPECT_TRUE(ComposeRecipeJson(transmute, *RowByKey("1.21.2")).ok());
  transmute.result.count = 2;
  EXPECT_TRUE(ComposeRecipeJson(transmute, *RowByKey("1.21.5"))->contains("\"count\": 2"));
}

// 26.1's map cloning, read as a transmute with its new members kept; written for 26.1 on as it
// was, refused for a game that would not read them (the count would be lost without a word).
TEST_F(RecipeKinds, TransmuteMaterialCountIsKeptFrom261AndRefusedBefore) {
  const char* json =
      R"({"type":"minecraft:crafting_transmute","add_material_count_to_result":true,)"
      R"("group":"map_cloning","input":"minecraft:filled_map","material":"minecraft:map",)"
      R"("material_count":{"max":8,"min":1},"result":{"id":"minecraft:filled_map"}})";
  const Result<Recipe> read = ReadRecipeBytes(QByteArray(json));
  ASSERT_TRUE(read.ok()) << read.error().toStdString();
  const Result<QByteArray> now = ComposeRecipeJson(*read, *RowByKey("26.1"));
  ASSERT_TRUE(now.ok());
  EXPECT_EQ(CanonicalText(now->constData()), CanonicalText(json));
  const Result<QByteArray> before = ComposeRecipeJson(*read, *RowByKey("1.21.11"));
  ASSERT_FALSE(before.ok());
  EXPECT_TRUE(before.error().contains("material_count, add_material_count_to_result"))
      << before.error().toStdString();
}

TEST_F(RecipeKinds, LaterMembersByRow) {
  const RecipeKind& pot = *FindRecipeKind("crafting_decorated_pot");
  const FormatRow& r261 = *RowByKey("26.1");
  const FormatRow& r1211 = *RowByKey("1.21.11");
  EXPECT_EQ(MembersMissingFor(pot, {"type", "category"}, r261),
            (QStringList{"back", "left", "right", "front", "result"}));
  EXPECT_TRUE(MembersMissingFor(pot, {"type"}, r1211).isEmpty());
  EXPECT_EQ(MembersUnreadBy(pot, {"type", "back", "result"}, r1211),
            (QStringList{"back", "result"}));
  // Optional members are never missing; a member that only became required is always read.
  const RecipeKind& cloning = *FindRecipeKind("crafting_special_bookcloning");
  EXPECT_EQ(MembersMissingFor(cloning, {"source", "material", "result"}, r261), QStringList());
  const RecipeKind& smoking = *FindRecipeKind("smoking");
  EXPECT_EQ(MembersMissingFor(smoking, {"type"}, NewestRow()), QStringList{"cookingtime"});
  EXPECT_TRUE(MembersMissingFor(smoking, {"type"}, *RowByKey("26.2")).isEmpty());
  EXPECT_TRUE(MembersUnreadBy(smoking, {"cookingtime"}, OldestRow()).isEmpty());
  // The kinds 26.1 replaced are gone from it; the new ones arrive.
  EXPECT_TRUE(r1211.HasKind("crafting_special_armordye"));
  EXPECT_FALSE(r261.HasKind("crafting_special_armordye"));
  EXPECT_FALSE(r261.HasKind("crafting_special_tippedarrow"));
  EXPECT_FALSE(r261.HasKind("crafting_special_mapcloning"));
  EXPECT_TRUE(r261.HasKind("crafting_dye"));
  EXPECT_FALSE(r1211.HasKind("crafting_imbue"));
  EXPECT_FALSE(RowByKey("26.2")->HasKind("brewing"));
  EXPECT_TRUE(NewestRow().HasKind("brewing"));
}

// 26.3 counts smoking and blasting in the furnace's ticks: twice the number, and back.
TEST_F(RecipeKinds, CookingTimesOf263) {
  const FormatRow& r262 = *RowByKey("26.2");
  const FormatRow& r263 = NewestRow();
  struct Case {
    const char* kind;
    qint32 time;
    const FormatRow* from;
    const FormatRow* to;
    std::optional<qint32> expected;
  };
  const Case cases[] = {
      {"blasting", 100, &r262, &r263, 200},        {"smoking", 100, &OldestRow(), &r263, 200},
      {"smelting", 200, &r262, &r263, 200},        {"campfire_cooking", 600, &r262, &r263, 600},
      {"blasting", 200, &r263, &r262, 100},        {"smoking", 201, &r263, &r262, std::nullopt},
      {"blasting", 100, &r262, &OldestRow(), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.from->key.toStdString());
    EXPECT_EQ(CookingTimeFor(c.kind, c.time, *c.from, *c.to), c.expected);
  }
}

}  // namespace
