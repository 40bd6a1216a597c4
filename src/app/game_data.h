// Where the window's game data comes from: the resource archive built from the public packages
// (beside the program), or one built on this machine from the player's installed game. When
// the game is installed and no archive of it is there yet, a bar in the status bar offers to
// build one; "Game data…" (Edit menu) picks another installed version or goes back to the
// public data. The resource builder runs as a process of its own: the window answers while it
// reads the game's jar, a jar that breaks it cannot take the window's unsaved work along, and
// the memory of thousands of decoded icons goes back when it ends. Its archive replaces the
// catalogue once it is written; a build that fails keeps the catalogue and says why.
#pragma once

#include <QString>

class QLabel;
class QProcess;
class QProgressBar;
class QPushButton;
class QWidget;
struct AppState;
struct RecipeDraft;

// The places the game data is found and made in. The program fills them at start; in tests
// they are empty (no game is looked for, nothing can be built) unless a test sets them.
struct GameDataPlaces {
  QString gameDir;        // the launcher's folder searched for an installed game; "" = none
  QString gameArchive;    // the archive built from the installed game; "" = none is kept
  QString publicArchive;  // the archive built from the public packages
  QString builder;        // the resource builder program; "" = none was found
};

struct GameData {
  GameDataPlaces places;
  QProcess* build = nullptr;  // the builder while it runs
  QString buildVersion;       // the version it builds
  QString offeredVersion;     // the version the bar offers, "" when it offers none
  // The bar at the left of the status bar's permanent part: the offer, the build's progress
  // or why it failed. Hidden while it has nothing to say.
  QWidget* bar = nullptr;
  QLabel* barText = nullptr;
  QProgressBar* barProgress = nullptr;
  QPushButton* accept = nullptr;   // "Yes": the offer taken
  QPushButton* dismiss = nullptr;  // "No" to the offer, "Close" after a failure
};

// The running program's places: the launcher folder of the platform, or the one
// TESSALINE_GAME_DIR names (the tests' and scripts' way to keep a real game out; an empty value
// searches none); "minecraft_game.zip" in the program's data folder (QStandardPaths'
// AppDataLocation, ~/.local/share/Tessaline/Tessaline on Linux), which is the user's own and
// always writable where the program's folder is not once it is installed; the public archive as
// FindResourceArchive() finds it; the builder installed beside the program.
GameDataPlaces ProgramGameDataPlaces();
// The builder in an installation (../libexec/tessaline/build_resources from the program's
// folder), beside the program, or in a build tree (tools/build_resources/build_resources);
// "" when none of them is there.
QString FindResourceBuilder(const QString& programDir);
// The archive start-up reads: the one built from the game when it is there, else the public.
QString StartArchive(const GameDataPlaces& places);

// Makes the (hidden) bar in the status bar; BuildMainWindow calls it.
void BuildGameDataBar(AppState& state);
// The status bar's permanent label: "Game data: Minecraft 26.1 (installed game)" or "Game
// data: public packages (Items 26.3, recipes 26.1)"; empty without an archive.
void ShowGameDataSource(AppState& state);

// After the window is shown: the offer "Use the game data of your installed Minecraft 26.1?"
// when a game is installed in places.gameDir, the catalogue is not built from it, the builder
// is there and the user did not decline that version before (remembered in the settings).
void OfferInstalledGameData(AppState& state);
// Builds the archive of installed `version` in the background, with the bar showing its
// progress, and reads the catalogue from it once done. One build at a time.
void BuildGameData(AppState& state, const QString& version);
// Back to the public packages' archive; the archive built from the game is removed (the
// game's own files are never touched) and the offer is not made again for its newest release.
void UsePublicGameData(AppState& state);
// Edit > Game data…: a list of the public data and every installed version.
void GameDataCommand(AppState& state);

// The catalogue, the game's recipes and every view of them read again from `archivePath`:
// the item browser, the categories, the languages (the chosen one stays when the archive has
// it), the pack's own tags, the recipe list, the tag panel and the editor's recipe, whose
// items are taken from the new catalogue by id. False, with `error`, when the archive does not
// open; the catalogue then stays as it was.
bool ReloadCatalogue(AppState& state, const QString& archivePath, QString* error);
// The entries of `draft` that a replaced catalogue listed, taken from the current one by id (an
// undo step made before the game data changed).
void RebindRetiredItems(AppState& state, RecipeDraft& draft);
