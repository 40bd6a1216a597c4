/*
 * Decides where the catalogue's game data comes from: a public resource archive, or one an
 * external builder process makes from an installed game. A strip in the status bar offers a build,
 * shows its progress or reports its failure; accepting starts BuildGameData, whose process signals
 * end in BuildFinished, which reloads the catalogue from the built archive. ReloadCatalogue swaps
 * the catalogue, keeps the old one alive and notes its entries so that drafts can be rebound to
 * new entries by id. The game-data command lists the public packages and each installed version
 * and hands the choice to UsePublicGameData or BuildGameData. The state's gameData holds what
 * these share: the running process, its version and the version on offer.
 */
#include "app/game_data.h"

#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/catalogue_loading.h"
#include "app/commands_parts.h"
#include "app/datapack_view.h"
#include "app/language_selection.h"
#include "app/resource_location.h"
#include "app/tag_panel.h"
#include "catalogue/installed_game.h"
#include "editor/editor_state.h"
#include "editor/item_browser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>

namespace {

// File name of the built archive, placed in the application's writable data folder.
const QString kGameArchiveName = QStringLiteral("minecraft_game.zip");
// The newest release the user said no to; the offer comes back for a newer one.
const QString kDeclinedKey = QStringLiteral("gameData/declined");
const QString kGameDataTitle = QStringLiteral("Tessaline - Game data");
// A reason longer than this is cut in the bar; its tooltip holds all of it.
constexpr int kBarTextLength = 110;

#if defined(Q_OS_WIN)
// Suffix of the builder executable on Windows; empty elsewhere.
const QString kExeSuffix = QStringLiteral(".exe");
#else
const QString kExeSuffix;
#endif

// True only when an archive place is known and the catalogue reads exactly that path; an empty
// place never matches, even when the archive path is empty too.
bool UsesGameArchive(const AppState& state) {
  const QString& game = state.gameData.places.gameArchive;
  return !game.isEmpty() && state.workspace.resourceArchivePath == game;
}

// Offer shows Yes and No, Building shows the busy indicator with no button, Failed shows only
// Close.
enum class BarMode { Hidden, Offer, Building, Failed };

// Does nothing until BuildGameDataBar has made the bar.
void ShowBar(AppState& state, BarMode mode, const QString& text) {
  GameData& g = state.gameData;
  if (!g.bar) return;
  if (mode == BarMode::Hidden) {
    g.bar->hide();
    return;
  }
  // Cut text keeps kBarTextLength characters counting the ellipsis: a 150-character reason shows
  // its first 109 characters, then the ellipsis.
  const QString shown = text.size() > kBarTextLength ? text.left(kBarTextLength - 1) + u'…' : text;
  g.barText->setText(shown);
  // The tooltip is set only when the text was cut, and cleared otherwise, so an earlier full
  // reason does not linger.
  g.barText->setToolTip(shown == text ? QString() : text);
  g.barProgress->setVisible(mode == BarMode::Building);
  g.accept->setVisible(mode == BarMode::Offer);
  g.dismiss->setVisible(mode != BarMode::Building);
  g.dismiss->setText(mode == BarMode::Offer ? QStringLiteral("No") : QStringLiteral("Close"));
  g.bar->show();
}

// The builder's last line on standard error, without its program name: the reason it gives.
QString BuilderReason(QProcess& process) {
  const QStringList lines =
      QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
  // Only the last non-empty line counts; an empty stderr gives an empty reason, which
  // BuildFinished replaces with one of its own.
  QString reason = lines.isEmpty() ? QString() : lines.last().trimmed();
  // The builder's program-name prefix is stripped: "build_resources: no such version" becomes "no
  // such version".
  const QString prefix = QStringLiteral("build_resources: ");
  if (reason.startsWith(prefix)) reason = reason.mid(prefix.size());
  return reason;
}

void BuildFailed(AppState& state, const QString& version, const QString& reason) {
  ShowBar(
      state, BarMode::Failed,
      QStringLiteral("The game data of Minecraft %1 could not be built: %2").arg(version, reason));
  // The source label is refreshed so that it names the data still in use.
  ShowGameDataSource(state);
}

void BuildFinished(AppState& state, QProcess* process, bool ended, int exitCode) {
  GameData& g = state.gameData;
  // The version is copied before the fields are cleared, because the messages below still need it.
  const QString version = g.buildVersion;
  // Clearing build lets a new build start, and the signal handlers, which compare against build,
  // then ignore this process.
  g.build = nullptr;
  g.buildVersion.clear();
  // deleteLater rather than delete: the process is still read below, and this runs inside one of
  // its own signals.
  process->deleteLater();
  // A crash (not ended) or a non-zero exit both fail; the builder's stderr reason comes first,
  // else one made from the exit code or the process error.
  if (!ended || exitCode != 0) {
    QString reason = BuilderReason(*process);
    if (reason.isEmpty()) {
      reason = ended
                   ? QStringLiteral("the resource builder ended with code %1").arg(exitCode)
                   : QStringLiteral("the resource builder stopped: %1").arg(process->errorString());
    }
    BuildFailed(state, version, reason);
    return;
  }
  QString error;
  // A zero exit still fails if the written archive cannot be opened or loaded.
  if (!ReloadCatalogue(state, g.places.gameArchive, &error)) {
    BuildFailed(state, version, error);
    return;
  }
  ShowBar(state, BarMode::Hidden, QString());
  ShowStatus(state.widgets,
             QStringLiteral("The game data of Minecraft %1 is in use.").arg(version));
}

// Nothing is stored without settings or for an empty version, so closing a bar that holds no offer
// keeps the declined release already remembered.
void RememberDeclined(AppState& state, const QString& version) {
  if (state.settings && !version.isEmpty()) state.settings->setValue(kDeclinedKey, version);
}

// Items the draft holds, taken from `catalogue` by id: the ones in `only`, or all when it is
// null.
void RebindDraft(RecipeDraft& draft, Catalogue& catalogue, const QSet<const Item*>* only) {
  // Each non-null pointer in scope is replaced by the entry FindOrAddUnknown returns for its id in
  // the given catalogue.
  const auto rebind = [&](Item*& item) {
    if (item != nullptr && (only == nullptr || only->contains(item))) {
      item = catalogue.FindOrAddUnknown(item->id);
    }
  };
  rebind(draft.result);
  rebind(draft.trigger);
  // Cells are walked by column, then by slot, then by each item pointer a slot holds.
  for (auto& column : draft.cells) {
    for (auto& cell : column) {
      for (Item*& item : cell) rebind(item);
    }
  }
  for (Item*& item : draft.carriedItems) rebind(item);
}

}  // namespace

// Three places relative to the program's folder are tried in order: a libexec folder, beside the
// program, then a tools subfolder; the first executable file wins, else the result is empty.
QString FindResourceBuilder(const QString& programDir) {
  const QDir program(programDir);
  const QString name = QStringLiteral("build_resources") + kExeSuffix;
  for (const QString& candidate : {QStringLiteral("../libexec/tessaline/") + name, name,
                                   QStringLiteral("tools/build_resources/") + name}) {
    // cleanPath resolves the "..", so the path returned is absolute and has no relative steps.
    const QFileInfo file(QDir::cleanPath(program.absoluteFilePath(candidate)));
    if (file.isFile() && file.isExecutable()) return file.absoluteFilePath();
  }
  return QString();
}

GameDataPlaces ProgramGameDataPlaces() {
  GameDataPlaces places;
  // The environment variable overrides the default game folder whenever it is set, even when set
  // to an empty value, which turns off the installed-game lookup.
  places.gameDir = qEnvironmentVariableIsSet("TESSALINE_GAME_DIR")
                       ? qEnvironmentVariable("TESSALINE_GAME_DIR")
                       : DefaultGameDir();
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // Without a writable data folder the archive place stays empty, and with it building and
  // offering stay off.
  if (!data.isEmpty()) places.gameArchive = QDir(data).absoluteFilePath(kGameArchiveName);
  places.publicArchive = FindResourceArchive();
  places.builder = FindResourceBuilder(QCoreApplication::applicationDirPath());
  return places;
}

QString StartArchive(const GameDataPlaces& places) {
  // One that does not open (a disk that failed, a file put there by hand) would leave the
  // window without items: the public data is read instead, and the game offered again.
  ResourceArchive probe;
  // The file must exist and also open as an archive; otherwise the public archive is used.
  if (!places.gameArchive.isEmpty() && QFileInfo(places.gameArchive).isFile() &&
      probe.OpenResourceArchive(places.gameArchive)) {
    return places.gameArchive;
  }
  return places.publicArchive;
}

void BuildGameDataBar(AppState& state) {
  GameData& g = state.gameData;
  // The bar's widgets are parented through its layout, and the bar itself belongs to the status
  // bar once inserted.
  g.bar = new QWidget;
  g.bar->setObjectName("gameDataBar");
  auto* row = new QHBoxLayout(g.bar);
  row->setContentsMargins(0, 0, 0, 0);
  g.barText = new QLabel;
  g.barText->setObjectName("gameDataBarText");
  // A long reason gives way to the window's width; its tooltip holds all of it.
  g.barText->setMinimumWidth(120);
  g.barProgress = new QProgressBar;
  g.barProgress->setObjectName("gameDataProgress");
  g.barProgress->setRange(0, 0);  // the builder does not say how far it is, only what it does
  g.barProgress->setMaximumWidth(100);
  g.barProgress->setMaximumHeight(14);
  g.accept = new QPushButton(QStringLiteral("Yes"));
  g.accept->setObjectName("gameDataAccept");
  g.dismiss = new QPushButton(QStringLiteral("No"));
  g.dismiss->setObjectName("gameDataDismiss");
  // The buttons take no focus, and their height is capped at the label's height plus 6 pixels.
  for (QPushButton* button : {g.accept, g.dismiss}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setMaximumHeight(g.barText->sizeHint().height() + 6);
  }
  row->addWidget(g.barText);
  row->addWidget(g.barProgress);
  row->addWidget(g.accept);
  row->addWidget(g.dismiss);
  g.bar->hide();
  // Position 0 puts the bar before the status bar's other permanent widgets.
  state.widgets.statusBar->insertPermanentWidget(0, g.bar);

  AppState* s = &state;
  // The offer is cleared before building; with nothing on offer the click does nothing.
  QObject::connect(g.accept, &QPushButton::clicked, g.bar, [s] {
    const QString version = s->gameData.offeredVersion;
    s->gameData.offeredVersion.clear();
    if (!version.isEmpty()) BuildGameData(*s, version);
  });
  QObject::connect(g.dismiss, &QPushButton::clicked, g.bar, [s] {
    // A "No" to the offer holds until a newer release is installed.
    RememberDeclined(*s, s->gameData.offeredVersion);
    s->gameData.offeredVersion.clear();
    ShowBar(*s, BarMode::Hidden, QString());
  });
}

// The label shows the installed version (the items' release, else the recipes') while the game
// archive is in use, otherwise the public packages' release line, or nothing when that line is
// empty; the tooltip gives the archive path.
void ShowGameDataSource(AppState& state) {
  QLabel* label = state.widgets.gameDataLabel;
  if (!label) return;
  const SourceReleases& releases = state.workspace.catalogue.sourceReleases;
  const QString line = SourceReleasesLine(releases);
  QString text;
  if (UsesGameArchive(state)) {
    const QString version = !releases.items.isEmpty() ? releases.items : releases.recipes;
    text = QStringLiteral("Game data: Minecraft %1 (installed game)").arg(version);
  } else if (!line.isEmpty()) {
    text = QStringLiteral("Game data: public packages (%1)").arg(line);
  }
  label->setText(text);
  label->setToolTip(state.workspace.resourceArchivePath);
}

// Offers only when a game folder, a builder and an archive place are all known, the game archive
// is not in use and no build runs; the newest installed release is skipped only while it equals
// the one remembered as declined.
void OfferInstalledGameData(AppState& state) {
  GameData& g = state.gameData;
  if (g.places.gameDir.isEmpty() || g.places.builder.isEmpty() || g.places.gameArchive.isEmpty() ||
      UsesGameArchive(state) || g.build) {
    return;
  }
  const std::optional<InstalledVersion> newest = NewestRelease(ListInstalled(g.places.gameDir));
  if (!newest) return;
  if (state.settings && state.settings->value(kDeclinedKey).toString() == newest->id) return;
  g.offeredVersion = newest->id;
  ShowBar(state, BarMode::Offer,
          QStringLiteral("Use the game data of your installed Minecraft %1?").arg(newest->id));
}

namespace {

// One build at a time: another asked for meanwhile is refused, saying so.
bool StillBuilding(AppState& state) {
  const GameData& g = state.gameData;
  if (!g.build) return false;
  ShowStatus(
      state.widgets,
      QStringLiteral("The game data of Minecraft %1 is still being built.").arg(g.buildVersion));
  return true;
}

}  // namespace

void BuildGameData(AppState& state, const QString& version) {
  GameData& g = state.gameData;
  // A running build refuses this one and leaves any offered version in place.
  if (StillBuilding(state)) return;
  g.offeredVersion.clear();
  if (g.places.builder.isEmpty()) {
    BuildFailed(state, version,
                QStringLiteral("the resource builder (build_resources) is not installed beside "
                               "the program"));
    return;
  }
  // mkpath also succeeds when the folder already exists; an unknown place, or one it cannot make,
  // ends here.
  if (g.places.gameArchive.isEmpty() ||
      !QDir().mkpath(QFileInfo(g.places.gameArchive).absolutePath())) {
    BuildFailed(state, version,
                QStringLiteral("no folder to keep it in (%1)")
                    .arg(QFileInfo(g.places.gameArchive).absolutePath()));
    return;
  }
  // The main window is the parent, but BuildFinished deletes the process with deleteLater.
  auto* process = new QProcess(state.widgets.mainWindow.get());
  g.build = process;
  g.buildVersion = version;
  AppState* s = &state;
  const QString building = QStringLiteral("Building the game data of Minecraft %1").arg(version);
  // The builder's progress lines say what it is doing.
  QObject::connect(process, &QProcess::readyReadStandardOutput, process, [s, process, building] {
    QStringList lines =
        QString::fromLocal8Bit(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Only the last line of each chunk is shown, and only while this process is still the current
    // build.
    if (!lines.isEmpty() && s->gameData.build == process) {
      ShowBar(*s, BarMode::Building, building + QStringLiteral(": ") + lines.last().trimmed());
    }
  });
  // Both handlers check build, so whichever reaches BuildFinished first clears it and the other
  // returns.
  QObject::connect(process, &QProcess::finished, process,
                   [s, process](int exitCode, QProcess::ExitStatus status) {
                     if (s->gameData.build != process) return;
                     BuildFinished(*s, process, status == QProcess::NormalExit, exitCode);
                   });
  // A builder that cannot be started never finishes.
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [s, process](QProcess::ProcessError error) {
                     // Other errors, such as a crash, are left to the finished signal.
                     if (error != QProcess::FailedToStart || s->gameData.build != process) return;
                     BuildFinished(*s, process, false, -1);
                   });
  // The bar shows before the start, so any later failure message replaces this text.
  ShowBar(state, BarMode::Building, building + QStringLiteral(" …"));
  // The builder gets the game folder, the release id and the path of the archive to write.
  process->start(g.places.builder,
                 {QStringLiteral("--game-dir"), g.places.gameDir, QStringLiteral("--version"),
                  version, QStringLiteral("--out"), g.places.gameArchive});
}

void UsePublicGameData(AppState& state) {
  GameData& g = state.gameData;
  if (StillBuilding(state)) return;
  // Reloads only when the catalogue reads something other than the public archive; already on it,
  // only the removal and the remembering below run.
  if (UsesGameArchive(state) || state.workspace.resourceArchivePath != g.places.publicArchive) {
    QString error;
    if (!ReloadCatalogue(state, g.places.publicArchive, &error)) {
      ShowBar(state, BarMode::Failed,
              QStringLiteral("The public-package data cannot be used: %1").arg(error));
      return;
    }
  }
  // The next start reads the public data too, and does not offer the game again until a newer
  // release is installed.
  if (!g.places.gameArchive.isEmpty() && QFileInfo(g.places.gameArchive).isFile() &&
      !QFile::remove(g.places.gameArchive)) {
    ShowStatus(state.widgets, QStringLiteral("%1 could not be removed; the next start reads it.")
                                  .arg(g.places.gameArchive));
  } else {
    ShowStatus(state.widgets, QStringLiteral("The game data of the public packages is in use."));
  }
  if (!g.places.gameDir.isEmpty()) {
    // The newest installed release is remembered as declined, so OfferInstalledGameData stays
    // silent for it.
    if (const auto newest = NewestRelease(ListInstalled(g.places.gameDir))) {
      RememberDeclined(state, newest->id);
    }
  }
  // A pending offer is withdrawn and its bar hidden; a Failed bar with no offer stays.
  if (!g.offeredVersion.isEmpty()) {
    g.offeredVersion.clear();
    ShowBar(state, BarMode::Hidden, QString());
  }
}

void GameDataCommand(AppState& state) {
  const GameData& g = state.gameData;
  // An empty game folder lists no versions and nothing is scanned.
  const std::vector<InstalledVersion> versions = g.places.gameDir.isEmpty()
                                                     ? std::vector<InstalledVersion>()
                                                     : ListInstalled(g.places.gameDir);
  const bool usesGame = UsesGameArchive(state);
  const QString inUse = QStringLiteral(" (in use)");
  QStringList lines;
  // Row 0 is always the public packages, so row i+1 maps to versions[i].
  lines << QStringLiteral("Public packages") + (usesGame ? QString() : inUse);
  // A version is marked in use by comparing its id with the items' source release, and only while
  // the game archive is in use.
  const QString builtFrom = usesGame ? state.workspace.catalogue.sourceReleases.items : QString();
  for (const InstalledVersion& version : versions) {
    QString line = QStringLiteral("Minecraft ") + version.id;
    // A type other than release is added in brackets, such as " (snapshot)".
    if (!version.type.isEmpty() && version.type != QStringLiteral("release")) {
      line += QStringLiteral(" (") + version.type + u')';
    }
    if (version.id == builtFrom) line += inUse;
    lines << line;
  }
  QString text = QStringLiteral(
      "Where the items, tags, names and the game's recipes come from. A version of your "
      "installed game is read where the launcher keeps it; its files stay on your machine.");
  if (versions.empty()) {
    text += g.places.gameDir.isEmpty()
                ? QStringLiteral("\nNo installed Minecraft is looked for.")
                : QStringLiteral("\nNo installed Minecraft was found in %1.").arg(g.places.gameDir);
  }
  const int chosen = state.dialogs->chooseFromList(kGameDataTitle, text, lines);
  // A cancelled list (-1) does nothing.
  if (chosen < 0) return;
  if (chosen == 0) {
    UsePublicGameData(state);
  } else {
    BuildGameData(state, versions[chosen - 1].id);
  }
}

// The archive is opened as a probe before anything changes, so a failure leaves the catalogue and
// every view as they were.
bool ReloadCatalogue(AppState& state, const QString& archivePath, QString* error) {
  Workspace& w = state.workspace;
  {
    ResourceArchive probe;
    if (!probe.OpenResourceArchive(archivePath)) {
      if (error) *error = QStringLiteral("%1 cannot be read").arg(archivePath);
      return false;
    }
  }
  // A check of a saved pack reads the catalogue and the game's recipes on its thread: it ends
  // before they are replaced.
  WaitForSaveChecks(state);
  const Catalogue& old = w.catalogue;
  // The current language code is kept so it can be chosen again once the new catalogue loads; an
  // index out of range keeps none.
  const QString language =
      old.currentLanguage >= 0 && old.currentLanguage < int(old.languages.size())
          ? old.languages[old.currentLanguage].code
          : QString();
  QComboBox* categories = state.widgets.categoryCombo;
  // The category's text, not its index, is kept, because the new catalogue may list its categories
  // in another order.
  const QString category = categories ? categories->currentText() : QString();
  // The replaced catalogue stays alive: undo steps may hold its entries. The ones it listed are
  // noted, so a step that brings one back takes the new catalogue's entry of its id instead.
  for (const auto& item : old.items) w.retiredEntries.insert(item.get());
  // Tags and active pack tags are noted as well as items.
  for (const auto& tag : old.tags) w.retiredEntries.insert(tag.get());
  for (const ItemTag* tag : old.activePackTags()) w.retiredEntries.insert(tag);
  w.retiredCatalogues.push_back(std::make_unique<Catalogue>(std::move(w.catalogue)));
  // The moved-from catalogue is given a fresh value before loading.
  w.catalogue = Catalogue();
  // The game's recipes are emptied too, since they came from the old archive.
  w.vanillaRecipes.Clear();
  w.gameRecipes.reset();
  // The path is set before loading; UsesGameArchive and the source label read it.
  w.resourceArchivePath = archivePath;
  LoadCatalogue(w, archivePath);
  // The new catalogue starts with no joined pack tags, so the pack's tags, if it has any, are
  // joined to it again.
  JoinPackTags(state);
  // Every item the draft and its recorded copy hold is rebound, not only retired ones, so neither
  // points into the old catalogue.
  RebindDraft(state.draft, w.catalogue, nullptr);
  RebindDraft(state.recordedDraft, w.catalogue, nullptr);

  BuildLanguageMenu(state);
  const int position = LanguagePosition(w.catalogue, language);
  // A language the new catalogue lacks (a position below 0) leaves the catalogue's default.
  if (position >= 0) SelectLanguage(state, position);
  if (categories) {
    FillCategorySelector(EditorOf(state));
    const int index = categories->findText(category);
    // The old category is chosen again if it still exists, else the second entry when there are at
    // least two, else none.
    categories->setCurrentIndex(index >= 0 ? index : (categories->count() >= 2 ? 1 : -1));
    RefreshItemBrowser(EditorOf(state));
  }
  if (state.widgets.recipeListGrid) RefreshRecipeList(state);
  RefreshTagPanel(state);
  if (state.widgets.craftingGridCanvas) ShowDraft(EditorOf(state));
  ShowGameDataSource(state);
  return true;
}

void RebindRetiredItems(AppState& state, RecipeDraft& draft) {
  // Only pointers found among retired entries are rebound; before any reload the set is empty and
  // nothing is done.
  if (state.workspace.retiredEntries.isEmpty()) return;
  RebindDraft(draft, state.workspace.catalogue, &state.workspace.retiredEntries);
}
