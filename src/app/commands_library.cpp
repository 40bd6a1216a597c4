// The recipe library's pop-up and its four commands: the editor's recipe stored as a new
// library recipe or over the selected one, the selected one opened (unless the game refuses
// it) or deleted.
#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "app/dialogs.h"
#include "app/editor_install.h"
#include "app/undo_history.h"
#include "check/game_rules.h"
#include "draft/recipe_builder.h"
#include "editor/editor_state.h"
#include "library/new_recipe_name.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

namespace {

const QString kNotValid = QStringLiteral("Recipe is not valid");
const QString kNameTitle = QStringLiteral("Enter Recipe-File-Name");
const QString kNameRule = QStringLiteral("Only low case, nummerbs and underline is allowed!");

QString SelectedRowText(const AppState& state) {
  return state.widgets.recipeListGrid->GridSelectedText();
}

// Position in the library of the recipe the selected row names; -1 when the row names none
// (no selection, or a name the library does not hold).
int SelectedRecipeIndex(const AppState& state) {
  return state.workspace.datapack.recipes().IndexOf(SelectedRowText(state));
}

// Asks for a file name, offering the refused answer again, until one passes the rule or
// the user cancels ("").
QString AskRecipeName(AppState& state, QString name) {
  for (;;) {
    name = state.dialogs->textInput(kNameTitle, kNameRule, name);
    if (name.isEmpty()) return name;
    if (IsAcceptableRecipeName(name, state.workspace.datapack.recipes(),
                               state.workspace.vanillaRecipes))
      return name;
  }
}

// A recipe the game refuses is not opened as if it were fine: the editor would show a mended
// form (its grid holds no ragged pattern and no tenth ingredient), and storing that back would
// change the author's file unnoticed. It is named instead, and stays in the pack as it is.
bool RefusedByTheGame(AppState& state, const RecipeEntry& entry) {
  const std::vector<GameRuleBreak> breaks = GameRuleBreaks(
      entry.recipe, state.workspace.datapack.targetRow(), &state.workspace.catalogue);
  if (breaks.empty()) return false;
  QStringList why;
  for (const GameRuleBreak& broken : breaks) why << broken.message;
  state.dialogs->messageBox(
      kMessageTitle, QStringLiteral("%1 is not readable by the game and is not opened; the pack "
                                    "keeps it as it is.\n\n%2")
                         .arg(entry.name, why.join(u'\n')));
  ShowStatus(state.widgets, entry.name + QStringLiteral(" is not readable by the game."));
  return true;
}

}  // namespace

void NewRecipe(AppState& state) {
  if (!IsDraftValid(state.draft)) {
    state.dialogs->messageBox(kMessageTitle, kNotValid);
    return;
  }
  // The name comes from the draft as it stands; the cells are put in order only once the
  // recipe is really taken.
  const QString namingId = RecipeNamingId(BuildRecipeFromDraft(state.draft));
  const QString proposed = ProposeRecipeName(namingId, state.workspace.datapack.recipes(),
                                             state.workspace.vanillaRecipes);
  const QString name = AskRecipeName(state, proposed);
  if (name.isEmpty()) return;
  const Recipe recipe = TakeRecipeFromEditor(state);
  state.workspace.datapack.AddRecipe(QStringLiteral("New recipe"), name, recipe);
  ShowStatus(state.widgets, QStringLiteral("New recipe created."));
}

void OverwriteRecipe(AppState& state) {
  if (!IsDraftValid(state.draft)) {
    state.dialogs->messageBox(kMessageTitle, kNotValid);
    return;
  }
  const int index = SelectedRecipeIndex(state);
  if (index < 0) return;
  Recipe recipe = TakeRecipeFromEditor(state);
  // What the editor does not show of the recipe it replaces stays.
  CarryKeptMembers(state.workspace.datapack.recipes().entries[index].recipe, recipe);
  state.workspace.datapack.SetRecipe(QStringLiteral("Overwrite recipe"), index, recipe);
  ShowStatus(state.widgets, QStringLiteral("Recipe overwritten."));
}

void OpenRecipe(AppState& state) {
  const int index = SelectedRecipeIndex(state);
  if (index < 0) return;
  const RecipeEntry& entry = state.workspace.datapack.recipes().entries[index];
  if (RefusedByTheGame(state, entry)) return;
  // The editor takes a copy: the entry changes only through New and Overwrite.
  ShowRecipeInEditor(EditorOf(state), entry.recipe);
  RecordDraftChange(state, QStringLiteral("Open recipe"));
  ShowStatus(state.widgets, entry.name + QStringLiteral(" opend."));
}

void DeleteRecipe(AppState& state) {
  const int index = SelectedRecipeIndex(state);
  if (index < 0) return;
  state.workspace.datapack.RemoveRecipe(QStringLiteral("Delete recipe"), index);
  ShowStatus(state.widgets, QStringLiteral("Recipe removed."));
}

MenuSpec RecipeListMenu(AppState& state, bool editorValid, bool rowSelected) {
  AppState* s = &state;
  MenuSpec menu;
  if (rowSelected) menu.AddItem(QStringLiteral("Open"), [s] { OpenRecipe(*s); }).AddSeparator();
  if (editorValid) menu.AddItem(QStringLiteral("New"), [s] { NewRecipe(*s); });
  if (rowSelected) {
    // Replacing and removing a recipe need a second step: their one item sits in a sub-menu.
    if (editorValid) {
      menu.AddSubMenu(QStringLiteral("Overwrite"),
                      MenuSpec().AddItem(QStringLiteral("confirm"), [s] { OverwriteRecipe(*s); }));
    }
    menu.AddSubMenu(QStringLiteral("Delete"),
                    MenuSpec().AddItem(QStringLiteral("confirm"), [s] { DeleteRecipe(*s); }));
  }
  return menu;
}

void ShowRecipeListMenu(AppState& state) {
  const MenuSpec menu = RecipeListMenu(state, IsDraftValid(state.draft),
                                       state.widgets.recipeListGrid->GridSelectedIndex() >= 0);
  ShowPopupMenu(*state.dialogs, menu);
}

void OpenSelectedRecipe(AppState& state) {
  if (SelectedRowText(state).isEmpty()) return;
  const int index = SelectedRecipeIndex(state);
  if (index < 0) return;
  if (RefusedByTheGame(state, state.workspace.datapack.recipes().entries[index])) return;
  ShowRecipeInEditor(EditorOf(state), state.workspace.datapack.recipes().entries[index].recipe);
  RecordDraftChange(state, QStringLiteral("Open recipe"));
}
