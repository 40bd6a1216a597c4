// Editor state: the recipe under edit as a whole. It lives in the editor's controls (kind
// options, text fields, count, trigger check box, the two slot canvases) and in
// AppState::gridCells. This puts content into the editor (ResetEditor, ShowRecipeInEditor),
// shows the fields that belong to the chosen kind, runs the count arrows and the namespace
// rule, and reads the editor back as plain values for building and testing the recipe.
#pragma once

#include "recipe/editor_values.h"
#include "recipe/recipe.h"

#include <QString>

struct AppState;

// The empty editor: shaped, no cells, no slots, count 1, cooking time 200, experience 0.1.
void ResetEditor(AppState& state);
// Replaces the editor's content by `recipe`. Ids the catalogue does not know are left out.
void ShowRecipeInEditor(AppState& state, const Recipe& recipe);

// Count for crafting kinds, cooking time and experience for smelting.
void ShowKindFields(AppState& state);
// A kind option was switched on: the grid shows the new kind; nothing else changes.
void OnKindOptionChanged(AppState& state);
// The count's arrows: one up (at most 999) or one down (at least 1).
void OnCountUp(AppState& state);
void OnCountDown(AppState& state);
// Drops every character of the namespace field that is not "a".."z", "0".."9" or "_".
void OnNamespaceChanged(AppState& state);

bool IsSmeltingMode(const AppState& state);
// The experience as the editor shows it: ten decimals, trailing zeros and a bare point cut.
QString ExperienceText(double experience);

// The controls' current values.
EditorValues ReadEditorValues(const AppState& state);
// The editor's recipe: whether it may be stored, and the recipe itself.
bool IsEditorRecipeValid(AppState& state);
void BuildRecipeFromEditor(AppState& state, Recipe& recipe);
