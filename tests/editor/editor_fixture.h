// The started program with the editor installed, over a small catalogue made in memory:
// a few items with solid-colour icons, one without an icon, a tag with two members and an
// empty tag. Helpers select browser rows and click the real canvases.
#pragma once

#include "app/app_state.h"
#include "app/editor_install.h"
#include "app/startup.h"
#include "gui_support/library_edits.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace editor_test {

// Icons are 16 by 16 and of one colour each, so a pixel tells which one is drawn.
inline QImage SolidIcon(QRgb colour) {
  QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
  icon.fill(colour);
  return icon;
}

inline const QRgb kStoneColour = qRgb(200, 0, 0);
inline const QRgb kGraniteColour = qRgb(0, 160, 0);
inline const QRgb kOakColour = qRgb(0, 0, 200);
inline const QRgb kBirchColour = qRgb(200, 200, 0);

struct TestItems {
  Item* stone = nullptr;
  Item* granite = nullptr;
  Item* dirt = nullptr;  // no icon
  Item* oakLog = nullptr;
  Item* birchLog = nullptr;
  Item* planks = nullptr;
  ItemTag* logs = nullptr;
  ItemTag* empty = nullptr;
};

inline TestItems FillCatalogue(Catalogue& catalogue) {
  TestItems t;
  auto add = [&catalogue](const char* id, const char* name, QRgb colour, bool withIcon = true) {
    Item* item = catalogue.AddItem(id);
    item->name = name;
    if (withIcon) item->icon = SolidIcon(colour);
    return item;
  };
  t.stone = add("minecraft:stone", "Stone", kStoneColour);
  t.granite = add("minecraft:granite", "Granite", kGraniteColour);
  t.dirt = add("minecraft:dirt", "Dirt", 0, false);
  t.oakLog = add("minecraft:oak_log", "Oak Log", kOakColour);
  t.birchLog = add("minecraft:birch_log", "Birch Log", kBirchColour);
  t.planks = add("minecraft:oak_planks", "Oak Planks", kOakColour);
  t.logs = catalogue.AddTag("#minecraft:logs");
  t.logs->members = {t.oakLog, t.birchLog};
  t.empty = catalogue.AddTag("#minecraft:empty");
  catalogue.categories["#Tags"] = {t.logs, t.empty};
  catalogue.categories["all"] = {t.stone, t.granite, t.dirt, t.oakLog, t.birchLog, t.planks};
  return t;
}

// No resource archive: the catalogue is the one made above.
inline QString MissingArchive() {
  return QDir::temp().filePath("no-such-dir/minecraft_vanilla.zip");
}

struct EditorApp {
  EditorApp() {
    items = FillCatalogue(state.workspace.catalogue);
    // The tags go into the browser's list too, so they can be selected and placed.
    state.workspace.catalogue.categories["all"].push_back(items.logs);
    state.workspace.catalogue.categories["all"].push_back(items.empty);
    InstallEditor(state);
    started = StartUp(state, MissingArchive());
    if (started) ShowMainWindow(state);
  }
  int L() const { return state.look.LineHeight; }
  GridCellList& cell(int c, int r) { return state.draft.cells[c][r]; }

  // Clicks the browser row that holds `item`.
  void Select(const Item* item) {
    IconGrid& grid = *state.widgets.itemBrowserGrid;
    for (int i = 0; i < static_cast<int>(grid.items().size()); ++i) {
      if (grid.items()[i].userData == reinterpret_cast<quintptr>(item)) {
        const int y = 2 + (i - grid.topRow()) * grid.rowHeight() + grid.rowHeight() / 2;
        QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(20, y));
        ASSERT_EQ(grid.GridSelectedIndex(), i);
        return;
      }
    }
    FAIL() << "not in the browser: " << item->id.toStdString();
  }
  void LeftClick(SlotCanvas* canvas, QPoint at = {50, 50}) {
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
  }
  void RightClick(SlotCanvas* canvas, QPoint at = {50, 50}) {
    QTest::mouseClick(canvas, Qt::RightButton, {}, at);
  }
  // Cell (c, r) of the grid, away from its plus button.
  static QPoint CellCentre(int c, int r) { return {100 * c + 50, 100 * r + 50}; }
  QPoint PlusOf(int c, int r) const { return {100 * c + 99, 100 * r + 99}; }

  AppState state;
  TestItems items;
  bool started = false;
};

}  // namespace editor_test
