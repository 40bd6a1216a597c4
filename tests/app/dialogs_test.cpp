/*
 * Covers the dialog layer from both sides: filter strings in "description|pattern" pairs turned
 * into Qt filters, a MenuSpec turned into a QMenu whose actions point back at their entries, and
 * the scripted dialogs that hand out queued answers in order and record every question. The real
 * QtDialogs are driven by a zero-delay timer. Its lambda runs once the modal dialog's event loop
 * has started, so it finds the dialog as the active modal widget, works its widgets, and closes
 * it.
 */
#include "app/qt_dialogs.h"
#include "app_fixture.h"
#include "gui_support/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Dialogs, FileFiltersBecomeQtFilters) {
  // Patterns split by ';' become space-separated. A description that already holds parentheses is
  // kept as it is, and a description with no pattern after it is dropped.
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
  QStringList ran;
  // does returns a closure that adds its label to ran, which is captured by reference.
  const auto does = [&ran](const char* what) { return [&ran, what] { ran << what; }; };
  MenuSpec spec;
  spec.AddItem("Open", does("open"))
      .AddSeparator()
      .AddItem("New", does("new"))
      .AddSubMenu("Overwrite", MenuSpec().AddItem("confirm", does("overwrite")))
      .AddItem("Salt & Pepper", does("salt"));
  QMenu menu;
  FillMenu(menu, spec);
  // A separator dumps as "-" and a sub-menu as [Title]{entries}; '&' is doubled so Qt does not
  // take it for a mnemonic.
  EXPECT_EQ(DumpMenu(menu), "Open, -, New, [Overwrite]{confirm}, Salt && Pepper");
  // Each QAction stands for its entry, whose work the caller runs.
  for (QAction* action : MenuItems(menu)) {
    // Each action's data holds the address of its MenuEntry as a quintptr, so the spec has to stay
    // alive while the actions are used.
    reinterpret_cast<const MenuEntry*>(action->data().value<quintptr>())->run();
  }
  EXPECT_EQ(ran, QStringList({"open", "new", "overwrite", "salt"}));
}

TEST(Dialogs, ScriptedAnswersInOrderThenCancels) {
  ScriptedDialogs dialogs;
  // Answers are used up in order; once a queue is empty, a text input gives "", a pop-up gives
  // nullptr and a file dialog gives "".
  dialogs.textInputAnswers = {"Bad Name", "good.json"};
  dialogs.popupMenuAnswers = {"Overwrite > confirm"};
  dialogs.saveFileAnswers = {"/tmp/pack.zip"};

  EXPECT_EQ(dialogs.textInput("Enter Recipe-File-Name", "message", "a.json"), "Bad Name");
  EXPECT_EQ(dialogs.textInput("Enter Recipe-File-Name", "message", "Bad Name"), "good.json");
  EXPECT_EQ(dialogs.textInput("Enter Recipe-File-Name", "message", "x"), "");
  int overwritten = 0;
  const MenuSpec menu =
      MenuSpec()
          .AddItem("New", nullptr)
          .AddSubMenu("Overwrite",
                      MenuSpec().AddItem("confirm", [&overwritten] { ++overwritten; }));
  // ShowPopupMenu follows "Overwrite > confirm" into the sub-menu and runs that entry's work.
  ShowPopupMenu(dialogs, menu);
  EXPECT_EQ(overwritten, 1);
  EXPECT_EQ(dialogs.popupMenu(menu), nullptr);
  EXPECT_EQ(dialogs.saveFile("Save", "pack.zip", "Zip|*.zip"), "/tmp/pack.zip");
  EXPECT_EQ(dialogs.openFile("Open", "", "Zip|*.zip"), "");
  dialogs.messageBox("Tessaline", "Recipe is not valid");

  using Kind = ScriptedDialogs::Question::Kind;
  // Eight questions were recorded: three text inputs, two pop-ups, one save, one open and one
  // message box.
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

// The range question of the running program: two lists over the same lines whose ends never
// cross; OK gives the positions, Cancel nothing.
TEST(Dialogs, TheRangeQuestionKeepsItsEndsInOrder) {
  QtDialogs dialogs(nullptr);
  const QStringList lines = {"1.20.4", "1.21", "26.3"};
  for (const bool ok : {true, false}) {
    // An ASSERT failure inside the timer lambda returns only from the lambda, so the dialog would
    // still have to be closed by other means.
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      const QList<QComboBox*> ends = dialog->findChildren<QComboBox*>();
      if (ends.size() != 2) {
        ADD_FAILURE() << ends.size() << " lists";
        dialog->reject();
        return;
      }
      // Both lists start at index 1, the two initial positions passed to chooseRange.
      EXPECT_EQ(ends[0]->currentIndex(), 1);
      EXPECT_EQ(ends[1]->currentIndex(), 1);
      ends[1]->setCurrentIndex(0);  // "To" before "From" takes "From" along
      EXPECT_EQ(ends[0]->currentIndex(), 0);
      ends[0]->setCurrentIndex(2);  // and the other way
      EXPECT_EQ(ends[1]->currentIndex(), 2);
      // The ends are left at From 1 and To 2, which is the pair that OK must return.
      ends[0]->setCurrentIndex(1);
      ok ? dialog->accept() : dialog->reject();
    });
    const std::optional<std::pair<int, int>> chosen =
        dialogs.chooseRange("Versions", "From and to", lines, 1, 1);
    if (ok) {
      EXPECT_EQ(chosen, std::optional(std::pair{1, 2}));
    } else {
      EXPECT_EQ(chosen, std::nullopt);
    }
  }
}

// A list to choose from opens a line only once one is chosen; lines shown to be read are
// accepted by OK with none chosen (a save's refused recipes: OK saves the others).
TEST(Dialogs, OpenNeedsAChosenLineWhileOkOnLinesToReadNeedsNone) {
  QtDialogs dialogs(nullptr);
  const QStringList lines = {"a.json: why", "b.json: why"};
  // Open stays disabled until a row is chosen; clicking it returns that row's index, 1.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    auto* list = dialog->findChild<QListWidget*>();
    ASSERT_TRUE(buttons != nullptr && list != nullptr);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    EXPECT_FALSE(open->isEnabled());
    list->setCurrentRow(1);
    EXPECT_TRUE(open->isEnabled());
    open->click();
  });
  EXPECT_EQ(dialogs.chooseFromList("Findings", "Open one", lines), 1);
  // confirmList returns true for OK even though no line is chosen, and false for Cancel.
  for (const bool ok : {true, false}) {
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      ASSERT_NE(buttons, nullptr);
      buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(dialogs.confirmList("Save", "2 recipes cannot be written", lines), ok);
  }
}

}  // namespace
