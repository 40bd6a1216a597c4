#include "app/qt_dialogs.h"
#include "app_fixture.h"
#include "gui_support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(Dialogs, FileFiltersBecomeQtFilters) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"Zip files|*.zip", "Zip files (*.zip)"},
      {"DataPack|*.zip|All files|*.*", "DataPack (*.zip);;All files (*.*)"},
      {"Recipe (*.json)|*.json", "Recipe (*.json)"},
      {"Recipes|*.json;*.zip", "Recipes (*.json *.zip)"},
      {"Dangling description", ""},
  };
  for (const auto& [filter, qt] : cases) EXPECT_EQ(QtFileFilter(filter), qt) << filter;
}

TEST(Dialogs, MenuSpecBecomesAQMenu) {
  MenuSpec spec;
  spec.AddItem("Open", 5)
      .AddSeparator()
      .AddItem("New", 3)
      .AddSubMenu("Overwrite", MenuSpec().AddItem("confirm", 4))
      .AddItem("Salt & Pepper", 9);
  QMenu menu;
  FillMenu(menu, spec);
  EXPECT_EQ(DumpMenu(menu), "Open#5, -, New#3, [Overwrite]{confirm#4}, Salt && Pepper#9");
}

TEST(Dialogs, ScriptedAnswersInOrderThenCancels) {
  ScriptedDialogs dialogs;
  dialogs.textInputAnswers = {"Bad Name", "good.json"};
  dialogs.popupMenuAnswers = {4};
  dialogs.saveFileAnswers = {"/tmp/pack.zip"};

  EXPECT_EQ(dialogs.textInput("Enter Recipe-File-Name", "message", "a.json"), "Bad Name");
  EXPECT_EQ(dialogs.textInput("Enter Recipe-File-Name", "message", "Bad Name"), "good.json");
  EXPECT_EQ(dialogs.textInput("Enter Recipe-File-Name", "message", "x"), "");
  EXPECT_EQ(dialogs.popupMenu(MenuSpec().AddItem("New", 3)), 4);
  EXPECT_EQ(dialogs.popupMenu(MenuSpec()), -1);
  EXPECT_EQ(dialogs.saveFile("Save", "pack.zip", "Zip|*.zip"), "/tmp/pack.zip");
  EXPECT_EQ(dialogs.openFile("Open", "", "Zip|*.zip"), "");
  dialogs.messageBox("Tessaline", "Recipe is not valid");

  using Kind = ScriptedDialogs::Question::Kind;
  ASSERT_EQ(dialogs.asked.size(), 8u);
  const auto inputs = dialogs.askedOf(Kind::TextInput);
  ASSERT_EQ(inputs.size(), 3u);
  EXPECT_EQ(inputs[1].defaultText, "Bad Name");
  const auto menus = dialogs.askedOf(Kind::PopupMenu);
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].menu.entries.at(0).text, "New");
  const auto boxes = dialogs.askedOf(Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Tessaline");
  EXPECT_EQ(boxes[0].text, "Recipe is not valid");
}

}  // namespace
