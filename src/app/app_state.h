// AppState: the one record of the running program. main() owns it and hands it by reference
// to every part; it holds the catalogue and recipe collections, the editor's cells, the
// window with every control under its own name, the two timers, and the handlers that the
// window's events are routed to. A test may build as many as it likes.
#pragma once

#include "app/dialogs.h"
#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "catalogue/item.h"
#include "json/json_cursor.h"
#include "library/datapack_content.h"
#include "library/recipe_collection.h"

#include <QFont>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;
class QWidget;
class CountSpin;
class IconGrid;
class SlotCanvas;

// What the window's events run. The shell binds every control and menu to these; the parts
// that own the behaviour fill them in. An empty handler means the event does nothing yet.
struct AppHandlers {
  // Every menu choice: the menu bar and every pop-up menu, by command number.
  std::function<void(int id)> HandleMenuCommand;
  // Start-up, after the window is built.
  std::function<void()> FillCategorySelector;
  std::function<void()> RefreshRecipeList;
  std::function<void()> ResetEditor;
  // Category chosen, search text edited, or the "X" button.
  std::function<void()> RefreshItemBrowser;
  // Item browser and recipe list callbacks.
  std::function<void()> ShowItemRecipeMenu;
  std::function<void()> ShowRecipeListMenu;
  std::function<void()> OpenSelectedRecipe;
  // Editor fields.
  std::function<void()> OnKindOptionChanged;
  std::function<void()> OnCountUp;
  std::function<void()> OnCountDown;
  std::function<void()> OnNamespaceChanged;
  // The last step of every layout: shows the count or the smelting fields.
  std::function<void()> ShowKindFields;
  // After every timer: the three slot canvases are drawn again. Empty = just repaint them.
  std::function<void()> RedrawSlots;
};

struct AppState {
  AppState();
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // --- data, alive for the whole run ----------------------------------------------------
  Catalogue catalogue;
  ResourceArchive archive;
  JsonCursor json;
  RecipeCollection vanillaRecipes;
  RecipeCollection datapackRecipes;
  // The open datapack beyond its recipes (target version, kept entries, tags); its recipes are
  // datapackRecipes. A new library targets the newest game version.
  DatapackContent datapack;
  // Where start-up read the catalogue; choosing an item language reads its names there again.
  QString resourceArchivePath;
  std::vector<Item*> carriedItems;
  GridCellArray gridCells;
  qint32 TickCounter = 0;
  // Height of "＋" in the slot font: measured once by the editor, before the first drawing or
  // hit test, and used unchanged by both.
  qint32 LineHeight = 0;
  QStringList givenNames;
  QFont gridFont;
  QFont slotFont;

  AppHandlers handlers;
  // What the program asks of the user; Qt dialogs in the program, a script in tests.
  std::unique_ptr<Dialogs> dialogs;

  // --- the window; declared last so it goes first, before the data its rows point into ---
  std::unique_ptr<QMainWindow> mainWindow;
  QMenuBar* menuBar = nullptr;
  QStatusBar* statusBar = nullptr;
  QMenu* fileMenu = nullptr;
  QMenu* languageMenu = nullptr;
  QWidget* contentArea = nullptr;  // between the menu bar and the status bar
  QTimer* tickTimer = nullptr;     // 1000 ms, repeating
  QTimer* statusTimer = nullptr;   // 5000 ms, once, restarted by ShowStatus
  bool layingOut = false;          // LayoutWindow is running

  QLabel* advancedLabel = nullptr;
  QLabel* vanillaLabel = nullptr;
  QLabel* recipeLabel = nullptr;
  QLabel* datapackLabel = nullptr;
  QFrame* advancedDivider = nullptr;
  QFrame* datapackDivider = nullptr;
  QFrame* recipeDivider = nullptr;
  QFrame* vanillaDivider = nullptr;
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
  IconGrid* recipeListGrid = nullptr;
  QLabel* namespaceLabel = nullptr;
  QLineEdit* namespaceField = nullptr;
  QLabel* titleLabel = nullptr;
  QLineEdit* titleField = nullptr;
};
