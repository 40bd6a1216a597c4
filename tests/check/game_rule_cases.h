// One recipe file for every rule by which the game refuses a recipe, with the checker's findings
// for it: the checker's own test and the test of tessaline-pack check read the same table.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace checktest {

// The items whose stack size the table's recipes test, as a catalogue records them; the other
// items the table names have no recorded size.
struct StackedItem {
  const char* id;
  int stackSize;
};
inline const std::vector<StackedItem>& GameRuleItems() {
  static const std::vector<StackedItem> items = {{"minecraft:ender_pearl", 16},
                                                 {"minecraft:diamond_sword", 1},
                                                 {"minecraft:totem_of_undying", 1}};
  return items;
}

struct GameRuleCase {
  const char* name;    // the file data/p/<recipe folder>/<name>.json
  const char* rowKey;  // the game version the pack is made for: "1.21.4" or "1.20"
  const char* json;
  QStringList checks;  // the errors the checker finds, in its order; empty for a clean recipe
};

// clang-format off
inline const std::vector<GameRuleCase>& GameRuleCases() {
  static const std::vector<GameRuleCase> cases = {
      // 99 is the most a result holds; one stack of stone holds that many only by its component.
      {"clean", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["S", "S"], "key": {"S": "minecraft:stick"}, "result": {"id": "minecraft:stone", "count": 99, "components": {"minecraft:max_stack_size": 99}}})",
       {}},
      // The pattern names "S", the key defines "s".
      {"missing_key", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["S"], "key": {"s": "minecraft:stick"}, "result": {"id": "minecraft:stone"}})",
       {"undefined-symbol", "unused-symbol"}},
      {"undefined_symbol", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["SD"], "key": {"D": "minecraft:diamond"}, "result": {"id": "minecraft:stone"}})",
       {"undefined-symbol"}},
      {"unused_key", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["D"], "key": {"D": "minecraft:diamond", "X": "minecraft:stick"}, "result": {"id": "minecraft:stone"}})",
       {"unused-symbol"}},
      {"ragged", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["DDD", "D"], "key": {"D": "minecraft:diamond"}, "result": {"id": "minecraft:stone"}})",
       {"pattern-shape"}},
      {"too_big", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["DDDD"], "key": {"D": "minecraft:diamond"}, "result": {"id": "minecraft:stone"}})",
       {"pattern-shape"}},
      {"four_rows", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["D", "D", "D", "D"], "key": {"D": "minecraft:diamond"}, "result": {"id": "minecraft:stone"}})",
       {"pattern-shape"}},
      {"empty_row", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["D", ""], "key": {"D": "minecraft:diamond"}, "result": {"id": "minecraft:stone"}})",
       {"pattern-shape"}},
      {"no_rows", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": [], "key": {}, "result": {"id": "minecraft:stone"}})",
       {"pattern-shape"}},
      {"long_symbol", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["D"], "key": {"D": "minecraft:diamond", "DD": "minecraft:stick"}, "result": {"id": "minecraft:stone"}})",
       {"key-symbol"}},
      {"space_symbol", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["D "], "key": {"D": "minecraft:diamond", " ": "minecraft:stick"}, "result": {"id": "minecraft:stone"}})",
       {"key-symbol"}},
      {"ten_ingredients", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick", "minecraft:stick", "minecraft:stick", "minecraft:stick", "minecraft:stick", "minecraft:stick", "minecraft:stick", "minecraft:stick", "minecraft:stick", "minecraft:stick"], "result": {"id": "minecraft:stone"}})",
       {"ingredient-count"}},
      {"no_ingredients", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": [], "result": {"id": "minecraft:stone"}})",
       {"ingredient-count"}},
      {"empty_alternatives", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick", []], "result": {"id": "minecraft:stone"}})",
       {"empty-alternatives"}},
      {"empty_key_alternatives", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["D"], "key": {"D": []}, "result": {"id": "minecraft:stone"}})",
       {"empty-alternatives"}},
      {"empty_furnace_input", "1.21.4",
       R"({"type": "minecraft:smelting", "ingredient": [], "result": {"id": "minecraft:stone"}, "experience": 0.1, "cookingtime": 200})",
       {"empty-alternatives"}},
      {"count_zero", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"], "result": {"id": "minecraft:stone", "count": 0}})",
       {"result-count"}},
      {"count_hundred", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"], "result": {"id": "minecraft:stone", "count": 100}})",
       {"result-count"}},
      // A result is at most one stack of its item: 16 ender pearls, one sword. A max_stack_size
      // component sets the stack's size instead, higher or lower.
      {"stack_full", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"], "result": {"id": "minecraft:ender_pearl", "count": 16}})",
       {}},
      {"stack_over", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"], "result": {"id": "minecraft:ender_pearl", "count": 17}})",
       {"result-stack-size"}},
      {"two_swords", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["D", "D", "S"], "key": {"D": "minecraft:diamond", "S": "minecraft:stick"}, "result": {"id": "minecraft:diamond_sword", "count": 2}})",
       {"result-stack-size"}},
      {"stack_raised", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:diamond"], "result": {"id": "minecraft:totem_of_undying", "count": 2, "components": {"minecraft:max_stack_size": 2}}})",
       {}},
      {"stack_lowered", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"], "result": {"id": "minecraft:ender_pearl", "count": 9, "components": {"minecraft:max_stack_size": 8}}})",
       {"result-stack-size"}},
      {"stonecut_over", "1.21.4",
       R"({"type": "minecraft:stonecutting", "ingredient": "minecraft:stone", "result": {"id": "minecraft:ender_pearl", "count": 17}})",
       {"result-stack-size"}},
      {"no_result", "1.21.4",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"]})",
       {"required-member"}},
      {"no_key", "1.21.4",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["D"], "result": {"id": "minecraft:stone"}})",
       {"required-member"}},
      {"no_furnace_input", "1.21.4",
       R"({"type": "minecraft:blasting", "result": {"id": "minecraft:stone"}, "experience": 0.1, "cookingtime": 100})",
       {"required-member"}},
      {"no_material", "1.21.4",
       R"({"type": "minecraft:crafting_transmute", "input": "minecraft:stick", "result": "minecraft:diamond"})",
       {"required-member"}},
      // Before 1.20.5 a result may hold more than 99 items, never fewer than one.
      {"old_count_hundred", "1.20",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stick"}], "result": {"item": "minecraft:stone", "count": 100}})",
       {}},
      // Before 1.20.5 nothing compares a result's count with its item's stack.
      {"old_two_swords", "1.20",
       R"({"type": "minecraft:crafting_shaped", "pattern": ["D", "D", "S"], "key": {"D": {"item": "minecraft:diamond"}, "S": {"item": "minecraft:stick"}}, "result": {"item": "minecraft:diamond_sword", "count": 2}})",
       {}},
      {"old_count_zero", "1.20",
       R"({"type": "minecraft:stonecutting", "ingredient": {"item": "minecraft:stone"}, "result": "minecraft:stick", "count": 0})",
       {"result-count"}},
      {"old_no_base", "1.20",
       R"({"type": "minecraft:smithing_transform", "template": {"item": "minecraft:stick"}, "addition": {"item": "minecraft:diamond"}, "result": {"item": "minecraft:stone"}})",
       {"required-member"}},
  };
  return cases;
}
// clang-format on

}  // namespace checktest
