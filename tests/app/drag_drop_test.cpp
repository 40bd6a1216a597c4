// Dragging: an item from the browser onto a slot means what a click there means; a datapack or
// recipe file dropped onto the window is loaded or imported.
#include "app/app_state.h"
#include "commands_fixture.h"
#include "editor/item_drag.h"
#include "support/fixtures.h"
#include "widgets/slot_canvas.h"

#include <QApplication>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace cmdtest;

namespace {

// Drops `data` at `at` on `target` as a drag from elsewhere would, with `modifiers` held.
void Drop(QWidget* target, QPoint at, QMimeData* data, Qt::KeyboardModifiers modifiers = {}) {
  std::unique_ptr<QMimeData> owned(data);
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, modifiers);
  QApplication::sendEvent(target, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, modifiers);
  QApplication::sendEvent(target, &drop);
}

const QPoint kCentreOfCellFive(140, 140);  // cell (1, 1), clear of its "＋" square

TEST(DragAndDrop, AnItemDroppedOnSlotFiveEqualsAClickThere) {
  CommandsApp clicked;
  PickBrowserItem(clicked.state, "minecraft:stone");
  ClickCell(clicked.state, 1, 1);

  CommandsApp dragged;
  AppState& s = dragged.state;
  Item* stone = FindItem(s, "minecraft:stone");
  Drop(s.widgets.craftingGridCanvas, kCentreOfCellFive, MakeItemDragData(*stone));
  EXPECT_EQ(Snapshot(s), Snapshot(clicked.state));
  EXPECT_EQ(s.draft.cells[1][1], GridCellList({stone}));
  EXPECT_EQ(s.widgets.actions.undo->text(), "Undo Fill slot");

  // Shift adds an alternative, as the "＋" square does.
  Item* diamond = FindItem(s, "minecraft:diamond");
  Drop(s.widgets.craftingGridCanvas, kCentreOfCellFive, MakeItemDragData(*diamond),
       Qt::ShiftModifier);
  EXPECT_EQ(s.draft.cells[1][1], GridCellList({stone, diamond}));

  // The result slot takes an item, never a tag; the trigger slot takes either.
  Drop(s.widgets.resultCanvas, {50, 50}, MakeItemDragData(*stone));
  EXPECT_EQ(s.draft.result, stone);
  Item* planks = FindItem(s, "#minecraft:planks");
  Drop(s.widgets.resultCanvas, {50, 50}, MakeItemDragData(*planks));
  EXPECT_EQ(s.draft.result, stone);
  Drop(s.widgets.triggerCanvas, {50, 50}, MakeItemDragData(*planks));
  EXPECT_EQ(s.draft.trigger, planks);
}

TEST(DragAndDrop, OtherDragsAreRefusedBySlots) {
  CommandsApp app;
  auto* text = new QMimeData;
  text->setText("minecraft:stone");
  std::unique_ptr<QMimeData> owned(text);
  QDragEnterEvent enter(kCentreOfCellFive, Qt::CopyAction, text, Qt::LeftButton, {});
  QApplication::sendEvent(app.state.widgets.craftingGridCanvas, &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST(DragAndDrop, ADatapackDroppedOnTheWindowIsLoaded) {
  CommandsApp app;
  AppState& s = app.state;
  const QString zip = app.path("dropped.zip");
  ASSERT_TRUE(fixtures::WriteZipFile(
      zip, {{"data/drop/recipes/bricks.json",
             R"({"type": "crafting_shapeless", "ingredients": [{"item": "minecraft:stone"}],
                 "result": {"item": "minecraft:stone_bricks"}})"}}));
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(zip)});
  Drop(s.widgets.mainWindow.get(), {10, 10}, data);
  EXPECT_EQ(LibraryNames(s), QStringList({"drop:bricks.json"}));
  EXPECT_EQ(s.workspace.datapack.path(), zip);
}

}  // namespace
