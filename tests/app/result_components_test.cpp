// A result's item data through the real window: real recipe files whose result carries
// components are imported, edited elsewhere, stored, opened again and exported; the item data
// comes out the same in meaning, and undo keeps it.
#include "app/commands.h"
#include "archive/resource_archive.h"
#include "commands_fixture.h"
#include "editor/editor_state.h"
#include "editor/item_components_dialog.h"
#include "editor/slot_drawing.h"
#include "format/item_components.h"
#include "library/datapack_load.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

// The "components" of a recipe file's result; nullopt when it has none.
std::optional<JsonValue> ResultComponents(const QByteArray& bytes) {
  // Gives nullopt when the bytes are not a JSON object, when "result" is missing or not an object,
  // or when the result has no "components"; a components value of any JSON type is returned as it
  // stands.
  const std::optional<JsonValue> document = ParseJson(bytes);
  if (!document || !document->isObject()) return std::nullopt;
  const JsonValue* result = document->asObject().find(QStringLiteral("result"));
  if (result == nullptr || !result->isObject()) return std::nullopt;
  const JsonValue* components = result->asObject().find(QStringLiteral("components"));
  if (components == nullptr) return std::nullopt;
  return *components;
}

// The file names are taken in name order and kept only when their result carries components;
// TESSALINE_REAL_PACKS is joined to the literal at compile time.
QStringList RealRecipeFilesWithComponents() {
  const QDir dir(QStringLiteral(TESSALINE_REAL_PACKS "/recipes"));
  QStringList files;
  for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    if (ResultComponents(fixtures::ReadFile(dir.filePath(name)))) files << dir.filePath(name);
  }
  return files;
}

TEST(ResultComponents, RealFilesKeepTheirItemDataThroughEditStoreAndExport) {
  // The shared files are optional, so their absence skips the test instead of failing it.
  if (!QDir(QStringLiteral(TESSALINE_REAL_PACKS "/recipes")).exists()) {
    GTEST_SKIP() << "the shared real recipe files are not here";
  }
  const QStringList files = RealRecipeFilesWithComponents();
  ASSERT_GE(files.size(), 2) << "the shared real recipe files hold too few with item data";
  CommandsApp app;
  AppState& s = app.state;
  int number = 0;
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    // The reference item data is read from the file on disk before import, so every later
    // comparison measures against the source rather than against the editor.
    const ItemComponents original = ReadItemComponents(*ResultComponents(fixtures::ReadFile(file)));
    // Resetting the editor before each import keeps the previous file's draft from mixing into
    // this one.
    ResetEditor(EditorOf(s));
    app.dialogs->openFileAnswers = {file};
    ChooseFileMenuItem(s, kImportRecipeItem);
    ASSERT_EQ(StatusText(s), "Recipe imported.");
    ASSERT_FALSE(s.draft.resultComponents.empty());

    // Another part of the recipe changes: a cell of the grid, the first slot of the others.
    const EditorSnapshot before = Snapshot(s);
    PickBrowserItem(s, "minecraft:diamond");
    const GridCellList& first = s.draft.cells[0][0];
    // A tag in the first cell rules out placing the picked diamond there, so this decides which
    // branch below makes the change.
    const bool tagInFirst =
        std::any_of(first.begin(), first.end(), [](const Item* item) { return item->isTag; });
    // Grid kinds get the diamond at cell (2,2), kinds with more than one named slot get it in slot
    // 0, other kinds in cell (0,0); with a tag first, typing into the group field is the change.
    if (s.draft.UsesGrid()) {
      ClickCell(s, 2, 2);
    } else if (!tagInFirst && s.draft.Kind().slotMembers.size() > 1) {
      const QRect slot = NamedSlotRect(static_cast<int>(s.draft.Kind().slotMembers.size()), 0);
      QTest::mouseClick(s.widgets.craftingGridCanvas, Qt::LeftButton, {}, slot.center());
    } else if (!tagInFirst) {
      ClickCell(s, 0, 0);
    } else {
      // A tag among other alternatives cannot be written without its items, which this
      // small catalogue does not know: the group changes instead.
      QTest::keyClicks(s.widgets.groupField, "edited");
    }
    // The change must show in the snapshot, or the undo and redo checks that follow would prove
    // nothing.
    ASSERT_NE(Snapshot(s), before);
    // Undoing the cell leaves the item data as it was; so does redoing it.
    s.workspace.datapack.undoStack().undo();
    EXPECT_EQ(Snapshot(s), before);
    EXPECT_TRUE(s.draft.resultComponents == original);
    s.workspace.datapack.undoStack().redo();
    ASSERT_NE(Snapshot(s), before);

    // The counter gives each file its own stored name, stored_1.json, stored_2.json and so on.
    const QString name = QStringLiteral("stored_%1.json").arg(++number);
    app.dialogs->popupMenuAnswers = {kNewRecipeItem};
    app.dialogs->textInputAnswers = {name};
    RightClickEmptySpace(*s.widgets.recipeListGrid);
    ASSERT_TRUE(LibraryNames(s).contains(name)) << StatusText(s).toStdString();

    // Resetting before opening means the export reflects what was stored in the library, not what
    // remained in the editor.
    ResetEditor(EditorOf(s));
    app.dialogs->popupMenuAnswers = {kOpenRecipeItem};
    ClickRow(*s.widgets.recipeListGrid, RowOf(*s.widgets.recipeListGrid, name), Qt::RightButton);
    const QString exported = app.path(name);
    app.dialogs->saveFileAnswers = {exported};
    ChooseFileMenuItem(s, kExportRecipeItem);
    // The message boxes are fetched only to explain a failed export in the assertion message.
    const auto messages = app.dialogs->askedOf(ScriptedDialogs::Question::Kind::MessageBox);
    ASSERT_EQ(StatusText(s), "Recipe exported.")
        << (messages.empty() ? std::string() : messages.back().text.toStdString());
    const std::optional<JsonValue> written = ResultComponents(fixtures::ReadFile(exported));
    ASSERT_TRUE(written);
    // Both sides are parsed with ReadItemComponents, so key order and spacing in the written file
    // do not matter, only the meaning.
    EXPECT_TRUE(ReadItemComponents(*written) == original)
        << fixtures::ReadFile(exported).toStdString();
    // The list stays short enough to right-click below it.
    app.dialogs->popupMenuAnswers = {kDeleteRecipeItem};
    ClickRow(*s.widgets.recipeListGrid, RowOf(*s.widgets.recipeListGrid, name), Qt::RightButton);
    ASSERT_FALSE(LibraryNames(s).contains(name));
  }
}

// What a user does in the form: a gold bold name with quotes, a lore line, Sharpness V,
// unbreakable.
const QString kName = QStringLiteral("Blade of \"Dawn\"");
// Used as the scripted answer to the item data dialog: it drives the real form and returns what
// the dialog yields, or nullopt when the enchantment row lacks its combo box or spin box.
std::optional<ItemComponents> FillTheForm(const ItemComponents& shown, const QStringList& offered) {
  ItemComponentsDialog dialog(shown, offered);
  QTest::keyClicks(dialog.customName.text, kName);
  dialog.customName.color->setCurrentIndex(dialog.customName.color->findData("gold"));
  dialog.customName.bold->click();
  QTest::keyClicks(dialog.loreEdit, "Forged at first light");
  dialog.addEnchantmentButton->click();
  // Adding an enchantment is expected to create row 0 with the id choice in column 0 and the level
  // in column 1.
  auto* ids = qobject_cast<QComboBox*>(dialog.enchantmentTable->cellWidget(0, 0));
  auto* level = qobject_cast<QSpinBox*>(dialog.enchantmentTable->cellWidget(0, 1));
  EXPECT_TRUE(ids != nullptr && level != nullptr);
  if (ids == nullptr || level == nullptr) return std::nullopt;
  ids->setCurrentIndex(ids->findText("minecraft:sharpness"));
  level->setValue(5);
  dialog.unbreakableCheck->click();
  // Raw JSON that is not JSON keeps the form from being taken.
  dialog.otherEdit->setPlainText("{\"minecraft:custom_data\": ");
  EXPECT_FALSE(dialog.okButton->isEnabled());
  EXPECT_FALSE(dialog.components().has_value());
  dialog.otherEdit->setPlainText("{\"minecraft:custom_data\": {\"blade\": 1}}");
  EXPECT_TRUE(dialog.okButton->isEnabled());
  return dialog.components();
}

// The saved pack's one recipe file's result components.
JsonValue SavedComponents(const QString& zip) {
  // Returns a null JsonValue when the pack fails to load or holds other than exactly one recipe,
  // and records the reason through the expectations.
  ResourceArchive archive;
  const Result<DatapackContent> saved = LoadDatapack(archive, zip);
  EXPECT_TRUE(saved.ok()) << saved.error().toStdString();
  if (!saved || saved->loadedRecipes.size() != 1) return JsonValue();
  const std::optional<JsonValue> components = ResultComponents(saved->loadedRecipes[0].bytes);
  EXPECT_TRUE(components.has_value()) << saved->loadedRecipes[0].bytes.toStdString();
  return components ? *components : JsonValue();
}

TEST(ResultComponents, TheFormPutsNameLoreEnchantmentAndUnbreakableOnTheResultPerVersion) {
  CommandsApp app;
  AppState& s = app.state;
  PutValidRecipe(s);
  s.draft.result = FindItem(s, "minecraft:diamond_pickaxe");
  app.dialogs->itemDataAnswers = {FillTheForm};
  // A double click on the result slot opens the item data dialog, which the scripted answer fills
  // through FillTheForm.
  QTest::mouseDClick(s.widgets.resultCanvas, Qt::LeftButton, {}, QPoint(50, 50));
  ASSERT_EQ(app.dialogs->askedOf(ScriptedDialogs::Question::Kind::ItemData).size(), 1u);
  const ItemComponents& data = s.draft.resultComponents;
  ASSERT_TRUE(data.customName.has_value());
  EXPECT_EQ(PlainTextOf(*data.customName), kName);
  EXPECT_TRUE(data.unbreakable);
  EXPECT_EQ(s.widgets.actions.undo->text(), "Undo Result item data");

  // Shown: the glint over the slot, the name in its colour, the enchantment and the lore.
  const QImage glinting = s.widgets.resultCanvas->grab().toImage();  // painted as shown
  const QString tip = s.widgets.resultCanvas->toolTip();
  EXPECT_TRUE(tip.contains("#FFAA00")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("Sharpness V")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("Forged at first light")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("Unbreakable")) << tip.toStdString();
  const ItemComponents kept = data;
  // The draft is changed directly, not through the undo stack, only to grab a plain image for
  // comparison, and is restored from the copy afterwards.
  s.draft.resultComponents.enchantments.reset();
  const QImage plain = s.widgets.resultCanvas->grab().toImage();
  EXPECT_NE(glinting.pixel(10, 10), plain.pixel(10, 10));
  s.draft.resultComponents = kept;

  app.dialogs->popupMenuAnswers = {kNewRecipeItem};
  app.dialogs->textInputAnswers = {"blade.json"};
  RightClickEmptySpace(*s.widgets.recipeListGrid);
  ASSERT_EQ(LibraryNames(s), QStringList({"blade.json"}));
  // The recipe list names the result by its custom name.
  const int row = RowOf(*s.widgets.recipeListGrid, "blade.json");
  ASSERT_GE(row, 0);
  EXPECT_TRUE(
      s.widgets.recipeListGrid->items()[static_cast<std::size_t>(row)].tooltip.contains(kName));

  // For 1.21.4 the name is a string holding JSON text, each lore line is such a string too (hence
  // the quotes inside it), enchantments sit under "levels", and the raw custom data is carried
  // through.
  ChooseGameVersion(s, "1.21.4");
  app.dialogs->saveFileAnswers = {app.path("old.zip")};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  const JsonValue old = SavedComponents(app.path("old.zip"));
  ASSERT_TRUE(old.isObject());
  const JsonObject& o = old.asObject();
  ASSERT_NE(o.find("minecraft:custom_name"), nullptr);
  ASSERT_TRUE(o.find("minecraft:custom_name")->isString());
  EXPECT_EQ(PlainTextOf(*ParseJson(o.find("minecraft:custom_name")->asString().toUtf8())), kName);
  ASSERT_TRUE(o.find("minecraft:lore") && o.find("minecraft:lore")->isArray());
  EXPECT_EQ(o.find("minecraft:lore")->asArray().front().asString(), "\"Forged at first light\"");
  EXPECT_EQ(CompactJson(*o.find("minecraft:enchantments")),
            R"({"levels":{"minecraft:sharpness":5}})");
  EXPECT_EQ(CompactJson(*o.find("minecraft:unbreakable")), "{}");
  EXPECT_EQ(CompactJson(*o.find("minecraft:custom_data")), R"({"blade":1})");

  // For 26.3 the name is a plain JSON object with its colour and bold flag, lore lines are bare
  // strings, and enchantments map ids to levels directly.
  ChooseGameVersion(s, "26.3");
  app.dialogs->saveFileAnswers = {app.path("new.zip")};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  const JsonValue now = SavedComponents(app.path("new.zip"));
  ASSERT_TRUE(now.isObject());
  const JsonObject& n = now.asObject();
  ASSERT_NE(n.find("minecraft:custom_name"), nullptr);
  EXPECT_EQ(CompactJson(*n.find("minecraft:custom_name")),
            R"({"bold":true,"color":"gold","text":"Blade of \"Dawn\""})");
  EXPECT_EQ(CompactJson(*n.find("minecraft:lore")), R"(["Forged at first light"])");
  EXPECT_EQ(CompactJson(*n.find("minecraft:enchantments")), R"({"minecraft:sharpness":5})");
  EXPECT_EQ(CompactJson(*n.find("minecraft:unbreakable")), "{}");

  // A version before item data names the recipe it cannot write; cancelled, nothing is saved.
  ChooseGameVersion(s, "1.20.3");
  app.dialogs->saveFileAnswers = {app.path("older.zip")};
  ChooseFileMenuItem(s, kSaveDatapackItem);
  ASSERT_FALSE(app.dialogs->listsShown.empty());
  ASSERT_FALSE(app.dialogs->listsShown.back().isEmpty());
  EXPECT_TRUE(app.dialogs->listsShown.back().join('\n').contains("blade.json"))
      << app.dialogs->listsShown.back().join('\n').toStdString();
  // No file at the chosen path confirms the save stopped after the list was shown.
  EXPECT_FALSE(QFile::exists(app.path("older.zip")));
}

}  // namespace
