// AppState: the one record of the running program. main() owns it and hands it by reference
// to every part. It holds three things apart: the workspace (catalogue, the game's recipes,
// the open datapack document), the recipe draft under edit, and the window's widgets, each
// under its own name. Functions take the part they use; a test may build as many as it likes.
#pragma once

#include "app/dialogs.h"
#include "app/game_data.h"
#include "app/pack_watch.h"
#include "app/tag_panel.h"
#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "catalogue/item.h"
#include "check/game_reference.h"
#include "draft/recipe_draft.h"
#include "editor/editor.h"
#include "library/datapack.h"
#include "library/recipe_collection.h"
#include "widgets/icon_grid.h"

#include <QFont>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QSettings;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QProgressBar;
class QThread;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QWidget;
class IconGrid;

// What the window's events run. The shell binds every control and menu to these; the parts
// that own the behaviour fill them in. An empty handler means the event does nothing yet.
struct AppHandlers {
  // Start-up, after the window is built.
  std::function<void()> FillCategorySelector;
  std::function<void()> RefreshRecipeList;
  // Text typed into the recipe list's filter.
  std::function<void()> FilterRecipeList;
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
  // The "Game version" chooser: the user picked a version.
  std::function<void()> OnGameVersionChosen;
  // A file dropped onto the window or named on the command line.
  std::function<void(const QString& path)> OpenFile;
  // The window is about to close: false keeps it open. Empty = it closes.
  std::function<bool()> ConfirmClose;
};

// The data the window works on: alive for the whole run, no widgets.
struct Workspace {
  Catalogue catalogue;
  ResourceArchive archive;
  RecipeCollection vanillaRecipes;
  Datapack datapack;
  // The game's recipes as the checker compares with them; made with the catalogue, or at the
  // first check where the catalogue was filled another way.
  std::unique_ptr<GameRecipes> gameRecipes;
  // Where the catalogue was read; choosing an item language reads its names there again.
  QString resourceArchivePath;
  // Catalogues replaced while the program ran (the game data changed): undo steps may still
  // point at their entries, so they live until the end. The entries they listed are noted.
  std::vector<std::unique_ptr<Catalogue>> retiredCatalogues;
  QSet<const Item*> retiredEntries;
};

// One named action per command of the menu bar, with its shortcut.
struct MainWindowActions {
  QAction* newDatapack = nullptr;    // Ctrl+Shift+N
  QAction* loadDatapack = nullptr;   // Ctrl+O
  QAction* checkDatapack = nullptr;  // F7
  QAction* saveDatapack = nullptr;   // Ctrl+S
  QAction* saveDatapackForVersions = nullptr;
  QAction* importRecipe = nullptr;      // Ctrl+I
  QAction* exportRecipe = nullptr;      // Ctrl+E
  QAction* importAllVanilla = nullptr;  // behind its "confirm" sub-menu
  QAction* newRecipe = nullptr;         // Ctrl+N
  QAction* undo = nullptr;              // Ctrl+Z
  QAction* redo = nullptr;              // Ctrl+Shift+Z, Ctrl+Y
  QAction* tags = nullptr;              // Edit > Tags…: the tag panel
  QAction* gameData = nullptr;          // Edit > Game data…: public packages or installed game
};

// Every control of the window under its own name: the editor's own (EditorWidgets) and the
// rest of the window's.
struct MainWindowWidgets : EditorWidgets {
  MainWindowActions actions;
  std::unique_ptr<QMainWindow> mainWindow;
  QMenuBar* menuBar = nullptr;
  QStatusBar* statusBar = nullptr;
  QLabel* gameDataLabel = nullptr;  // in the status bar: the releases the game data is from
  QMenu* fileMenu = nullptr;
  QMenu* recentMenu = nullptr;  // File > Open Recent
  QMenu* editMenu = nullptr;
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
  IconGrid* recipeListGrid = nullptr;
  QLineEdit* recipeFilterField = nullptr;  // above the recipe list: shows the names holding it
  QLabel* namespaceLabel = nullptr;
  QLineEdit* namespaceField = nullptr;
  QLabel* titleLabel = nullptr;
  QLineEdit* titleField = nullptr;
  QLabel* gameVersionLabel = nullptr;
  // The game version the datapack is saved for: one entry per row of the version table,
  // newest first, each carrying its row's key.
  QComboBox* gameVersionCombo = nullptr;
  // Made on first use of Edit > Tags…; a child of the main window.
  TagPanelWidgets tagPanel;
};

// The recipe list as shown: one row per library entry (in the library's order), made when the
// entry changes, so a keystroke in the filter or a change of one recipe only picks rows.
struct RecipeListRows {
  struct Row {
    IconGridItem item;
    QString foldedName;  // the name case-folded, for the filter
    QString nameSpace;   // "" for the own namespace
    qint8 section = 0;   // 0 minecraft, 1 another namespace, 2 own, 3 not listed
  };
  std::vector<Row> rows;
  // Entries whose rows pass `matchedFilter`, in library order; a filter that only grows
  // looks among these.
  std::vector<int> matched;
  QString matchedFilter;
  bool matchedValid = false;
};

// Work that runs off the interface thread. Off (everything runs at once, in order) unless the
// program turns it on: tests drive the window step by step.
struct BackgroundWork {
  bool enabled = false;
  // A datapack being read; the window answers meanwhile, the document is replaced once done.
  QThread* load = nullptr;
  QString loadPath;
  QProgressBar* progress = nullptr;  // in the status bar, shown when work takes a while
  // Checks of packs just saved, each on a thread of its own; the status bar gets the count of
  // the newest (checkGeneration) when it ends. They read the catalogue, so the pack's tags
  // wait to join it (packTagsWaiting) until none runs.
  std::vector<QThread*> checks;
  int checkGeneration = 0;
  bool packTagsWaiting = false;
};

struct AppState {
  AppState();
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  Workspace workspace;
  RecipeDraft draft;
  EditorLook look;
  EditorHooks editorHooks;
  // The draft as the last undo step left it; the next change of the user's is told apart
  // from it.
  RecipeDraft recordedDraft;
  QStringList givenNames;
  QFont gridFont;

  AppHandlers handlers;
  // What the window's views connect to the document's signals with (datapack_view.h).
  QObject datapackView;
  // What the program asks of the user; Qt dialogs in the program, a script in tests.
  std::unique_ptr<Dialogs> dialogs;
  // What is remembered between runs; none in tests unless a test gives one.
  std::unique_ptr<QSettings> settings;
  // Where unsaved work is kept against a crash (autosave.h); "" while autosave is off.
  QString recoveryFolder;
  // The open pack's file as it was loaded or saved, watched for changes from outside
  // (pack_watch.h).
  PackFileWatch packFile;

  RecipeListRows recipeList;
  BackgroundWork background;
  // Where the game data comes from, and its build from the installed game (game_data.h).
  GameData gameData;

  // Declared last so the window goes first, before the data its rows point into.
  MainWindowWidgets widgets;
};

// The editor's view of the program: the catalogue, the draft, its widgets and its look.
inline Editor EditorOf(AppState& state) {
  return Editor{state.workspace.catalogue, state.draft, state.widgets, state.look,
                state.editorHooks};
}
