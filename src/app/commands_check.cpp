// "Check DataPack": the checker run on the library as it would be saved, its findings shown in
// a list; choosing one that names a recipe opens that recipe in the editor. A save runs the
// same check and tells the count in the status bar; it never stops a save.
#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "app/datapack_view.h"
#include "app/undo_history.h"
#include "check/datapack_check.h"
#include "editor/editor_state.h"
#include "library/datapack_load.h"

#include <QThread>

#include <memory>

namespace {

// The game's recipes as the checker wants them, made once from the catalogue's at first use.
const GameRecipes& GameRecipesFor(AppState& state) {
  if (!state.workspace.gameRecipes) {
    state.workspace.gameRecipes =
        std::make_unique<GameRecipes>(GameRecipesOf(state.workspace.vanillaRecipes));
  }
  return *state.workspace.gameRecipes;
}

QString FindingLine(const Finding& finding) {
  QString line = FindingLevelName(finding.level) + QStringLiteral(": ");
  if (!finding.recipe.isEmpty()) {
    line += FindingRecipeId(finding) + QStringLiteral(": ");
  } else if (!finding.path.isEmpty()) {
    line += finding.path + QStringLiteral(": ");
  }
  return line + finding.message;
}

}  // namespace

std::vector<Finding> CheckLibrary(AppState& state, const std::vector<DatapackEntry>* saved) {
  CheckOptions options;
  options.savedEntries = saved;
  options.catalogue = &state.workspace.catalogue;
  options.gameRecipes = &GameRecipesFor(state);
  return CheckDatapack(state.workspace.datapack.state(), options);
}

Result<std::vector<Finding>> CheckPackFile(AppState& state, const QString& path) {
  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, path);
  if (!loaded) return Result<std::vector<Finding>>::Failure(loaded.error());
  CheckOptions options;
  options.catalogue = &state.workspace.catalogue;
  options.gameRecipes = &GameRecipesFor(state);
  return CheckDatapack(*loaded, options);
}

QString FindingCountText(const std::vector<Finding>& findings) {
  const int errors = CountFindings(findings, FindingLevel::Error);
  const int warnings = CountFindings(findings, FindingLevel::Warning);
  if (errors == 0 && warnings == 0) return QString();
  QStringList parts;
  if (errors > 0) parts << QStringLiteral("%1 error%2").arg(errors).arg(errors == 1 ? "" : "s");
  if (warnings > 0) {
    parts << QStringLiteral("%1 warning%2").arg(warnings).arg(warnings == 1 ? "" : "s");
  }
  return QStringLiteral("Check: ") + parts.join(QStringLiteral(", ")) + u'.';
}

namespace {

QString SavedAndChecked(const QString& saidSaved, const QString& check) {
  return check.isEmpty() ? saidSaved : saidSaved + u' ' + check;
}

}  // namespace

void CheckSavedPack(AppState& state, std::vector<DatapackEntry> entries, const QString& saidSaved) {
  BackgroundWork& work = state.background;
  if (!work.enabled) {
    ShowStatus(state.widgets,
               SavedAndChecked(saidSaved, FindingCountText(CheckLibrary(state, &entries))));
    return;
  }
  // The thread reads a copy of the document (its recipes share their text with the open one),
  // the entries written, the game's recipes and the catalogue. Nothing changes the catalogue
  // meanwhile: the pack's tags join it once no check runs (JoinPackTags), and a language
  // change only renames items, which the checker never reads.
  CheckOptions options;
  options.catalogue = &state.workspace.catalogue;
  options.gameRecipes = &GameRecipesFor(state);
  auto content = std::make_shared<const DatapackContent>(state.workspace.datapack.state());
  auto saved = std::make_shared<const std::vector<DatapackEntry>>(std::move(entries));
  auto check = std::make_shared<QString>();
  QThread* thread = QThread::create([options, content, saved, check]() mutable {
    options.savedEntries = saved.get();
    *check = FindingCountText(CheckDatapack(*content, options));
  });
  work.checks.push_back(thread);
  // The newest save's count is the one shown; an older one finishing later says nothing.
  const int generation = ++work.checkGeneration;
  AppState* s = &state;
  QObject::connect(thread, &QThread::finished, &state.datapackView,
                   [s, thread, check, saidSaved, generation] {
                     std::erase(s->background.checks, thread);
                     thread->deleteLater();
                     if (generation == s->background.checkGeneration) {
                       ShowStatus(s->widgets, SavedAndChecked(saidSaved, *check));
                     }
                     if (s->background.checks.empty() && s->background.packTagsWaiting) {
                       s->background.packTagsWaiting = false;
                       JoinPackTags(*s);
                     }
                   });
  ShowStatus(state.widgets, saidSaved + QStringLiteral(" Checking it …"));
  thread->start();
}

void WaitForSaveChecks(AppState& state) {
  for (QThread* check : state.background.checks) check->wait();
}

void CheckDatapackCommand(AppState& state) {
  const std::vector<Finding> findings = CheckLibrary(state);
  if (findings.empty()) {
    ShowStatus(state.widgets, QStringLiteral("Check: no findings."));
    return;
  }
  QStringList lines;
  for (const Finding& finding : findings) lines << FindingLine(finding);
  const QString summary = FindingCountText(findings);
  const int chosen = state.dialogs->chooseFromList(
      QStringLiteral("Tessaline - Check DataPack"),
      (summary.isEmpty() ? QStringLiteral("Nothing wrong, only notes.") : summary) +
          QStringLiteral(" Open a finding to show its recipe in the editor."),
      lines);
  ShowStatus(state.widgets, summary.isEmpty() ? QStringLiteral("Check: no errors.") : summary);
  if (chosen < 0 || chosen >= static_cast<int>(findings.size())) return;
  const int index = state.workspace.datapack.recipes().IndexOf(findings[chosen].recipe);
  if (index < 0) return;
  ShowRecipeInEditor(EditorOf(state), state.workspace.datapack.recipes().entries[index].recipe);
  RecordDraftChange(state, QStringLiteral("Open recipe"));
}
