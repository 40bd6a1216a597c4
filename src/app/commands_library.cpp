// The recipe library's pop-up and its four commands: the editor's recipe stored as a new
// library recipe or over the selected one, the selected one opened or deleted.
#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands.h"
#include "app/commands_parts.h"
#include "app/dialogs.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"
#include "library/new_recipe_name.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

namespace {

const QString kNotValid = QStringLiteral("Recipe is not valid");
const QString kNameTitle = QStringLiteral("Enter Recipe-File-Name");
const QString kNameRule = QStringLiteral("Only low case, nummerbs and underline is allowed!");

QString SelectedRowText(const AppState& state) {
  return state.recipeListGrid->GridSelectedText();
}

// The library entry named by the selected row, made current; null when the row names none
// (no selection, or a name the library does not hold).
RecipeEntry* FindSelectedRecipe(AppState& state) {
  return state.datapackRecipes.Find(SelectedRowText(state)) ? state.datapackRecipes.currentEntry()
                                                            : nullptr;
}

// Asks for a file name, offering the refused answer again, until one passes the rule or
// the user cancels ("").
QString AskRecipeName(AppState& state, QString name) {
  for (;;) {
    name = state.dialogs->textInput(kNameTitle, kNameRule, name);
    if (name.isEmpty()) return name;
    if (IsAcceptableRecipeName(name, state.datapackRecipes, state.vanillaRecipes)) return name;
  }
}

}  // namespace

void NewRecipe(AppState& state) {
  if (!IsEditorRecipeValid(state)) {
    state.dialogs->messageBox(kMessageTitle, kNotValid);
    return;
  }
  // A valid recipe always has a result.
  const QString proposed =
      ProposeRecipeName(state.resultCanvas->item->id, state.datapackRecipes, state.vanillaRecipes);
  const QString name = AskRecipeName(state, proposed);
  if (name.isEmpty()) return;
  BuildRecipeFromEditor(state, state.datapackRecipes.Append(name).recipe);
  RefreshRecipeList(state);
  ShowStatus(state, QStringLiteral("New recipe created."));
}

void OverwriteRecipe(AppState& state) {
  if (!IsEditorRecipeValid(state)) {
    state.dialogs->messageBox(kMessageTitle, kNotValid);
    return;
  }
  RecipeEntry* entry = FindSelectedRecipe(state);
  if (!entry) return;
  const Recipe before = entry->recipe;
  BuildRecipeFromEditor(state, entry->recipe);
  CarryKeptMembers(before, entry->recipe);  // what the editor does not show stays
  RefreshRecipeList(state);
  ShowStatus(state, QStringLiteral("Recipe overwritten."));
}

void OpenRecipe(AppState& state) {
  RecipeEntry* entry = FindSelectedRecipe(state);
  if (!entry) return;
  // The editor takes a copy: the entry changes only through New and Overwrite.
  ShowRecipeInEditor(state, entry->recipe);
  ShowStatus(state, entry->name + QStringLiteral(" opend."));
}

void DeleteRecipe(AppState& state) {
  if (!FindSelectedRecipe(state)) return;
  state.datapackRecipes.RemoveCurrent();
  RefreshRecipeList(state);
  ShowStatus(state, QStringLiteral("Recipe removed."));
}

MenuSpec RecipeListMenu(bool editorValid, bool rowSelected) {
  MenuSpec menu;
  if (rowSelected) menu.AddItem(QStringLiteral("Open"), kOpenRecipeCommand).AddSeparator();
  if (editorValid) menu.AddItem(QStringLiteral("New"), kNewRecipeCommand);
  if (rowSelected) {
    // Replacing and removing a recipe need a second step: their one item sits in a sub-menu.
    if (editorValid) {
      menu.AddSubMenu(QStringLiteral("Overwrite"),
                      MenuSpec().AddItem(QStringLiteral("confirm"), kOverwriteRecipeCommand));
    }
    menu.AddSubMenu(QStringLiteral("Delete"),
                    MenuSpec().AddItem(QStringLiteral("confirm"), kDeleteRecipeCommand));
  }
  return menu;
}

void ShowRecipeListMenu(AppState& state) {
  const MenuSpec menu =
      RecipeListMenu(IsEditorRecipeValid(state), state.recipeListGrid->GridSelectedIndex() >= 0);
  const int chosen = state.dialogs->popupMenu(menu);
  if (chosen >= 0) HandleMenuCommand(state, chosen);
}

void OpenSelectedRecipe(AppState& state) {
  if (SelectedRowText(state).isEmpty()) return;
  RecipeEntry* entry = FindSelectedRecipe(state);
  if (!entry) return;
  ShowRecipeInEditor(state, entry->recipe);
}
