// The rules by which the game refuses a recipe file of a kind it knows, even though the file is
// valid JSON in the right forms: the shape of a pattern, the symbols of its key, how many
// ingredients a shapeless recipe has, empty lists of alternatives, result counts (and, where the
// catalogue knows the item's stack size, whether one stack holds them), and the members each
// kind needs. One table holds them. The checker names every rule a recipe file
// breaks; the window tells the user a library recipe breaks one instead of editing it as if it
// were fine. The reader keeps such files as the author wrote them: they are not its to mend.
#pragma once

#include "format/version_table.h"
#include "json/json_value.h"
#include "recipe/recipe.h"

#include <QString>

#include <vector>

struct Catalogue;

struct GameRuleBreak {
  QString check;    // the rule's stable name: "pattern-shape", "undefined-symbol", …
  QString message;  // "Not readable by the game: <the rule> (<what breaks it>)"
  bool operator==(const GameRuleBreak&) const = default;
};

// The rules a recipe document breaks in the game of `row`, in the table's order. Empty for a
// document that is no recipe of a kind the table knows or the row has (other checks name those),
// and for the special kinds, whose members the table does not know. The catalogue gives the
// items' stack sizes; without one (nullptr), or for an item whose size it does not record, the
// result's count is not compared with a stack.
std::vector<GameRuleBreak> GameRuleBreaks(const JsonValue& document, const FormatRow& row,
                                          const Catalogue* catalogue);

// The same for a recipe of the library, as it is written for `row`. Empty also when the row
// cannot write it at all (saving says why).
std::vector<GameRuleBreak> GameRuleBreaks(const Recipe& recipe, const FormatRow& row,
                                          const Catalogue* catalogue);
