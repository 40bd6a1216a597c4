// Editor state: showing a draft in the editor's controls and keeping the draft in step with
// what the user does to them. Every change of a field, an option or a slot lands in the draft
// at once, so commands read the draft and never the widgets. This also puts content into the
// editor (ResetEditor, ShowRecipeInEditor), shows the fields that belong to the chosen kind
// and runs the count arrows.
#pragma once

#include "recipe/recipe.h"

#include <QString>

struct Editor;

// The empty editor: shaped, no cells, no slots, count 1, cooking time 200, experience 0.1.
void ResetEditor(const Editor& e);
// Replaces the draft by `recipe` and shows it. Ids the catalogue does not know are kept and
// shown by their id (a mod's item, a newer game's, a "minecraft:air" result).
void ShowRecipeInEditor(const Editor& e, const Recipe& recipe);
// Puts the draft's values into the controls (which write them back unchanged).
void ShowDraft(const Editor& e);

// The fields of the draft's kind: count where the result has one, cooking time and
// experience for the cooking kinds, the result slot wherever there is a result.
void ShowKindFields(const Editor& e);
// A kind option was switched on, or a kind chosen under "More:": the draft takes the kind and
// the grid shows its slots; the cells stay as they are.
void OnKindOptionChanged(const Editor& e);
// A kind was chosen under "More:" (the user's choice, not the program's): the three options
// go off and the draft takes the kind.
void OnMoreKindChosen(const Editor& e);
// Lists the kinds beyond the three options, from the kinds table, under "More:".
void FillMoreKinds(const Editor& e);
// Switches the three kind options off, for a kind chosen under "More:".
void UncheckKindOptions(const Editor& e);
// The count's arrows: one up (at most 999) or one down (at least 1).
void OnCountUp(const Editor& e);
void OnCountDown(const Editor& e);

// The experience as the editor shows it: ten decimals, trailing zeros and a bare point cut.
QString ExperienceText(double experience);
