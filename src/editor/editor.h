// Editor: what the recipe editor works on, handed to every editor function as one small
// bundle of references. The draft is the recipe under edit; the widgets only show it and
// write the user's changes into it. The application owns all of these; the editor includes
// nothing of the application.
#pragma once

#include "catalogue/catalogue.h"
#include "draft/recipe_draft.h"

#include <QFont>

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

struct Editor {
  Catalogue& catalogue;
  RecipeDraft& draft;
  EditorWidgets& w;
  EditorLook& look;
};
