// The tag panel (Edit > Tags…): a tag made of items selected in the browser, used in a cell and
// saved for an old and a new game; renamed, edited, deleted with a warning, each step undone.
#include "app/tag_panel.h"
#include "app/app_state.h"
#include "archive/resource_archive.h"
#include "commands_fixture.h"
#include "format/version_table.h"
#include "json/json_value.h"
#include "library/datapack_load.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace cmdtest;
using Kind = ScriptedDialogs::Question::Kind;

namespace {

// Reads one entry of a zip into bytes. An archive that won't open and an absent entry both give an
// empty QByteArray, which the tests use to check that a file is missing.
QByteArray EntryOf(const QString& zip, const QString& name) {
  ResourceArchive archive;
  if (!archive.OpenResourceArchive(zip)) return {};
  const std::optional<EntryBytes> bytes = archive.ReadEntry(name);
  return bytes ? QByteArray(bytes->data, static_cast<qsizetype>(bytes->size)) : QByteArray();
}

// Flattens JSON into strings. A string gives itself. In an array, string elements are kept as they
// are, and each object element adds "item=…", "tag=…" and "id=…" for those members that are
// strings, in that order. Anything else adds nothing. Example: ["a", {"tag": "x:y"}] gives ["a",
// "tag=x:y"].
QStringList Strings(const JsonValue& value) {
  QStringList out;
  if (value.isString()) out << value.asString();
  if (!value.isArray()) return out;
  for (const JsonValue& element : value.asArray()) {
    if (element.isString()) out << element.asString();
    if (element.isObject()) {
      for (const char* member : {"item", "tag", "id"}) {
        if (const JsonValue* v = element.asObject().find(member); v && v->isString()) {
          out << QString(member) + "=" + v->asString();
        }
      }
    }
  }
  return out;
}

// The key of a shaped recipe file: each letter's value as strings ("#ns:t", "tag=ns:t").
std::map<QString, QStringList> KeyOf(const QByteArray& recipe) {
  std::map<QString, QStringList> key;
  const std::optional<JsonValue> doc = ParseJson(recipe);
  if (!doc || !doc->isObject()) return key;
  const JsonValue* k = doc->asObject().find("key");
  if (k == nullptr || !k->isObject()) return key;
  for (const JsonMember& member : k->asObject().members()) {
    // A value that isn't already an array is wrapped in a one-element array, because Strings reads
    // an object only as an array element. So {"tag": "ns:t"} becomes "tag=ns:t".
    JsonValue list = JsonValue::MakeArray();
    list.asArray().push_back(*member.value);
    key[member.name] = Strings(member.value->isArray() ? *member.value : list);
  }
  return key;
}

// A tag file's "values" flattened the same way; bad JSON or no "values" member gives an empty
// list.
QStringList ValuesOf(const QByteArray& tagFile) {
  const std::optional<JsonValue> doc = ParseJson(tagFile);
  if (!doc || !doc->isObject()) return {};
  const JsonValue* values = doc->asObject().find("values");
  return values ? Strings(*values) : QStringList();
}

// Shows every item with the search cleared, finds each id's row by the Item behind it, then clicks
// the first row plainly and each later one with Ctrl, so the rows add up to one selection.
void SelectInBrowser(AppState& s, const QStringList& ids) {
  ChooseCategory(s, "all");
  QTest::mouseClick(s.widgets.clearSearchButton, Qt::LeftButton);
  IconGrid& grid = *s.widgets.itemBrowserGrid;
  bool first = true;
  for (const QString& id : ids) {
    int row = -1;
    for (int i = 0; i < static_cast<int>(grid.items().size()); ++i) {
      if (reinterpret_cast<Item*>(grid.items()[i].userData)->id == id) row = i;
    }
    ASSERT_GE(row, 0) << id.toStdString();
    if (first) {
      ClickRow(grid, row);
    } else {
      ClickRowHolding(grid, row, Qt::ControlModifier);
    }
    first = false;
  }
}

// Texts as the list shows them, e.g. "#minecraft:planks  (game)": the id, two spaces, and where
// the tag comes from.
QStringList PanelTags(const AppState& s) {
  QStringList texts;
  const QListWidget& list = *s.widgets.tagPanel.tagList;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

QStringList PanelMembers(const AppState& s) {
  QStringList texts;
  const QListWidget& list = *s.widgets.tagPanel.memberList;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

TEST(TagPanel, ATagOfThreeSelectedItemsIsUsedInACellAndSavedForAnOldAndANewGame) {
  CommandsApp app;
  AppState& s = app.state;
  // The new tag takes this namespace, so the name "gems" given below yields "#gemstuff:gems".
  s.widgets.namespaceField->setText("gemstuff");
  s.widgets.actions.tags->trigger();
  TagPanelWidgets& panel = s.widgets.tagPanel;
  ASSERT_NE(panel.dialog, nullptr);
  EXPECT_TRUE(panel.dialog->isVisible());
  EXPECT_TRUE(PanelTags(s).contains("#minecraft:planks  (game)"));

  SelectInBrowser(s, {"minecraft:stone", "minecraft:diamond", "minecraft:gold_ingot"});
  app.dialogs->textInputAnswers = {"gems"};
  QTest::mouseClick(panel.newFromSelection, Qt::LeftButton);
  EXPECT_EQ(s.workspace.datapack.state().itemTags.size(), 1u);
  EXPECT_EQ(panel.tagList->currentItem()->text(), "#gemstuff:gems  (pack)");
  // Selected as stone, diamond, gold ingot; the members follow the browser's order, not the order
  // of the clicks.
  EXPECT_EQ(PanelMembers(s),
            QStringList({"minecraft:diamond", "minecraft:gold_ingot", "minecraft:stone"}));
  EXPECT_EQ(s.widgets.actions.undo->text(), "Undo New tag #gemstuff:gems");

  // The tag is in the browser's tag list like the game's, and goes into cells: alone in one,
  // with a stick in another.
  ChooseCategory(s, "#Tags");
  ASSERT_NE(RowOf(*s.widgets.itemBrowserGrid, "#gemstuff:gems"), -1);
  PickBrowserItem(s, "#gemstuff:gems");
  // The tag alone fills cells (0,0) and (1,0). The stick is then added beside it in (1,0) and
  // stands alone in (1,1).
  ClickCell(s, 0, 0);
  ClickCell(s, 1, 0);
  ChooseCategory(s, "all");
  PickBrowserItem(s, "minecraft:stick");
  ClickCell(s, 1, 0, /*plus=*/true);
  ClickCell(s, 1, 1);
  PickBrowserItem(s, "minecraft:diamond_pickaxe");
  QTest::mouseClick(s.widgets.resultCanvas, Qt::LeftButton, {}, QPoint(30, 30));
  // A right-click on the recipe list's empty space opens a menu; the scripted answers pick the
  // new-recipe entry and name it.
  app.dialogs->popupMenuAnswers = {kNewRecipeItem};
  app.dialogs->textInputAnswers = {"gem_tool.json"};
  RightClickEmptySpace(*s.widgets.recipeListGrid);
  ASSERT_EQ(LibraryNames(s), QStringList({"gem_tool.json"}));

  const FormatRow* old = RowOfRelease("1.20.4");
  const FormatRow* newest = RowOfRelease("26.3");
  ASSERT_NE(old, nullptr);
  ASSERT_NE(newest, nullptr);
  const QString oldZip = app.path("old.zip");
  const QString newZip = app.path("new.zip");
  // The two saves differ only in the game version chosen, each going to its own zip.
  ChooseGameVersion(s, old->key);
  app.dialogs->saveFileAnswers = {oldZip};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  ChooseGameVersion(s, newest->key);
  app.dialogs->saveFileAnswers = {newZip};
  ChooseFileMenuItem(s, kSaveDatapackItem);

  // In the browser's order.
  const QStringList members{"minecraft:diamond", "minecraft:gold_ingot", "minecraft:stone"};
  // The tag in each version's folder, and only there.
  EXPECT_EQ(ValuesOf(EntryOf(oldZip, "data/gemstuff/tags/items/gems.json")), members);
  // Empty bytes mean the entry is absent, so the tag file exists only under the folder name
  // matching the version.
  EXPECT_TRUE(EntryOf(oldZip, "data/gemstuff/tags/item/gems.json").isEmpty());
  EXPECT_EQ(ValuesOf(EntryOf(newZip, "data/gemstuff/tags/item/gems.json")), members);
  EXPECT_TRUE(EntryOf(newZip, "data/gemstuff/tags/items/gems.json").isEmpty());

  // 1.20.4 names the tag as an object, beside the stick; 26.3 names it "#…" alone and lists
  // its items where a stick stands beside it, since a list there holds items only.
  std::map<QString, QStringList> oldKey =
      KeyOf(EntryOf(oldZip, "data/gemstuff/recipes/gem_tool.json"));
  std::map<QString, QStringList> newKey =
      KeyOf(EntryOf(newZip, "data/gemstuff/recipe/gem_tool.json"));
  // Which letter holds which cell is not fixed, so only the value lists are compared, each looked
  // up with contains.
  QList<QStringList> oldValues, newValues;
  for (const auto& [letter, v] : oldKey) oldValues << v;
  for (const auto& [letter, v] : newKey) newValues << v;
  EXPECT_TRUE(oldValues.contains(QStringList({"tag=gemstuff:gems"}))) << oldValues.size();
  EXPECT_TRUE(oldValues.contains(QStringList({"tag=gemstuff:gems", "item=minecraft:stick"})));
  EXPECT_TRUE(newValues.contains(QStringList({"#gemstuff:gems"})));
  EXPECT_TRUE(newValues.contains(QStringList(
      {"minecraft:diamond", "minecraft:gold_ingot", "minecraft:stone", "minecraft:stick"})))
      << [&] {
           // Failure message only: each letter's values joined by commas, the letters separated by
           // '|'.
           QStringList all;
           for (const QStringList& v : newValues) all << v.join(u',');
           return all.join(u'|').toStdString();
         }();

  // What the panel shows came from the document: undoing everything takes the tag away.
  while (s.workspace.datapack.undoStack().canUndo()) s.widgets.actions.undo->trigger();
  EXPECT_TRUE(LibraryNames(s).isEmpty());
  EXPECT_TRUE(s.workspace.datapack.state().itemTags.empty());
  EXPECT_FALSE(PanelTags(s).contains("#gemstuff:gems  (pack)"));
  EXPECT_EQ(s.workspace.catalogue.FindItem("#gemstuff:gems"), nullptr);
}

TEST(TagPanel, ShiftSelectsARangeAndNothingSelectedIsTold) {
  CommandsApp app;
  AppState& s = app.state;
  s.widgets.actions.tags->trigger();
  QTest::mouseClick(s.widgets.tagPanel.newFromSelection, Qt::LeftButton);
  // Without a selection, the button only shows a message and makes no tag.
  ASSERT_FALSE(app.dialogs->askedOf(Kind::MessageBox).empty());
  EXPECT_TRUE(s.workspace.datapack.state().itemTags.empty());

  ChooseCategory(s, "all");
  QTest::mouseClick(s.widgets.clearSearchButton, Qt::LeftButton);
  IconGrid& grid = *s.widgets.itemBrowserGrid;
  ClickRow(grid, 1);
  // Shift extends from the last plain click, so rows 1 to 3 become selected; Ctrl then toggles row
  // 2 alone.
  ClickRowHolding(grid, 3, Qt::ShiftModifier);
  EXPECT_EQ(grid.GridSelectedIndices(), std::vector<int>({1, 2, 3}));
  ClickRowHolding(grid, 2, Qt::ControlModifier);  // out again
  EXPECT_EQ(grid.GridSelectedIndices(), std::vector<int>({1, 3}));
  // A full id typed with its own namespace is taken as given, and the namespace field is not
  // applied.
  app.dialogs->textInputAnswers = {"#other:pair"};
  QTest::mouseClick(s.widgets.tagPanel.newFromSelection, Qt::LeftButton);
  ASSERT_EQ(s.workspace.datapack.state().itemTags.size(), 1u);
  EXPECT_EQ(s.workspace.datapack.state().itemTags[0].id, "#other:pair");
  EXPECT_EQ(s.workspace.datapack.state().itemTags[0].values.size(), 2);
  // A plain click selects one row again.
  ClickRow(grid, 0);
  EXPECT_EQ(grid.GridSelectedIndices(), std::vector<int>({0}));
}

TEST(TagPanel, RenameEditReplaceAndDeleteOfALoadedTagKeepWhatTheWindowDoesNotShow) {
  CommandsApp app;
  AppState& s = app.state;
  const QString zip = app.path("pack.zip");
  // The tag file carries an optional object entry and an extra "comment" member. The recipe names
  // the tag in the object form.
  ASSERT_TRUE(fixtures::WriteZipFile(
      zip, {{"pack.mcmeta", R"({"pack": {"description": "Gems", "pack_format": 15}})"},
            {"data/mypack/tags/items/gems.json",
             R"({"values": ["minecraft:diamond", {"id": "othermod:ruby", "required": false}],
            "comment": "by hand"})"},
            {"data/mypack/recipes/gem_block.json",
             R"({"type": "minecraft:crafting_shaped", "pattern": ["GG"],
            "key": {"G": {"tag": "mypack:gems"}}, "result": {"item": "minecraft:stone"}})"}}));
  app.dialogs->openFileAnswers = {zip};
  ChooseFileMenuItem(s, kLoadDatapackItem);
  s.widgets.actions.tags->trigger();
  SelectPanelTag(s, "#mypack:gems");
  EXPECT_EQ(PanelMembers(s), QStringList({"minecraft:diamond", "othermod:ruby"}));

  // Renamed: the recipe follows.
  app.dialogs->textInputAnswers = {"jewels"};
  QTest::mouseClick(s.widgets.tagPanel.rename, Qt::LeftButton);
  // The row's user data holds the tag id, while its text carries the source suffix.
  EXPECT_EQ(s.widgets.tagPanel.tagList->currentItem()->data(Qt::UserRole).toString(),
            "#mypack:jewels");
  // Renaming also rewrites the recipe's key that named the old id.
  EXPECT_EQ(s.workspace.datapack.recipes().entries[0].recipe.key[0].items,
            QStringList({"#mypack:jewels"}));

  // Items added from the browser, one removed, the tag set to replace.
  SelectInBrowser(s, {"minecraft:apple"});
  QTest::mouseClick(s.widgets.tagPanel.addItems, Qt::LeftButton);
  s.widgets.tagPanel.memberList->item(0)->setSelected(true);  // the diamond
  QTest::mouseClick(s.widgets.tagPanel.removeMembers, Qt::LeftButton);
  s.widgets.tagPanel.replaceBox->click();
  EXPECT_EQ(PanelMembers(s), QStringList({"othermod:ruby", "minecraft:apple"}));

  const QString out = app.path("out.zip");
  app.dialogs->saveFileAnswers = {out};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  // After the rename, nothing is left under the old file name.
  EXPECT_TRUE(EntryOf(out, "data/mypack/tags/items/gems.json").isEmpty());
  const std::optional<JsonValue> saved =
      ParseJson(EntryOf(out, "data/mypack/tags/items/jewels.json"));
  ASSERT_TRUE(saved && saved->isObject());
  const JsonObject& tag = saved->asObject();
  // The hand-written member the window never shows survives the rename and the edits.
  ASSERT_NE(tag.find("comment"), nullptr);
  EXPECT_EQ(tag.find("comment")->asString(), "by hand");
  ASSERT_NE(tag.find("replace"), nullptr);
  EXPECT_TRUE(tag.find("replace")->asBool());
  const JsonArray& values = tag.find("values")->asArray();
  ASSERT_EQ(values.size(), 2u);
  // The optional ruby entry is written back as an object with "required": false; the added apple
  // is a plain string.
  ASSERT_TRUE(values[0].isObject());  // the optional entry stays optional
  EXPECT_FALSE(values[0].asObject().find("required")->asBool());
  EXPECT_EQ(values[1].asString(), "minecraft:apple");

  // Deleting asks first, naming the recipe that uses it; No keeps it.
  QTest::mouseClick(s.widgets.tagPanel.remove, Qt::LeftButton);
  // The question names the recipe using the tag, and without a yes answer the tag stays.
  ASSERT_EQ(app.dialogs->askedOf(Kind::Confirm).size(), 1u);
  EXPECT_TRUE(app.dialogs->askedOf(Kind::Confirm)[0].text.contains("mypack:gem_block.json"));
  EXPECT_EQ(s.workspace.datapack.state().itemTags.size(), 1u);
  app.dialogs->confirmAnswers = {true};
  QTest::mouseClick(s.widgets.tagPanel.remove, Qt::LeftButton);
  // A yes removes the tag from the pack and from the catalogue.
  EXPECT_TRUE(s.workspace.datapack.state().itemTags.empty());
  EXPECT_EQ(s.workspace.catalogue.FindItem("#mypack:jewels"), nullptr);

  // Undo, step by step, back to the loaded file.
  for (int i = 0; i < 5; ++i) s.widgets.actions.undo->trigger();
  ASSERT_EQ(s.workspace.datapack.state().itemTags.size(), 1u);
  EXPECT_EQ(s.workspace.datapack.state().itemTags[0].id, "#mypack:gems");
  // The restored tag counts as loaded from the file, not as made in the pack, and its original
  // file is back among the kept entries.
  EXPECT_FALSE(s.workspace.datapack.state().itemTags[0].own);
  bool fileBack = false;
  for (const KeptEntry& entry : s.workspace.datapack.state().keptEntries) {
    fileBack = fileBack || entry.path == "data/mypack/tags/items/gems.json";
  }
  EXPECT_TRUE(fileBack);
}

}  // namespace
