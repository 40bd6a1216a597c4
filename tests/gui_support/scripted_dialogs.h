// ScriptedDialogs: the Dialogs of tests. Each kind of question takes its answer from its own
// queue ("" or -1 once the queue is empty, as if the user cancelled) and every question is
// recorded, so a test can check what the user would have seen.
#pragma once

#include "app/dialogs.h"
#include "format/item_components.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

class ScriptedDialogs : public Dialogs {
 public:
  struct Question {
    enum class Kind {
      OpenFile,
      SaveFile,
      MessageBox,
      TextInput,
      PopupMenu,
      SaveChanges,
      List,
      Range,
      Confirm,
      ItemData
    };
    Kind kind;
    QString title;
    QString text;         // default name, message box text, or text input message
    QString defaultText;  // filter for file dialogs, default text for text input
    MenuSpec menu;        // pop-up menus only
  };

  std::deque<QString> openFileAnswers;
  std::deque<QString> saveFileAnswers;
  // Unanswered, the question is cancelled.
  std::deque<SaveChoice> saveChangesAnswers;
  // Yes (true) or No; unanswered, No.
  std::deque<bool> confirmAnswers;
  // Positions chosen from lists; unanswered, the list is closed (-1).
  std::deque<int> listAnswers;
  std::vector<QStringList> listsShown;
  // Ranges chosen (positions in the lines shown); unanswered, the question is cancelled. What
  // was offered: the lines and the ends shown at first.
  std::deque<std::pair<int, int>> rangeAnswers;
  struct RangeShown {
    QStringList lines;
    int first = -1;
    int last = -1;
  };
  std::vector<RangeShown> rangesShown;
  std::deque<QString> textInputAnswers;
  // Each answer names an item by its texts from the top of the menu, sub-menus joined by
  // " > ": "Open", "Delete > confirm", "Overwrite > Result > stick.json". An answer the menu
  // does not hold is a test failure, and nothing is chosen.
  std::deque<QString> popupMenuAnswers;
  std::vector<Question> asked;
  // The result's item data the user leaves in the form: a function of what the form showed
  // (and the enchantments it offered); unanswered, the form is cancelled.
  using ItemDataAnswer = std::function<std::optional<ItemComponents>(const ItemComponents& shown,
                                                                     const QStringList& offered)>;
  std::deque<ItemDataAnswer> itemDataAnswers;

  QString openFile(const QString& title, const QString& defaultName,
                   const QString& filter) override {
    asked.push_back({Question::Kind::OpenFile, title, defaultName, filter, {}});
    return next(openFileAnswers, QString());
  }
  QString saveFile(const QString& title, const QString& defaultName,
                   const QString& filter) override {
    asked.push_back({Question::Kind::SaveFile, title, defaultName, filter, {}});
    return next(saveFileAnswers, QString());
  }
  void messageBox(const QString& title, const QString& text) override {
    asked.push_back({Question::Kind::MessageBox, title, text, QString(), {}});
  }
  QString textInput(const QString& title, const QString& message,
                    const QString& defaultText) override {
    asked.push_back({Question::Kind::TextInput, title, message, defaultText, {}});
    return next(textInputAnswers, QString());
  }
  int chooseFromList(const QString& title, const QString& text, const QStringList& lines) override {
    asked.push_back({Question::Kind::List, title, text, QString(), {}});
    listsShown.push_back(lines);
    return next(listAnswers, -1);
  }
  // Lines to read are a list too: an answer of 0 or more is OK, and unanswered it is cancelled.
  bool confirmList(const QString& title, const QString& text, const QStringList& lines) override {
    return chooseFromList(title, text, lines) >= 0;
  }
  std::optional<std::pair<int, int>> chooseRange(const QString& title, const QString& text,
                                                 const QStringList& lines, int first,
                                                 int last) override {
    asked.push_back({Question::Kind::Range, title, text, QString(), {}});
    rangesShown.push_back({lines, first, last});
    if (rangeAnswers.empty()) return std::nullopt;
    const std::pair<int, int> answer = rangeAnswers.front();
    rangeAnswers.pop_front();
    return answer;
  }
  bool confirm(const QString& title, const QString& text) override {
    asked.push_back({Question::Kind::Confirm, title, text, QString(), {}});
    return next(confirmAnswers, false);
  }
  SaveChoice askSaveChanges(const QString& title, const QString& text) override {
    asked.push_back({Question::Kind::SaveChanges, title, text, QString(), {}});
    return next(saveChangesAnswers, SaveChoice::Cancel);
  }
  std::optional<ItemComponents> editItemComponents(const ItemComponents& current,
                                                   const QStringList& enchantmentIds) override {
    asked.push_back({Question::Kind::ItemData, QString(), QString(), QString(), {}});
    ItemDataAnswer answer = next(itemDataAnswers, ItemDataAnswer());
    if (!answer) return std::nullopt;
    return answer(current, enchantmentIds);
  }
  const MenuEntry* popupMenu(const MenuSpec& menu) override {
    asked.push_back({Question::Kind::PopupMenu, QString(), QString(), QString(), menu});
    const QString answer = next(popupMenuAnswers, QString());
    if (answer.isEmpty()) return nullptr;
    // The recorded copy stands for the menu shown; the chosen entry is the caller's own.
    const MenuEntry* chosen = Find(menu, answer.split(QStringLiteral(" > ")));
    if (!chosen) ADD_FAILURE() << "the pop-up has no item " << answer.toStdString();
    return chosen;
  }

  static const MenuEntry* Find(const MenuSpec& menu, QStringList path) {
    if (path.isEmpty()) return nullptr;
    const QString first = path.takeFirst();
    for (const MenuEntry& entry : menu.entries) {
      if (entry.text != first) continue;
      if (path.isEmpty() && entry.kind == MenuEntry::Kind::Item) return &entry;
      if (!path.isEmpty() && entry.kind == MenuEntry::Kind::SubMenu) {
        return Find(entry.subMenu, path);
      }
    }
    return nullptr;
  }

  // The questions of one kind, in the order they were asked.
  std::vector<Question> askedOf(Question::Kind kind) const {
    std::vector<Question> found;
    for (const Question& question : asked) {
      if (question.kind == kind) found.push_back(question);
    }
    return found;
  }

 private:
  template <typename T>
  static T next(std::deque<T>& queue, T cancelled) {
    if (queue.empty()) return cancelled;
    T answer = queue.front();
    queue.pop_front();
    return answer;
  }
};
