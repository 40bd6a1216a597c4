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

// Count for crafting kinds, cooking time and experience for smelting.
void ShowKindFields(const Editor& e);
// A kind option was switched on: the draft takes the kind and the grid shows it; the cells
// stay as they are.
void OnKindOptionChanged(const Editor& e);
// The count's arrows: one up (at most 999) or one down (at least 1).
void OnCountUp(const Editor& e);
void OnCountDown(const Editor& e);

// The experience as the editor shows it: ten decimals, trailing zeros and a bare point cut.
QString ExperienceText(double experience);
