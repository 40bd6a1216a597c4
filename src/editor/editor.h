// Editor: what the recipe editor works on, handed to every editor function as one small
// bundle of references. The draft is the recipe under edit; the widgets only show it and
// write the user's changes into it. The application owns all of these; the editor includes
// nothing of the application.
#pragma once

#include "catalogue/catalogue.h"
#include "draft/recipe_draft.h"

#include <QFont>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class CountSpin;
class IconGrid;
class SlotCanvas;

// The editor's controls: the item browser and the recipe fields. Created by the window,
// which places them.
struct EditorWidgets {
  QComboBox* categoryCombo = nullptr;
  QLineEdit* searchField = nullptr;
  QPushButton* clearSearchButton = nullptr;
  IconGrid* itemBrowserGrid = nullptr;
  QRadioButton* shapedOption = nullptr;
  QRadioButton* shapelessOption = nullptr;
  QRadioButton* smeltingOption = nullptr;
  // The kinds beyond the three options: blasting, stonecutting, smithing, … The first entry
  // ("—") stands for "one of the options above".
  QLabel* moreKindsLabel = nullptr;
  QComboBox* moreKindsCombo = nullptr;
  QLabel* groupLabel = nullptr;
  QLineEdit* groupField = nullptr;
  SlotCanvas* craftingGridCanvas = nullptr;
  QLabel* resultLabel = nullptr;
  SlotCanvas* resultCanvas = nullptr;
  QLabel* countLabel = nullptr;
  CountSpin* countSpin = nullptr;
  QLabel* experienceLabel = nullptr;
  QLineEdit* experienceField = nullptr;
  QLabel* cookingTimeLabel = nullptr;
  QLineEdit* cookingTimeField = nullptr;
  QCheckBox* triggerCheck = nullptr;
  SlotCanvas* triggerCanvas = nullptr;
};

// How slots are drawn: the slot font, the height L of "＋" in it (measured once, before the
// first drawing or hit test, and used unchanged by both), and the tick that steps tag members
// and long lists once a second.
struct EditorLook {
  QFont slotFont;
  qint32 LineHeight = 0;
  qint32 TickCounter = 0;
};

// What the editor tells the program about the user's changes to the draft, so they can be
// undone. Putting a draft into the controls (ShowDraft) is not a change of the user's.
struct EditorHooks {
  // The user changed the draft: what they did, in words for the Edit menu ("Fill slot"), and
  // a key under which consecutive changes merge into one step (typing in one field); 0 never
  // merges.
  std::function<void(const QString& what, int mergeKey)> draftEdited;
  // The user asked to edit the result's item data (a double click on the result slot).
  std::function<void()> editResultData;
  // The key of the game version the recipe is made for (the document's target): the defaults
  // the editor offers are that version's. Unset: the oldest row's.
  std::function<QString()> targetKey;
  bool showing = false;  // ShowDraft is filling the controls
};

// Keys under which typing merges into one undo step.
enum DraftMergeKey : int {
  kNoMerge = 0,
  kGroupTyping,
  kCountTyping,
  kExperienceTyping,
  kCookingTimeTyping
};

struct Editor {
  Catalogue& catalogue;
  RecipeDraft& draft;
  EditorWidgets& w;
  EditorLook& look;
  EditorHooks& hooks;
};

// Tells the hooks that the user changed the draft; nothing while the editor shows a draft.
inline void NoteDraftEdited(const Editor& e, const QString& what, int mergeKey = kNoMerge) {
  if (!e.hooks.showing && e.hooks.draftEdited) e.hooks.draftEdited(what, mergeKey);
}
