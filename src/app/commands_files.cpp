// The file commands of the "File" menu: the library saved as a datapack zip and loaded back,
// the editor's recipe exported to a JSON file and a JSON file imported into the editor.
// Writes replace the old file only when they succeed; a failure is told in a message box and
// never reported as done.
#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "app/datapack_view.h"
#include "app/dialogs.h"
#include "app/editor_install.h"
#include "app/pack_watch.h"
#include "app/remembered.h"
#include "app/undo_history.h"
#include "core/identifier.h"
#include "draft/recipe_builder.h"
#include "editor/editor_state.h"
#include "library/datapack_load.h"
#include "library/datapack_range.h"
#include "library/datapack_save.h"
#include "library/kept_conversion.h"
#include "library/new_recipe_name.h"
#include "library/recipe_file.h"
#include "library/tag_resolver.h"
#include "widgets/slot_canvas.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>

namespace {

const QString kZipFilter = QStringLiteral("zip|*.zip|all|*.*");
const QString kJsonFilter = QStringLiteral("java|*.json|all|*.*");

// Tags are expanded from the catalogue and the pack's own tags; items newer than the target
// are looked up in the catalogue's first releases.
SaveOptions SaveOptionsFor(const AppState& state) {
  const Catalogue* catalogue = &state.workspace.catalogue;
  return {MakeTagResolver(catalogue, state.workspace.datapack.state().itemTags),
          [catalogue](const QString& itemId) { return catalogue->FirstRelease(itemId); }};
}

// "name: reason" lines, at most `limit`, and how many more there are.
QString DiagnosticLines(const std::vector<EntryDiagnostic>& diagnostics, std::size_t limit) {
  QStringList lines;
  for (std::size_t i = 0; i < diagnostics.size() && i < limit; ++i) {
    lines << diagnostics[i].entry + QStringLiteral(": ") + diagnostics[i].reason;
  }
  if (diagnostics.size() > limit) {
    lines << QStringLiteral("… and %1 more.").arg(diagnostics.size() - limit);
  }
  return lines.join(u'\n');
}

// "1.20.4 to 26.3": every release of the rows from `first` to `last`.
QString ReleasesOf(const FormatRow& first, const FormatRow& last) {
  if (&first == &last && first.releases.size() == 1) return first.releases.front();
  return QStringLiteral("%1 to %2").arg(first.releases.front(), last.releases.back());
}

// One line per recipe or file that some rows of a range cannot take as the library has it:
// the releases it concerns ("Minecraft 1.20.3 to 1.20.4"), then the first of those rows'
// reasons (the others say the same of their own version).
QStringList RangeProblemLines(const std::vector<RowProblem>& problems) {
  struct Group {
    std::vector<const RowProblem*> rows;
  };
  std::vector<std::pair<QString, Group>> groups;  // in the order first met
  std::map<QString, std::size_t> at;
  for (const RowProblem& problem : problems) {
    const QString key = (problem.refusedRecipe ? u'r' : u'k') + problem.diagnostic.entry;
    const auto found = at.find(key);
    if (found == at.end()) {
      at.emplace(key, groups.size());
      groups.push_back({key, Group{{&problem}}});
    } else {
      groups[found->second].second.rows.push_back(&problem);
    }
  }
  QStringList lines;
  for (const auto& [key, group] : groups) {
    // Neighbouring rows join into one span of releases.
    QStringList spans;
    const FormatRow* first = group.rows.front()->row;
    const FormatRow* last = first;
    auto close = [&] { spans << ReleasesOf(*first, *last); };
    for (std::size_t i = 1; i < group.rows.size(); ++i) {
      const FormatRow* row = group.rows[i]->row;
      if (row->index() == last->index() + 1) {
        last = row;
        continue;
      }
      close();
      first = last = row;
    }
    close();
    const RowProblem& p = *group.rows.front();
    QString what = p.diagnostic.reason;
    if (!p.refusedRecipe) {
      what = p.diagnostic.entry +
             (what.startsWith(QLatin1String("left out"))
                  ? QStringLiteral(": ")
                  : QStringLiteral(": not converted, kept as it was: ")) +
             what;
    }
    // A reason names its own version; one of several rows is named with the others first.
    lines << (group.rows.size() == 1
                  ? what
                  : QStringLiteral("Minecraft %1: %2").arg(spans.join(QStringLiteral(", ")), what));
  }
  return lines;
}

}  // namespace

void SaveDatapackForVersionsCommand(AppState& state) {
  const Datapack& datapack = state.workspace.datapack;
  const std::vector<FormatRow>& rows = FormatRows();
  QStringList labels;
  for (const FormatRow& row : rows) labels << row.label;
  // From the version the window targets up to the newest, unless the user picks other ends.
  const std::optional<std::pair<int, int>> ends = state.dialogs->chooseRange(
      QStringLiteral("Tessaline - Save DataPack for Versions"),
      QStringLiteral("One DataPack that every game version of the range reads: the files of the "
                     "oldest version, and overlays for the newer versions that read other forms "
                     "(overlays are read from 1.20.2 on)."),
      labels, datapack.targetRow().index(), static_cast<int>(rows.size()) - 1);
  if (!ends) return;
  const int low = std::min(ends->first, ends->second);
  const int high = std::max(ends->first, ends->second);
  if (low < 0 || high >= static_cast<int>(rows.size())) return;
  const FormatRow& oldest = rows[static_cast<std::size_t>(low)];
  const FormatRow& newest = rows[static_cast<std::size_t>(high)];
  const QString versions = ReleasesOf(oldest, newest);

  const QString nameSpace = datapack.nameSpace();
  const QString path = state.dialogs->saveFile(
      QStringLiteral("Tessaline - Save DataPack for Minecraft %1").arg(versions),
      InLastFolder(state.settings.get(), FileKind::Datapack, nameSpace + QStringLiteral(".zip")),
      kZipFilter);
  if (path.isEmpty()) return;
  RememberFolder(state.settings.get(), FileKind::Datapack, path);
  if (!ConfirmOverwritingPackFile(state.packFile, *state.dialogs, path)) return;

  // Every version's pack composed as a save for it alone would write it, then put together.
  Result<RangeRows> range =
      ComposeRangeRows(datapack.state(), oldest, newest, SaveOptionsFor(state));
  if (!range) {
    state.dialogs->messageBox(
        kMessageTitle,
        QStringLiteral("The DataPack could not be saved for Minecraft %1.\n").arg(versions) +
            range.error());
    return;
  }
  if (!range->problems.empty()) {
    const QStringList lines = RangeProblemLines(range->problems);
    const bool saveTheRest = state.dialogs->confirmList(
        kMessageTitle,
        QStringLiteral("%1 cannot be written as %2 for every version of Minecraft %3. OK "
                       "saves the rest: a recipe is left out only for the versions named (it "
                       "stays in the library), a file the program cannot convert is kept as it "
                       "was; Cancel saves nothing.")
            .arg(lines.size() == 1 ? QStringLiteral("1 recipe or file")
                                   : QStringLiteral("%1 recipes or files").arg(lines.size()),
                 lines.size() == 1 ? QStringLiteral("it is") : QStringLiteral("they are"),
                 versions),
        lines);
    if (!saveTheRest) return;
  }
  Result<std::vector<DatapackEntry>> entries = ComposeRangeEntries(range->rows);
  Status saved =
      entries.ok() ? WriteDatapackEntries(path, *entries) : Status::Failure(entries.error());
  if (!saved.ok()) {
    state.dialogs->messageBox(
        kMessageTitle,
        QStringLiteral("The DataPack could not be saved for Minecraft %1.\n").arg(versions) +
            saved.error());
    return;
  }
  state.workspace.datapack.MarkSaved(path);
  WatchPackFile(state);
  RememberDatapack(state.settings.get(), path);
  RefreshRecentMenu(state);
  QStringList notes = range->notes;
  for (const EntryDiagnostic& d : entries.diagnostics) {
    notes << QStringLiteral("note: %1: %2").arg(d.entry, d.reason);
  }
  if (!notes.isEmpty()) {
    constexpr qsizetype kShown = 20;
    QStringList shown = notes.mid(0, kShown);
    if (notes.size() > kShown) shown << QStringLiteral("… and %1 more.").arg(notes.size() - kShown);
    state.dialogs->messageBox(
        kMessageTitle,
        QStringLiteral("The DataPack was saved for Minecraft %1. Notes:\n").arg(versions) +
            shown.join(u'\n'));
  }
  // The written file is checked as tessaline-pack check reads it: base and overlays.
  const Result<std::vector<Finding>> findings = CheckPackFile(state, path);
  const QString check = findings
                            ? FindingCountText(*findings)
                            : QStringLiteral("Check: the saved file could not be read back: %1")
                                  .arg(findings.error());
  const QString saidSaved = QStringLiteral("DataPack saved for Minecraft %1.").arg(versions);
  ShowStatus(state.widgets, check.isEmpty() ? saidSaved : saidSaved + u' ' + check);
}

void SaveDatapackCommand(AppState& state) {
  const Datapack& datapack = state.workspace.datapack;
  const QString nameSpace = datapack.nameSpace();
  const QString path = state.dialogs->saveFile(
      QStringLiteral("Tessaline - Save DataPack"),
      InLastFolder(state.settings.get(), FileKind::Datapack, nameSpace + QStringLiteral(".zip")),
      kZipFilter);
  if (path.isEmpty()) return;
  RememberFolder(state.settings.get(), FileKind::Datapack, path);
  // Someone else's changes to the open pack's file are never overwritten unasked.
  if (!ConfirmOverwritingPackFile(state.packFile, *state.dialogs, path)) return;
  // Composed once: the same entries are written and checked. Recipes the target's game cannot
  // read are left out of them and named first; the user may save the others.
  SaveOptions options = SaveOptionsFor(state);
  options.leaveOutRefused = true;
  // Saved for another game version, the files the library keeps untouched (advancements, the
  // kinds it does not edit) are converted as tessaline-pack convert converts them; one that
  // cannot be is kept as it was, and named.
  const DatapackContent& loaded = datapack.state();
  const FormatRow& from = RowByKeyOrNewest(loaded.loadedTargetKey);
  const bool converting = !loaded.loadedTargetKey.isEmpty() && &from != &datapack.targetRow();
  std::optional<DatapackContent> convertedCopy;
  KeptConversion kept;
  if (converting) {
    convertedCopy = loaded;
    kept = ConvertKeptEntries(*convertedCopy, from, datapack.targetRow(), options.resolveTag);
  }
  Result<std::vector<DatapackEntry>> entries =
      BuildDatapackEntries(converting ? *convertedCopy : loaded, options);
  const std::vector<EntryDiagnostic> refused = TakeRefused(entries.diagnostics);
  if (converting) {
    // A kept file moved to the target's folders is converted above or named below.
    std::erase_if(entries.diagnostics, [](const EntryDiagnostic& d) {
      return d.reason.startsWith(QLatin1String("moved to"));
    });
  }
  if (!refused.empty() || !kept.notConverted.empty()) {
    QStringList lines;
    for (const EntryDiagnostic& d : refused) lines << d.reason;
    for (const EntryDiagnostic& d : kept.notConverted) {
      lines << d.entry + QStringLiteral(": ") + d.reason + QStringLiteral("; kept as it was");
    }
    const QString text =
        kept.notConverted.empty()
            ? QStringLiteral(
                  "%1 recipes cannot be written for Minecraft %2. OK saves the others "
                  "(these stay in the library, not in the file); Cancel saves nothing.")
                  .arg(refused.size())
                  .arg(datapack.targetRow().label)
            : QStringLiteral(
                  "%1 recipes or files cannot be written for Minecraft %2. OK saves "
                  "the rest: a recipe named stays in the library, not in the file; a "
                  "file the program cannot convert is kept as it was; Cancel saves "
                  "nothing.")
                  .arg(lines.size())
                  .arg(datapack.targetRow().label);
    if (!state.dialogs->confirmList(kMessageTitle, text, lines)) return;
  }
  Status saved =
      entries.ok() ? WriteDatapackEntries(path, *entries) : Status::Failure(entries.error());
  if (!saved.ok()) {
    state.dialogs->messageBox(kMessageTitle,
                              QStringLiteral("The DataPack could not be saved.\n") + saved.error());
    return;
  }
  saved.diagnostics = std::move(entries.diagnostics);
  state.workspace.datapack.MarkSaved(path);
  // Stamped before any question below lets the watcher's news of this very write arrive.
  WatchPackFile(state);
  RememberDatapack(state.settings.get(), path);
  RefreshRecentMenu(state);
  // What the save had to change or warn about (a tag written as its items, an item newer than
  // the game version) is told; the pack is saved all the same.
  if (!saved.diagnostics.empty()) {
    state.dialogs->messageBox(kMessageTitle,
                              QStringLiteral("The DataPack was saved for Minecraft %1. Notes:\n")
                                      .arg(datapack.targetRow().label) +
                                  DiagnosticLines(saved.diagnostics, 20));
  }
  // The check never stops a save; its count comes with the message.
  // Saved for a game version other than the one it was loaded for: every recipe and
  // advancement was written in the new version's forms.
  const QString saidSaved = converting
                                ? QStringLiteral("DataPack saved, converted to Minecraft %1.")
                                      .arg(datapack.targetRow().label)
                                : QStringLiteral("DataPack saved.");
  CheckSavedPack(state, std::move(*entries), saidSaved);
}

bool ConfirmLosingChanges(AppState& state) {
  if (!state.workspace.datapack.isModified()) return true;
  switch (state.dialogs->askSaveChanges(
      kMessageTitle, QStringLiteral("The DataPack has unsaved changes. Save them first?"))) {
    case SaveChoice::Save:
      SaveDatapackCommand(state);
      // A save that was cancelled or failed keeps everything as it was.
      return !state.workspace.datapack.isModified();
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      return false;
  }
  return false;
}

void NewDatapackCommand(AppState& state) {
  if (!ConfirmLosingChanges(state)) return;
  Datapack& datapack = state.workspace.datapack;
  Datapack::State fresh;
  fresh.nameSpace = datapack.nameSpace();
  fresh.title = QStringLiteral("created with tessaline");
  fresh.targetKey = datapack.target();
  datapack.Replace(QStringLiteral("New DataPack"), std::move(fresh));
  datapack.MarkSaved(QString());
  WatchPackFile(state);
  ShowStatus(state.widgets, QStringLiteral("New DataPack."));
}

void LoadDatapackCommand(AppState& state) {
  if (!ConfirmLosingChanges(state)) return;
  const QString path = state.dialogs->openFile(
      QStringLiteral("Tessaline - Load DataPack"),
      InLastFolder(state.settings.get(), FileKind::Datapack, QString()), kZipFilter);
  if (path.isEmpty()) return;
  RememberFolder(state.settings.get(), FileKind::Datapack, path);
  LoadDatapackFrom(state, path);
}

namespace {

// How long work beside the window runs before its progress bar shows: shorter work finishes
// before the eye would notice the bar.
constexpr int kBlinkMs = 150;

// The loaded pack takes the document's place.
// `stamp` is the file's as it was before it was read: a change while it is read is a change
// after the load.
void TakeLoadedDatapack(AppState& state, const QString& path, const FileStamp& stamp,
                        Result<DatapackContent> loaded) {
  // The library is replaced only by an archive that opened: a cancel or an unreadable file
  // keeps the user's recipes.
  if (!loaded) {
    // Nothing changes; the user learns why.
    state.dialogs->messageBox(
        kMessageTitle, QStringLiteral("The DataPack could not be loaded.\n") + loaded.error());
    return;
  }
  Datapack& datapack = state.workspace.datapack;
  DatapackContent next = std::move(*loaded);
  // Without pack.mcmeta the title stays; the namespace keeps to the field's character rule,
  // as typed text does, and stays when the pack names none.
  if (!next.loadedPackMeta) next.title = datapack.title();
  next.nameSpace =
      next.nameSpace.isEmpty() ? datapack.nameSpace() : KeepIdentifierCharacters(next.nameSpace);
  datapack.Replace(QStringLiteral("Load DataPack"), std::move(next));
  datapack.MarkSaved(path);
  WatchPackFile(state, stamp);
  RememberDatapack(state.settings.get(), path);
  RefreshRecentMenu(state);
  ShowStatus(state.widgets, QStringLiteral("Datapack loaded."));
}

}  // namespace

void LoadDatapackFrom(AppState& state, const QString& path) {
  BackgroundWork& work = state.background;
  if (!work.enabled) {
    const FileStamp stamp = FileStamp::Of(path);
    TakeLoadedDatapack(state, path, stamp, LoadDatapack(state.workspace.archive, path));
    return;
  }
  if (work.load) {
    ShowStatus(
        state.widgets,
        QStringLiteral("%1 is still being loaded.").arg(QFileInfo(work.loadPath).fileName()));
    return;
  }
  // The pack is read on a thread of its own into a result only it touches; the document is
  // replaced here, on the window's thread, once it is done. Edits made meanwhile stay undoable
  // steps before the load.
  auto result = std::make_shared<std::optional<Result<DatapackContent>>>();
  auto stamp = std::make_shared<FileStamp>();
  QThread* thread = QThread::create([result, stamp, path] {
    *stamp = FileStamp::Of(path);
    ResourceArchive archive;
    result->emplace(LoadDatapack(archive, path));
  });
  work.load = thread;
  work.loadPath = path;
  AppState* s = &state;
  QObject::connect(thread, &QThread::finished, &state.datapackView,
                   [s, thread, result, path, stamp] {
                     s->background.load = nullptr;
                     s->background.loadPath.clear();
                     thread->deleteLater();
                     if (s->background.progress) s->background.progress->hide();
                     TakeLoadedDatapack(*s, path, *stamp, std::move(**result));
                   });
  QTimer::singleShot(kBlinkMs, &state.datapackView, [s, thread] {
    if (s->background.load == thread && s->background.progress) s->background.progress->show();
  });
  ShowStatus(state.widgets, QStringLiteral("Loading %1 …").arg(QFileInfo(path).fileName()));
  thread->start();
}

void ExportRecipeCommand(AppState& state) {
  if (!IsDraftValid(state.draft)) {
    state.dialogs->messageBox(kMessageTitle, QStringLiteral("Error in the recipe"));
    return;
  }
  // The name comes from the draft as it stands; the cells are put in order only once the
  // recipe is really taken.
  const QString namingId = RecipeNamingId(BuildRecipeFromDraft(state.draft));
  const QString path = state.dialogs->saveFile(
      QStringLiteral("Tessaline - Export recipe"),
      InLastFolder(state.settings.get(), FileKind::Recipe, DefaultExportFileName(namingId)),
      kJsonFilter);
  if (path.isEmpty()) return;
  RememberFolder(state.settings.get(), FileKind::Recipe, path);
  const Recipe recipe = TakeRecipeFromEditor(state);
  const Datapack& datapack = state.workspace.datapack;
  const Status exported = ExportRecipeFile(
      path, recipe, datapack.targetRow(),
      {QString(), MakeTagResolver(&state.workspace.catalogue, datapack.state().itemTags)});
  if (!exported.ok()) {
    state.dialogs->messageBox(
        kMessageTitle, QStringLiteral("The recipe could not be exported.\n") + exported.error());
    return;
  }
  ShowStatus(state.widgets, QStringLiteral("Recipe exported."));
}

void ImportRecipeCommand(AppState& state) {
  const QString path = state.dialogs->openFile(
      QStringLiteral("Tessaline - Import recipe"),
      InLastFolder(state.settings.get(), FileKind::Recipe, QStringLiteral(".json")), kJsonFilter);
  if (path.isEmpty()) return;
  RememberFolder(state.settings.get(), FileKind::Recipe, path);
  ImportRecipeFrom(state, path);
}

void ImportRecipeFrom(AppState& state, const QString& path) {
  // A file that is not a recipe this program edits changes nothing; the user learns why.
  const Result<Recipe> recipe = ImportRecipeFile(path);
  if (!recipe) {
    state.dialogs->messageBox(
        kMessageTitle, QStringLiteral("The recipe could not be imported.\n") + recipe.error());
    return;
  }
  ShowRecipeInEditor(EditorOf(state), *recipe);
  RecordDraftChange(state, QStringLiteral("Import recipe"));
  ShowStatus(state.widgets, QStringLiteral("Recipe imported."));
}

void OpenFileFromOutside(AppState& state, const QString& path) {
  if (path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)) {
    ImportRecipeFrom(state, path);
    return;
  }
  // Anything else is taken for a datapack; a file that is none says so when it is read.
  if (!ConfirmLosingChanges(state)) return;
  LoadDatapackFrom(state, path);
}

void RefreshRecentMenu(AppState& state) {
  QMenu* menu = state.widgets.recentMenu;
  if (!menu) return;
  menu->clear();
  const QStringList recent = RecentDatapacks(state.settings.get());
  for (const QString& path : recent) {
    QAction* action = menu->addAction(QFileInfo(path).fileName());
    action->setToolTip(path);
    AppState* s = &state;
    QObject::connect(action, &QAction::triggered, [s, path] {
      if (ConfirmLosingChanges(*s)) LoadDatapackFrom(*s, path);
    });
  }
  menu->setEnabled(!recent.isEmpty());
}
