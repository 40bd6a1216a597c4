// The paths a user waits on while working in the window, measured on the whole program built
// offscreen: the item browser refresh run on every keystroke, one tick's redraw of the three
// slot canvases, and choosing an item language from the menu. The window is built once with
// the default archive's items and a generated 40-language "language.json".
#include "bench_support.h"

#include "app/app_state.h"
#include "app/commands.h"
#include "app/editor_install.h"
#include "app/language_selection.h"
#include "app/startup.h"
#include "editor/item_browser.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<AppState> program;

// The running program, started on first use; null without the archive.
AppState* Program(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return nullptr;
  if (!program) {
    program = std::make_unique<AppState>();
    // As main() does: the editor and the commands plug their handlers in before start-up.
    InstallEditor(*program);
    InstallCommands(*program);
    if (!StartUp(*program, bench::FortyLanguageArchive())) {
      state.SkipWithError("the window could not be built");
      program.reset();
      return nullptr;
    }
    ShowMainWindow(*program);
    QApplication::processEvents();
  }
  return program.get();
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  program.reset();  // the window goes before the application object
  return 0;
}
