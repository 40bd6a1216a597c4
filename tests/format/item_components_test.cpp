#include "format/item_components.h"

#include "format/recipe_reader.h"
#include "format/recipe_writer.h"
#include "recipe/recipe_fixtures.h"

#include <gtest/gtest.h>

namespace {

JsonValue Parse(const char* text) {
  std::optional<JsonValue> value = ParseJson(QByteArray(text));
  EXPECT_TRUE(value.has_value()) << text;
  return value ? *value : JsonValue();
}

// The components written for the row, as one line; "refused: …" when the row cannot say them.
QString Written(const char* components, const char* rowKey) {
  const FormatRow* row = RowByKey(QString::fromLatin1(rowKey));
  EXPECT_NE(row, nullptr) << rowKey;
  if (row == nullptr) return QString();
  const Result<JsonValue> written = ConvertComponents(Parse(components), *row);
  return written ? CompactJson(*written) : QStringLiteral("refused: ") + written.error();
}

struct FormCase {
  const char* components;
  const char* row;
  const char* expected;  // one line of JSON, or the start of the refusal
};

// Each component in the form of each row that differs, from whichever form it was read.
TEST(ItemComponents, WrittenPerVersionRow) {
  const FormCase cases[] = {
      // A name: a string of JSON text up to 1.21.4 (the lenient single quotes of a real file
      // come out strict), the text itself from 1.21.5.
      {R"({"minecraft:custom_name": "[{'text': 'Cooled Golden Leggings', 'italic': false}]"})",
       "1.21.4",
       R"({"minecraft:custom_name":"[{\"italic\":false,\"text\":\"Cooled Golden Leggings\"}]"})"},
      {R"({"minecraft:custom_name": "[{'text': 'Cooled Golden Leggings', 'italic': false}]"})",
       "1.21.5", R"({"minecraft:custom_name":[{"italic":false,"text":"Cooled Golden Leggings"}]})"},
      {R"({"custom_name": {"text": "Key", "color": "gold"}})", "1.20.5",
       R"({"minecraft:custom_name":"{\"color\":\"gold\",\"text\":\"Key\"}"})"},
      {R"({"custom_name": "{\"text\":\"Key\",\"color\":\"gold\"}"})", "26.3",
       R"({"minecraft:custom_name":{"color":"gold","text":"Key"}})"},
      {R"({"minecraft:item_name": "Key"})", "1.21", R"({"minecraft:item_name":"\"Key\""})"},
      {R"({"minecraft:item_name": "\"Key\""})", "1.21.5", R"({"minecraft:item_name":"Key"})"},
      // A plain name that looks like JSON text stays unmistakable from 1.21.5.
      {R"({"minecraft:item_name": "\"[x]\""})", "1.21.5",
       R"({"minecraft:item_name":{"text":"[x]"}})"},
      {R"({"minecraft:lore": ["{'text': 'Cold', 'color':'dark_gray'}", "\"Two\""]})", "1.21.5",
       R"({"minecraft:lore":[{"color":"dark_gray","text":"Cold"},"Two"]})"},
      {R"({"minecraft:lore": [{"text": "Cold"}, "Two"]})", "1.21.4",
       R"({"minecraft:lore":["{\"text\":\"Cold\"}","\"Two\""]})"},
      // Enchantments with "levels" and "show_in_tooltip" up to 1.21.4, a plain map after, the
      // hidden part moving to tooltip_display.
      {R"({"minecraft:enchantments": {"levels": {"minecraft:sharpness": 5}, "show_in_tooltip": false}})",
       "1.21.5",
       R"({"minecraft:tooltip_display":{"hidden_components":["minecraft:enchantments"]},"minecraft:enchantments":{"minecraft:sharpness":5}})"},
      {R"({"minecraft:enchantments": {"minecraft:sharpness": 5}, "minecraft:tooltip_display": {"hidden_components": ["minecraft:enchantments"]}})",
       "1.21.4",
       R"({"minecraft:enchantments":{"show_in_tooltip":false,"levels":{"minecraft:sharpness":5}}})"},
      {R"({"minecraft:stored_enchantments": {"levels": {"minecraft:mending": 1}}})", "26.3",
       R"({"minecraft:stored_enchantments":{"minecraft:mending":1}})"},
      {R"({"minecraft:unbreakable": {"show_in_tooltip": false}})", "1.21.5",
       R"({"minecraft:unbreakable":{},"minecraft:tooltip_display":{"hidden_components":["minecraft:unbreakable"]}})"},
      {R"({"minecraft:unbreakable": {}})", "1.20.5", R"({"minecraft:unbreakable":{}})"},
      // custom_model_data: an integer up to 1.21.3, the object from 1.21.4.
      {R"({"minecraft:custom_model_data": 7})", "1.21.2", R"({"minecraft:custom_model_data":7})"},
      {R"({"minecraft:custom_model_data": 7})", "1.21.4",
       R"({"minecraft:custom_model_data":{"floats":[7]}})"},
      {R"({"minecraft:custom_model_data": {"floats": [3], "flags": []}})", "1.21",
       R"({"minecraft:custom_model_data":3})"},
      {R"({"minecraft:custom_model_data": {"strings": ["red"]}})", "1.21.2",
       "refused: the custom model data"},
      // dyed_color: {"rgb"} up to 1.21.4, an integer after; float triples read too.
      {R"({"minecraft:dyed_color": {"rgb": 16711680, "show_in_tooltip": false}})", "1.21.5",
       R"({"minecraft:tooltip_display":{"hidden_components":["minecraft:dyed_color"]},"minecraft:dyed_color":16711680})"},
      {R"({"minecraft:dyed_color": [1.0, 0.0, 0.0]})", "1.21.4",
       R"({"minecraft:dyed_color":{"rgb":16711680}})"},
      {R"({"minecraft:dyed_color": 255})", "26.3", R"({"minecraft:dyed_color":255})"},
      // Hiding the tooltip and its extra parts.
      {R"({"minecraft:hide_tooltip": {}})", "1.21.5",
       R"({"minecraft:tooltip_display":{"hide_tooltip":true}})"},
      {R"({"minecraft:tooltip_display": {"hide_tooltip": true}})", "1.21.4",
       R"({"minecraft:hide_tooltip":{}})"},
      {R"({"minecraft:tooltip_display": {"hidden_components": ["minecraft:potion_contents"]}})",
       "1.21.4", R"({"minecraft:hide_additional_tooltip":{}})"},
      {R"({"minecraft:tooltip_display": {"hidden_components": ["minecraft:lore"]}})", "1.21.4",
       "refused: hiding minecraft:lore"},
      {R"({"minecraft:attribute_modifiers": {"modifiers": [], "show_in_tooltip": true}})", "1.21.5",
       R"({"minecraft:attribute_modifiers":[]})"},
      {R"({"minecraft:attribute_modifiers": []})", "1.20.5",
       R"({"minecraft:attribute_modifiers":{"modifiers":[]}})"},
      // The same in every row that has components.
      {R"({"minecraft:max_stack_size": 1, "rarity": "epic", "minecraft:enchantment_glint_override": true})",
       "1.20.5",
       R"({"minecraft:max_stack_size":1,"minecraft:enchantment_glint_override":true,"minecraft:rarity":"epic"})"},
      // Other data stays as it was, a removed default and its spelling included; a trim's
      // show_in_tooltip becomes tooltip_display like any other.
      {R"({"!minecraft:food": {}, "custom_data": {"isCooling": 1}})", "1.21.5",
       R"({"!minecraft:food":{},"custom_data":{"isCooling":1}})"},
      {R"({"minecraft:trim": {"material": "gold", "pattern": "eye", "show_in_tooltip": false}})",
       "1.21.5",
       R"({"minecraft:trim":{"material":"gold","pattern":"eye"},"minecraft:tooltip_display":{"hidden_components":["minecraft:trim"]}})"},
      // Before 1.20.5 a result has no item data.
      {R"({"minecraft:max_stack_size": 1})", "1.20.3",
       "refused: Minecraft 1.20.3 – 1.20.4 cannot carry"},
      {R"({})", "1.20.3", "{}"},
  };
  for (const FormCase& c : cases) {
    const QString written = Written(c.components, c.row);
    const QString expected = QString::fromUtf8(c.expected);
    if (expected.startsWith(QStringLiteral("refused: "))) {
      EXPECT_TRUE(written.startsWith(expected))
          << c.components << " for " << c.row << "\n  " << written.toStdString();
    } else {
      EXPECT_EQ(written.toStdString(), expected.toStdString()) << c.components << " for " << c.row;
    }
  }
}

// Whatever a row writes, read again and written for the same row, is the same bytes.
TEST(ItemComponents, WrittenFormsReadBack) {
  const char* samples[] = {
      R"({"minecraft:custom_name": {"text": "Key", "color": "gold", "bold": true},
          "minecraft:lore": ["a", {"text": "b", "italic": false}],
          "minecraft:enchantments": {"minecraft:sharpness": 5, "minecraft:unbreaking": 3},
          "minecraft:unbreakable": {}, "minecraft:dyed_color": 123456,
          "minecraft:tooltip_display": {"hidden_components": ["minecraft:enchantments", "minecraft:dyed_color", "minecraft:container"]},
          "!minecraft:food": {}})",
  };
  for (const char* sample : samples) {
    for (const FormatRow& row : FormatRows()) {
      if (!row.resultComponents) continue;
      const Result<JsonValue> once = ConvertComponents(Parse(sample), row);
      ASSERT_TRUE(once) << once.error().toStdString();
      const Result<JsonValue> twice = ConvertComponents(*once, row);
      ASSERT_TRUE(twice);
      EXPECT_EQ(CompactJson(*twice), CompactJson(*once)) << row.key.toStdString();
      // And through the newest row and back.
      const Result<JsonValue> newest = ConvertComponents(*once, NewestRow());
      ASSERT_TRUE(newest);
      const Result<JsonValue> back = ConvertComponents(*newest, row);
      ASSERT_TRUE(back);
      EXPECT_EQ(CompactJson(*back), CompactJson(*once)) << row.key.toStdString();
    }
  }
}

TEST(ItemComponents, NameWithQuotesBackslashesAndOtherScriptsReadsBackFrom1214) {
  ItemComponents components;
  const QString name = QStringLiteral("Ключ \"Öffner\" \\ 鍵 'x' {y}");
  components.customName = JsonValue::String(name);
  components.lore = std::vector<JsonValue>{MakeText(name, QStringLiteral("gold"), true, false)};
  const Result<JsonValue> written = WriteItemComponents(components, *RowByKey("1.21.4"));
  ASSERT_TRUE(written);
  const QByteArray bytes = ComposeJson(*written);
  const std::optional<JsonValue> parsed = ParseJson(bytes);
  ASSERT_TRUE(parsed);
  const ItemComponents back = ReadItemComponents(*parsed);
  ASSERT_TRUE(back.customName && back.customName->isString());
  EXPECT_EQ(back.customName->asString(), name);
  ASSERT_TRUE(back.lore && back.lore->size() == 1);
  EXPECT_EQ(PlainTextOf(back.lore->front()), name);
  EXPECT_TRUE(back == components);
}

// A lone UTF-16 surrogate (valid in the game's strings, not in UTF-8) in a name or lore line
// that is JSON text comes back as the file named it, in the same row and in another.
TEST(ItemComponents, LoneSurrogateInJsonTextIsKept) {
  const char* components = R"({"minecraft:custom_name": "{\"text\": \"Blade \\ud83d\"}",
      "minecraft:lore": ["\"cold \\ude00\""]})";
  const QString name = QStringLiteral("Blade ") + QChar(0xd83d);
  for (const char* key : {"1.21.4", "1.21.5"}) {
    const Result<JsonValue> written = ConvertComponents(Parse(components), *RowByKey(key));
    ASSERT_TRUE(written) << key;
    const ItemComponents back = ReadItemComponents(*written);
    ASSERT_TRUE(back.customName) << key;
    EXPECT_EQ(PlainTextOf(*back.customName), name) << key;
    ASSERT_TRUE(back.lore && back.lore->size() == 1) << key;
    EXPECT_EQ(PlainTextOf(back.lore->front()), QStringLiteral("cold ") + QChar(0xde00)) << key;
  }
}

TEST(ItemComponents, LenientTextAsTheOldGamesReadIt) {
  const std::optional<JsonValue> text =
      ParseLenientJson(QStringLiteral("{text:'It\\'s \"cold\"', italic:false}"));
  ASSERT_TRUE(text && text->isObject());
  EXPECT_EQ(text->asObject().find(QStringLiteral("text"))->asString(),
            QStringLiteral("It's \"cold\""));
  EXPECT_FALSE(ParseLenientJson(QStringLiteral("{'text': 'open")).has_value());
  // A string that starts as JSON text and is not cannot be read as a text.
  EXPECT_FALSE(ReadItemText(JsonValue::String(QStringLiteral("{\"text\": broken"))).has_value());
  // A plain string is the text itself.
  EXPECT_EQ(ReadItemText(JsonValue::String(QStringLiteral("It's mine")))->asString(),
            QStringLiteral("It's mine"));
}

TEST(ItemComponents, TextRunsCarryTheStyleDown) {
  const std::vector<TextRun> runs = TextRunsOf(Parse(
      R"([{"text": "A", "color": "gold"}, "B", {"text": "C", "bold": true, "extra": ["D"]}])"));
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].text, QStringLiteral("B"));
  EXPECT_EQ(runs[1].color, QStringLiteral("#FFAA00"));
  EXPECT_TRUE(runs[3].bold);
  EXPECT_EQ(runs[3].color, QStringLiteral("#FFAA00"));
}

// A recipe whose result carries item data is refused, named, where the row cannot say it.
TEST(ItemComponents, RecipeRefusedWhereTheRowHasNoItemData) {
  const Result<Recipe> recipe = ReadRecipeBytes(QByteArray(R"({"type": "crafting_transmute",
      "input": "#minecraft:shulker_boxes", "material": "minecraft:gray_dye",
      "result": {"id": "minecraft:gray_shulker_box", "components": {"minecraft:max_stack_size": 1}}})"));
  ASSERT_TRUE(recipe);
  RecipeWriteContext context;
  context.recipeName = QStringLiteral("pack:gray_box");
  for (const char* key : {"1.20.3", "1.21.4"}) {
    Recipe shaped = *recipe;
    if (QByteArray(key) == "1.20.3") {
      shaped.type = kCraftingShapeless;
      shaped.ingredients = {{{QStringLiteral("minecraft:gray_dye")}}};
    }
    const Result<QByteArray> bytes = ComposeRecipeJson(shaped, *RowByKey(key), context);
    ASSERT_FALSE(bytes) << key << " " << bytes->toStdString();
    EXPECT_TRUE(bytes.error().contains(QStringLiteral("pack:gray_box")))
        << bytes.error().toStdString();
    EXPECT_TRUE(bytes.error().contains(QStringLiteral("components")))
        << bytes.error().toStdString();
  }
  const Result<QByteArray> fine = ComposeRecipeJson(*recipe, *RowByKey("1.21.5"), context);
  ASSERT_TRUE(fine) << fine.error().toStdString();
  EXPECT_TRUE(fine->contains("\"minecraft:max_stack_size\": 1"));
}

TEST(ItemComponents, KnownComponentsPerRow) {
  EXPECT_TRUE(RowHasComponent(*RowByKey("1.20.5"), QStringLiteral("custom_name")));
  EXPECT_FALSE(RowHasComponent(*RowByKey("1.20.3"), QStringLiteral("custom_name")));
  EXPECT_TRUE(RowHasComponent(*RowByKey("1.21.4"), QStringLiteral("hide_tooltip")));
  EXPECT_FALSE(RowHasComponent(*RowByKey("1.21.5"), QStringLiteral("hide_tooltip")));
  EXPECT_FALSE(RowHasComponent(*RowByKey("1.21.4"), QStringLiteral("tooltip_display")));
  EXPECT_FALSE(IsKnownComponent(QStringLiteral("custom_nmae")));
}

}  // namespace

namespace {

// A count the row's form of the result cannot say would hand the player one item instead of
// several: the recipe is refused, never written changed. One item, or a form with a count,
// writes.
TEST(ResultCount, RefusedWhereTheRowsFormGivesOneItem) {
  struct Case {
    const char* recipe;
    const char* row;
    bool refused;
  };
  const Case cases[] = {
      {R"({"type": "smelting", "ingredient": "minecraft:iron_ore",
           "result": {"id": "minecraft:iron_ingot", "count": 2}})",
       "1.20.3", true},
      {R"({"type": "smelting", "ingredient": "minecraft:iron_ore",
           "result": {"id": "minecraft:iron_ingot", "count": 1}})",
       "1.20.3", false},
      {R"({"type": "smelting", "ingredient": "minecraft:iron_ore",
           "result": {"id": "minecraft:iron_ingot", "count": 2}})",
       "26.3", false},
      {R"({"type": "crafting_transmute", "input": "#minecraft:shulker_boxes",
           "material": "minecraft:gray_dye", "result": {"id": "minecraft:gray_shulker_box",
           "count": 2}})",
       "1.21.4", true},
      {R"({"type": "crafting_transmute", "input": "#minecraft:shulker_boxes",
           "material": "minecraft:gray_dye", "result": "minecraft:gray_shulker_box"})",
       "1.21.4", false},
  };
  RecipeWriteContext context;
  context.recipeName = QStringLiteral("pack:twice");
  for (const Case& c : cases) {
    const Result<Recipe> recipe = ReadRecipeBytes(QByteArray(c.recipe));
    ASSERT_TRUE(recipe) << c.recipe;
    const FormatRow* row = RowByKey(QString::fromLatin1(c.row));
    ASSERT_NE(row, nullptr) << c.row;
    const Result<QByteArray> bytes = ComposeRecipeJson(*recipe, *row, context);
    EXPECT_EQ(!bytes, c.refused) << c.row << " " << c.recipe;
    if (!bytes) {
      EXPECT_TRUE(bytes.error().contains(QStringLiteral("count (2)")))
          << bytes.error().toStdString();
    }
  }
}

}  // namespace
