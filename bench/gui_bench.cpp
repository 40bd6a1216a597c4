// The paths a user waits on while working in the window, measured on the whole program built
// offscreen: the item browser refresh run on every keystroke, one tick's redraw of the three
// slot canvases, and choosing an item language from the menu. The window is built once with
// the default archive's items and a generated 40-language "language.json".
//
// With large packs (10,000 and 100,000 different recipes): opening one until its list shows,
// a keystroke in the recipe filter, storing a recipe, undoing a step and saving, the save
// beside tessaline-pack's own writing of the same pack (SaveDatapack, as `convert` writes).
//
//   bench_gui --open=PACK.zip      starts the window, opens the pack and exits (peak memory)
//   bench_gui --make-pack=COUNT:OUT.zip   writes a pack of COUNT different recipes and exits
#include "bench_support.h"

#include "app/app_state.h"
#include "app/commands.h"
#include "app/commands_parts.h"
#include "app/datapack_view.h"
#include "app/editor_install.h"
#include "app/language_selection.h"
#include "app/startup.h"
#include "app/undo_history.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"
#include "library/datapack_save.h"
#include "library/tag_resolver.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QTest>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

// Answers every question of the commands without a window: file names, recipe names.
class BenchDialogs : public Dialogs {
 public:
  QString savePath;
  int names = 0;
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return savePath; }
  void messageBox(const QString&, const QString&) override {}
  bool confirm(const QString&, const QString&) override { return true; }
  QString textInput(const QString&, const QString&, const QString&) override {
    return QStringLiteral("stored_%1.json").arg(++names);
  }
  const MenuEntry* popupMenu(const MenuSpec&) override { return nullptr; }
  int chooseFromList(const QString&, const QString&, const QStringList&) override { return 0; }
  bool confirmList(const QString&, const QString&, const QStringList&) override { return true; }
  std::optional<std::pair<int, int>> chooseRange(const QString&, const QString&, const QStringList&,
                                                 int first, int last) override {
    return std::pair{first, last};
  }
  SaveChoice askSaveChanges(const QString&, const QString&) override { return SaveChoice::Discard; }
  std::optional<ItemComponents> editItemComponents(const ItemComponents&,
                                                   const QStringList&) override {
    return std::nullopt;
  }
};

std::unique_ptr<AppState> runningWindow;

// The running program, started on first use; null without the archive.
AppState* Program(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return nullptr;
  if (!runningWindow) {
    runningWindow = std::make_unique<AppState>();
    // As main() does: the editor and the commands plug their handlers in before start-up.
    InstallEditor(*runningWindow);
    InstallCommands(*runningWindow);
    if (!StartUp(*runningWindow, bench::FortyLanguageArchive())) {
      state.SkipWithError("the window could not be built");
      runningWindow.reset();
      return nullptr;
    }
    runningWindow->dialogs = std::make_unique<BenchDialogs>();
    ShowMainWindow(*runningWindow);
    QApplication::processEvents();
  }
  return runningWindow.get();
}

// Shows category "all" with `filter` typed into the search field, without the refresh that
// typing would trigger.
void ShowAll(AppState& app, const QString& filter) {
  const QSignalBlocker comboQuiet(app.widgets.categoryCombo);
  const QSignalBlocker searchQuiet(app.widgets.searchField);
  app.widgets.categoryCombo->setCurrentIndex(
      app.widgets.categoryCombo->findText(QStringLiteral("all")));
  app.widgets.searchField->setText(filter);
}

const char* const kFilters[] = {"", "e"};

void BM_BrowserRefresh(benchmark::State& state) {
  AppState* app = Program(state);
  if (!app) return;
  ShowAll(*app, QString::fromLatin1(kFilters[state.range(0)]));
  for (auto _ : state) RefreshItemBrowser(EditorOf(*app));
  state.counters["rows"] = static_cast<double>(app->widgets.itemBrowserGrid->lastIndex() + 1);
}
// Argument 0: empty filter; 1: the one-letter filter "e".
BENCHMARK(BM_BrowserRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The refresh followed by the paint the user then sees.
void BM_BrowserRefreshAndPaint(benchmark::State& state) {
  AppState* app = Program(state);
  if (!app) return;
  ShowAll(*app, QString::fromLatin1(kFilters[state.range(0)]));
  IconGrid& grid = *app->widgets.itemBrowserGrid;
  QImage target(grid.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    RefreshItemBrowser(EditorOf(*app));
    grid.render(&target);
  }
}
BENCHMARK(BM_BrowserRefreshAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Nine grid cells of six alternatives each, two of them tags, so every cell is a scrolling
// list and the tags step through their members; a tag in the trigger slot.
void FillSlots(AppState& app) {
  const auto& items = app.workspace.catalogue.items;
  std::vector<ItemTag*> tags;
  for (const auto& tag : app.workspace.catalogue.tags) {
    if (tag->members.size() > 1) tags.push_back(tag.get());
  }
  std::size_t next = 0;
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      GridCellList& cell = app.draft.cells[c][r];
      cell.clear();
      for (int k = 0; k < 4 && !items.empty(); ++k)
        cell.push_back(items[next++ % items.size()].get());
      for (int k = 0; k < 2 && !tags.empty(); ++k) cell.push_back(tags[next++ % tags.size()]);
    }
  }
  app.draft.result = items.empty() ? nullptr : items.front().get();
  app.draft.trigger = tags.empty() ? nullptr : tags.front();
}

void BM_SlotTickRedraw(benchmark::State& state) {
  AppState* app = Program(state);
  if (!app) return;
  FillSlots(*app);
  SlotCanvas* canvases[] = {app->widgets.craftingGridCanvas, app->widgets.resultCanvas,
                            app->widgets.triggerCanvas};
  std::vector<QImage> targets;
  for (SlotCanvas* canvas : canvases) {
    targets.emplace_back(canvas->size().expandedTo(QSize(100, 100)),
                         QImage::Format_ARGB32_Premultiplied);
  }
  for (auto _ : state) {
    // What the tick does: the counter advances and the three canvases are painted again.
    ++app->look.TickCounter;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      QPainter painter(&targets[i]);
      canvases[i]->onPaint(painter);
    }
  }
}
BENCHMARK(BM_SlotTickRedraw)->Unit(benchmark::kMicrosecond);

// Choosing a language from the menu: names read again from the archive, the browser refreshed
// and the slots redrawn. Alternates between two languages so every choice renames.
void BM_SelectLanguage(benchmark::State& state) {
  AppState* app = Program(state);
  if (!app) return;
  ShowAll(*app, QString());
  int positions[2] = {-1, -1};
  for (int i = 0; i < int(app->workspace.catalogue.languages.size()); ++i) {
    if (app->workspace.catalogue.languages[i].code == QLatin1String("de_de")) positions[0] = i;
    if (app->workspace.catalogue.languages[i].code == QLatin1String("fr_fr")) positions[1] = i;
  }
  if (positions[0] < 0 || positions[1] < 0) {
    state.SkipWithError("languages missing");
    return;
  }
  int turn = 0;
  for (auto _ : state) SelectLanguage(*app, positions[turn++ % 2]);
  SelectLanguage(*app, 0);
}
BENCHMARK(BM_SelectLanguage)->Unit(benchmark::kMillisecond);

// A pack of `count` recipes no two alike: shaped, shapeless and smelting recipes of two items
// of the catalogue each, a pair no other recipe has.
bool MakePack(int count, const QString& path) {
  const QStringList items = bench::ItemIdsOf(bench::DefaultArchivePath(), 1200).mid(0, 1000);
  std::vector<bench::ZipFile> files{
      {QStringLiteral("pack.mcmeta"),
       "{\"pack\": {\"pack_format\": 61, \"description\": \"generated\"}}"}};
  const int half = static_cast<int>(items.size()) / 2;
  for (int i = 0; i < count; ++i) {
    const QString a = items[i % half];
    const QString b = items[half + (i / half) % half];
    const QString result = items[(i * 7) % items.size()];
    QString json;
    if (i % 3 == 0) {
      json = QStringLiteral(
                 "{\"type\": \"minecraft:crafting_shaped\", \"pattern\": [\"AB\", \"BA\"], "
                 "\"key\": {\"A\": \"%1\", \"B\": \"%2\"}, \"result\": {\"id\": \"%3\"}}")
                 .arg(a, b, result);
    } else if (i % 3 == 1) {
      json = QStringLiteral(
                 "{\"type\": \"minecraft:crafting_shapeless\", \"ingredients\": [\"%1\", "
                 "\"%2\"], \"result\": {\"id\": \"%3\", \"count\": 2}}")
                 .arg(a, b, result);
    } else {
      json = QStringLiteral(
                 "{\"type\": \"minecraft:crafting_shaped\", \"pattern\": [\"A\", \"B\"], "
                 "\"key\": {\"A\": \"%1\", \"B\": [\"%2\"]}, \"result\": {\"id\": \"%3\"}}")
                 .arg(a, b, result);
    }
    files.push_back({QStringLiteral("data/bench/recipe/r%1.json").arg(i), json.toUtf8()});
  }
  return bench::WriteZip(path, files);
}

QString PackOf(int count) {
  static std::map<int, QString> made;
  if (auto found = made.find(count); found != made.end()) return found->second;
  QString path = bench::WorkDir() + QStringLiteral("/window_%1.zip").arg(count);
  if (!MakePack(count, path)) path.clear();
  made[count] = path;
  return path;
}

// An empty library with no history, so the next open changes everything.
void EmptyLibrary(AppState& app) {
  Datapack::State empty;
  empty.nameSpace = app.workspace.datapack.nameSpace();
  empty.title = app.workspace.datapack.title();
  app.workspace.datapack.Reset(std::move(empty));
  app.workspace.datapack.MarkSaved(QString());
  ForgetHistory(app);
}

// The window with the pack of `count` recipes open, its filter empty; null without the archive.
AppState* WithPack(benchmark::State& state, int count) {
  AppState* app = Program(state);
  if (!app) return nullptr;
  const QString pack = PackOf(count);
  if (pack.isEmpty()) {
    state.SkipWithError("could not make the pack");
    return nullptr;
  }
  app->widgets.recipeFilterField->clear();
  if (app->workspace.datapack.path() != pack ||
      app->workspace.datapack.recipes().entries.size() != static_cast<std::size_t>(count)) {
    EmptyLibrary(*app);
    LoadDatapackFrom(*app, pack);
    QApplication::processEvents();
  }
  return app;
}

void Recipes(benchmark::State& state) {
  state.counters["recipes"] = static_cast<double>(state.range(0));
}

// Opening a pack until its recipe list shows (loading on this thread, as tests do: the time
// is the same work the window waits for).
void BM_WindowOpen(benchmark::State& state) {
  AppState* app = WithPack(state, static_cast<int>(state.range(0)));
  if (!app) return;
  const QString pack = PackOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    EmptyLibrary(*app);
    QApplication::processEvents();
    state.ResumeTiming();
    LoadDatapackFrom(*app, pack);
    QApplication::processEvents();
  }
  if (app->widgets.recipeListGrid->items().size() < static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the list does not show the pack");
  }
  Recipes(state);
}
BENCHMARK(BM_WindowOpen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One keystroke in the recipe filter, typed as a user types: "7", "77", then two backspaces
// back to the whole list; the time is per keystroke.
void BM_RecipeFilterKeystroke(benchmark::State& state) {
  AppState* app = WithPack(state, static_cast<int>(state.range(0)));
  if (!app) return;
  QLineEdit* field = app->widgets.recipeFilterField;
  int step = 0;
  for (auto _ : state) {
    if (step++ % 4 < 2) {
      QTest::keyClick(field, Qt::Key_7);
    } else {
      QTest::keyClick(field, Qt::Key_Backspace);
    }
  }
  field->clear();
  Recipes(state);
}
BENCHMARK(BM_RecipeFilterKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The editor's recipe stored as a new library recipe ("New", its name answered at once).
void BM_StoreRecipe(benchmark::State& state) {
  AppState* app = WithPack(state, static_cast<int>(state.range(0)));
  if (!app) return;
  ShowRecipeInEditor(EditorOf(*app), app->workspace.datapack.recipes().entries[1].recipe);
  for (auto _ : state) NewRecipe(*app);
  Recipes(state);
}
BENCHMARK(BM_StoreRecipe)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Undo of a store, then its redo, in turn: each is one step applied to the document and the
// list.
void BM_UndoStep(benchmark::State& state) {
  AppState* app = WithPack(state, static_cast<int>(state.range(0)));
  if (!app) return;
  ShowRecipeInEditor(EditorOf(*app), app->workspace.datapack.recipes().entries[1].recipe);
  NewRecipe(*app);
  QUndoStack& undo = app->workspace.datapack.undoStack();
  int step = 0;
  for (auto _ : state) {
    if (step++ % 2 == 0) {
      undo.undo();
    } else {
      undo.redo();
    }
  }
  if (step % 2 == 1) undo.redo();
  Recipes(state);
}
BENCHMARK(BM_UndoStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// File > Save of the open pack, and tessaline-pack's writing of the same content.
void BM_WindowSave(benchmark::State& state) {
  AppState* app = WithPack(state, static_cast<int>(state.range(0)));
  if (!app) return;
  static_cast<BenchDialogs&>(*app->dialogs).savePath = bench::WorkDir() + "/window_saved.zip";
  // As the program runs it: the check of the saved pack goes beside the window, so the time
  // is what the window waits for; each check ends, untimed, before the next save.
  app->background.enabled = true;
  for (auto _ : state) {
    SaveDatapackCommand(*app);
    state.PauseTiming();
    while (!app->background.checks.empty()) {
      QApplication::processEvents();
      QThread::msleep(1);
    }
    state.ResumeTiming();
  }
  app->background.enabled = false;
  Recipes(state);
}
BENCHMARK(BM_WindowSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PackWriterSave(benchmark::State& state) {
  AppState* app = WithPack(state, static_cast<int>(state.range(0)));
  if (!app) return;
  const Catalogue* catalogue = &app->workspace.catalogue;
  const DatapackContent& content = app->workspace.datapack.state();
  SaveOptions options{MakeTagResolver(catalogue, content.itemTags),
                      [catalogue](const QString& id) { return catalogue->FirstRelease(id); }};
  options.leaveOutRefused = true;
  const QString out = bench::WorkDir() + "/writer_saved.zip";
  for (auto _ : state) {
    if (!SaveDatapack(out, content, options)) state.SkipWithError("could not save");
  }
  Recipes(state);
}
BENCHMARK(BM_PackWriterSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--make-pack=", 12) == 0) {
      const QString spec = QString::fromLocal8Bit(argv[i] + 12);
      return MakePack(spec.section(u':', 0, 0).toInt(), spec.section(u':', 1)) ? 0 : 1;
    }
  }
  QApplication application(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--open=", 7) == 0) {
      runningWindow = std::make_unique<AppState>();
      InstallEditor(*runningWindow);
      InstallCommands(*runningWindow);
      if (!StartUp(*runningWindow, bench::DefaultArchivePath())) return 1;
      runningWindow->dialogs = std::make_unique<BenchDialogs>();
      ShowMainWindow(*runningWindow);
      QApplication::processEvents();
      LoadDatapackFrom(*runningWindow, QString::fromLocal8Bit(argv[i] + 7));
      QApplication::processEvents();
      const bool shown = runningWindow->widgets.recipeListGrid->items().size() > 3;
      runningWindow.reset();
      return shown ? 0 : 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  runningWindow.reset();  // the window goes before the application object
  return 0;
}
