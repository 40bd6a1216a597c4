/*
 * Keeps unsaved datapack work in a zip in the recovery folder and offers it back at the next start
 * after a run that did not close normally. StartAutosave sets the folder and starts a repeating
 * timer that calls OnAutosaveTimer. It also removes the file once the document matches its file
 * again or the window closes normally. OnAutosaveTimer builds the pack's entries as a save would
 * and adds one more entry, named kRecoveryEntry, holding JSON with the pack's path, namespace,
 * title, target, file stamp and the draft under edit. OfferRecovery reads the zip back through the
 * ordinary datapack loader, takes that entry out, asks the user, and on restore replaces the
 * document and the draft. Files that are damaged, or that the user does not answer about, are
 * renamed aside so the next write cannot overwrite them.
 */
#include "app/autosave.h"

#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/commands_parts.h"
#include "app/dialogs.h"
#include "app/pack_watch.h"
#include "archive/atomic_file.h"
#include "editor/editor_state.h"
#include "format/item_components.h"
#include "json/json_value.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "library/tag_resolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTimer>

namespace {

// The recovery file's name inside the recovery folder. MoveAside's names also begin with
// "recovery-" but never equal it.
const QString kRecoveryName = QStringLiteral("recovery.zip");

// A null item becomes the empty id. DraftFromJson turns an empty id back into null.
QString ItemId(const Item* item) {
  return item ? item->id : QString();
}

QJsonArray ToJsonArray(const QStringList& list) {
  return QJsonArray::fromStringList(list);
}

// A value that is not an array gives an empty list, and elements that are not strings become empty
// strings.
QStringList FromJsonArray(const QJsonValue& value) {
  QStringList list;
  for (const QJsonValue& element : value.toArray()) list << element.toString();
  return list;
}

// Every field of a recipe as it is held, the members the editor does not show among them, so
// the recipe the draft was opened from comes back exactly.
QJsonObject RecipeToJson(const Recipe& recipe) {
  QJsonObject out;
  out[QStringLiteral("type")] = recipe.type;
  out[QStringLiteral("group")] = recipe.group;
  // The pattern is always written as exactly three rows, empty ones included.
  out[QStringLiteral("pattern")] =
      ToJsonArray({recipe.pattern[0], recipe.pattern[1], recipe.pattern[2]});
  QJsonArray key;
  for (const KeyEntry& entry : recipe.key) {
    key.append(QJsonObject{{QStringLiteral("letter"), entry.letter},
                           {QStringLiteral("items"), ToJsonArray(entry.items)}});
  }
  out[QStringLiteral("key")] = key;
  QJsonArray ingredients;
  for (const IngredientEntry& entry : recipe.ingredients) {
    ingredients.append(QJsonObject{{QStringLiteral("items"), ToJsonArray(entry.items)},
                                   {QStringLiteral("absent"), entry.absent}});
  }
  out[QStringLiteral("ingredients")] = ingredients;
  out[QStringLiteral("resultItem")] = recipe.result.item;
  out[QStringLiteral("resultCount")] = recipe.result.count;
  out[QStringLiteral("experience")] = recipe.experience;
  out[QStringLiteral("cookingtime")] = recipe.cookingtime;
  out[QStringLiteral("triggerItem")] = recipe.trigger_item;
  out[QStringLiteral("namespacedType")] = recipe.namespacedType;
  // The kept bytes travel as a UTF-8 string. RecipeFromJson turns them back with toUtf8.
  out[QStringLiteral("keptMembers")] = QString::fromUtf8(recipe.keptMembers);
  out[QStringLiteral("keptResultMembers")] = QString::fromUtf8(recipe.keptResultMembers);
  return out;
}

// Missing keys give empty strings, 0 or false. Pattern rows past the third are ignored, and fewer
// rows leave the rest at Recipe's defaults: a two-row pattern fills rows 0 and 1 and leaves row 2
// as it was.
Recipe RecipeFromJson(const QJsonObject& in) {
  Recipe recipe;
  recipe.type = in.value(QStringLiteral("type")).toString();
  recipe.group = in.value(QStringLiteral("group")).toString();
  const QStringList pattern = FromJsonArray(in.value(QStringLiteral("pattern")));
  for (int row = 0; row < 3 && row < pattern.size(); ++row) recipe.pattern[row] = pattern[row];
  for (const QJsonValue& entry : in.value(QStringLiteral("key")).toArray()) {
    // Indexing a value that is not an object yields undefined, so a malformed key entry becomes an
    // empty letter with no items rather than a failure.
    recipe.key.push_back({entry[QStringLiteral("letter")].toString(),
                          FromJsonArray(entry[QStringLiteral("items")])});
  }
  for (const QJsonValue& entry : in.value(QStringLiteral("ingredients")).toArray()) {
    recipe.ingredients.push_back(
        {FromJsonArray(entry[QStringLiteral("items")]), entry[QStringLiteral("absent")].toBool()});
  }
  recipe.result.item = in.value(QStringLiteral("resultItem")).toString();
  recipe.result.count = in.value(QStringLiteral("resultCount")).toInt();
  recipe.experience = in.value(QStringLiteral("experience")).toDouble();
  recipe.cookingtime = in.value(QStringLiteral("cookingtime")).toInt();
  recipe.trigger_item = in.value(QStringLiteral("triggerItem")).toString();
  recipe.namespacedType = in.value(QStringLiteral("namespacedType")).toBool();
  recipe.keptMembers = in.value(QStringLiteral("keptMembers")).toString().toUtf8();
  recipe.keptResultMembers = in.value(QStringLiteral("keptResultMembers")).toString().toUtf8();
  return recipe;
}

// The draft's fields in the editor's own terms, items by id.
QJsonObject DraftToJson(const RecipeDraft& draft) {
  QJsonObject out;
  out[QStringLiteral("kind")] = draft.kind;
  out[QStringLiteral("group")] = draft.groupText;
  out[QStringLiteral("count")] = draft.countText;
  out[QStringLiteral("experience")] = draft.experienceText;
  out[QStringLiteral("cookingTime")] = draft.cookingTimeText;
  // Items are stored by id, because the pointers mean nothing in a later run.
  out[QStringLiteral("result")] = ItemId(draft.result);
  out[QStringLiteral("triggerChecked")] = draft.triggerChecked;
  out[QStringLiteral("trigger")] = ItemId(draft.trigger);
  QJsonArray columns;
  // The outer array holds columns and each column holds rows, matching cells[column][row]; each
  // cell is an array of ids.
  for (const auto& column : draft.cells) {
    QJsonArray rows;
    for (const GridCellList& cell : column) {
      QJsonArray ids;
      for (const Item* item : cell) ids.append(ItemId(item));
      rows.append(ids);
    }
    columns.append(rows);
  }
  out[QStringLiteral("cells")] = columns;
  // The item data of the result, in the newest form, which says all the model holds.
  if (!draft.resultComponents.empty()) {
    // If the components cannot be written, the key is left out, and the restored draft keeps the
    // components Reset gave it.
    if (Result<JsonValue> components = WriteItemComponents(draft.resultComponents, NewestRow())) {
      out[QStringLiteral("resultComponents")] = QString::fromUtf8(ComposeJson(*components));
    }
  }
  out[QStringLiteral("origin")] = RecipeToJson(draft.origin);
  return out;
}

void DraftFromJson(const QJsonObject& in, Catalogue& catalogue, RecipeDraft& draft) {
  // An empty id means no item. Any other id goes through FindOrAddUnknown, so an id missing from
  // this run's catalogue still yields an entry.
  auto item = [&](const QString& id) {
    return id.isEmpty() ? nullptr : catalogue.FindOrAddUnknown(id);
  };
  // Reset comes first so that every field the JSON lacks keeps its reset value. Kind, count,
  // experience and cooking time fall back to those values explicitly, while group falls back to
  // empty.
  draft.Reset();
  draft.kind = in.value(QStringLiteral("kind")).toString(draft.kind);
  draft.groupText = in.value(QStringLiteral("group")).toString();
  draft.countText = in.value(QStringLiteral("count")).toString(draft.countText);
  draft.experienceText = in.value(QStringLiteral("experience")).toString(draft.experienceText);
  draft.cookingTimeText = in.value(QStringLiteral("cookingTime")).toString(draft.cookingTimeText);
  draft.result = item(in.value(QStringLiteral("result")).toString());
  draft.triggerChecked = in.value(QStringLiteral("triggerChecked")).toBool();
  draft.trigger = item(in.value(QStringLiteral("trigger")).toString());
  const QJsonArray columns = in.value(QStringLiteral("cells")).toArray();
  // Only the first three columns and rows are read. Empty ids give null and are skipped rather
  // than pushed into a cell.
  for (int c = 0; c < 3 && c < columns.size(); ++c) {
    const QJsonArray rows = columns[c].toArray();
    for (int r = 0; r < 3 && r < rows.size(); ++r) {
      for (const QJsonValue& id : rows[r].toArray()) {
        if (Item* found = item(id.toString())) draft.cells[c][r].push_back(found);
      }
    }
  }
  const QString components = in.value(QStringLiteral("resultComponents")).toString();
  if (!components.isEmpty()) {
    // Text that does not parse leaves the result components as Reset left them.
    if (const std::optional<JsonValue> read = ParseJson(components.toUtf8())) {
      draft.resultComponents = ReadItemComponents(*read);
    }
  }
  draft.origin = RecipeFromJson(in.value(QStringLiteral("origin")).toObject());
}

// A file kept beside, under a name no later run takes for a recovery file ("recovery-damaged-…"
// or "recovery-kept-…").
QString MoveAside(const QString& path, const QString& why) {
  // The name is built as "recovery-<why>-yyyyMMdd-HHmmss.zip" in the same folder, using UTC time.
  const QFileInfo info(path);
  const QString aside = info.dir().filePath(
      QStringLiteral("recovery-%1-%2.zip")
          .arg(why, QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
  // A file left there by an earlier move within the same second is removed so the rename can
  // succeed.
  QFile::remove(aside);
  // If the rename fails, the original path is returned, so messages name the place the file
  // actually is.
  return QFile::rename(path, aside) ? aside : path;
}

}  // namespace

void StartAutosave(AppState& state, const QString& folder) {
  // An empty folder argument means the platform's per-application data location.
  state.recoveryFolder =
      folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folder;
  auto* timer = new QTimer(state.widgets.mainWindow.get());
  timer->setObjectName(QStringLiteral("autosaveTimer"));
  // A test of a real run (killed on purpose) cannot wait a minute for the first write.
  bool shortened = false;
  // The variable counts only when it is set, parses as a number and is above zero; otherwise
  // kAutosaveInterval is used.
  const int testInterval =
      qEnvironmentVariableIntValue("TESSALINE_AUTOSAVE_INTERVAL_MS", &shortened);
  timer->setInterval(shortened && testInterval > 0 ? testInterval : kAutosaveInterval);
  // The timer is the connection's context, so the lambda stops being called once the timer is
  // destroyed with the window.
  QObject::connect(timer, &QTimer::timeout, timer, [&state] { OnAutosaveTimer(state); });
  timer->start();
  // Once the document matches its file again (saved, loaded, a new library), nothing is left
  // to recover.
  Datapack& datapack = state.workspace.datapack;
  QObject::connect(&datapack, &Datapack::fileChanged, &state.datapackView, [&state] {
    if (!state.workspace.datapack.isModified()) RemoveRecoveryFile(state.recoveryFolder);
  });
  // A normal close: whatever the user answered about unsaved changes was their choice.
  std::function<bool()> confirm = state.handlers.ConfirmClose;
  // This wraps whatever ConfirmClose held when StartAutosave ran, so it must run after the shell
  // fills that handler: a later assignment would drop the wrapper, and a normal close would then
  // leave the file behind. A refused close keeps the file.
  state.handlers.ConfirmClose = [&state, confirm] {
    if (confirm && !confirm()) return false;
    RemoveRecoveryFile(state.recoveryFolder);
    return true;
  };
}

QString RecoveryFilePath(const QString& recoveryFolder) {
  // An empty folder gives an empty path, which every caller takes to mean autosave is off.
  if (recoveryFolder.isEmpty()) return QString();
  return QDir(recoveryFolder).filePath(kRecoveryName);
}

void RemoveRecoveryFile(const QString& recoveryFolder) {
  const QString path = RecoveryFilePath(recoveryFolder);
  if (!path.isEmpty()) QFile::remove(path);
}

// Returns true only when a file was written. It returns false when autosave is off, the document
// is unmodified, the entries fail to build, the folder cannot be made or the write fails; only the
// build and write failures are reported in the status bar.
bool OnAutosaveTimer(AppState& state) {
  const QString path = RecoveryFilePath(state.recoveryFolder);
  const Datapack& datapack = state.workspace.datapack;
  if (path.isEmpty() || !datapack.isModified()) return false;
  const Catalogue* catalogue = &state.workspace.catalogue;
  // The same tag resolver and first-release lookup a save uses, so the kept pack matches what
  // saving would write. The lambda holds a pointer into the state, which outlives the timer.
  const SaveOptions options{
      MakeTagResolver(catalogue, datapack.state().itemTags),
      [catalogue](const QString& itemId) { return catalogue->FirstRelease(itemId); }};
  Result<std::vector<DatapackEntry>> entries = BuildDatapackEntries(datapack.state(), options);
  if (!entries) {
    ShowStatus(state.widgets, QStringLiteral("Unsaved work could not be kept against a crash: ") +
                                  entries.error());
    return false;
  }
  QJsonObject meta;
  meta[QStringLiteral("savedAt")] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
  meta[QStringLiteral("packPath")] = datapack.path();
  meta[QStringLiteral("nameSpace")] = datapack.nameSpace();
  meta[QStringLiteral("title")] = datapack.title();
  meta[QStringLiteral("target")] = datapack.target();
  // What the pack's file held when the library was loaded from it or saved to it: after a
  // restore, a file changed since still makes a save ask first.
  meta[QStringLiteral("packFile")] = state.packFile.stamp.ToJson();
  meta[QStringLiteral("draft")] = DraftToJson(state.draft);
  const QString metaName = QString::fromLatin1(kRecoveryEntry);
  const QByteArray metaBytes = QJsonDocument(meta).toJson();
  std::vector<ZipWriter::Input> inputs;
  inputs.reserve(entries->size() + 1);
  // The metadata goes first, ahead of the pack's own entries.
  inputs.push_back({&metaName, &metaBytes});
  for (const DatapackEntry& entry : *entries) inputs.push_back({&entry.path, &entry.bytes});
  if (!QDir().mkpath(state.recoveryFolder)) return false;
  const Status written = WriteZipFileAtomically(path, inputs);
  if (!written) {
    ShowStatus(state.widgets, QStringLiteral("Unsaved work could not be kept against a crash: ") +
                                  written.error());
    return false;
  }
  return true;
}

// Returns true only when the kept work was restored into the document.
bool OfferRecovery(AppState& state) {
  const QString path = RecoveryFilePath(state.recoveryFolder);
  if (path.isEmpty() || !QFileInfo::exists(path)) return false;
  // Read whole before anything is asked: a file that does not read is never loaded in part.
  ResourceArchive archive;
  // The ordinary loader does not know the metadata entry, so it lands among keptEntries. It is
  // removed from them and from loadedOrder below, or a later save would write it into the pack.
  Result<DatapackContent> loaded = LoadDatapack(archive, path);
  QJsonObject meta;
  if (loaded) {
    auto& kept = loaded->keptEntries;
    const auto found = std::find_if(kept.begin(), kept.end(), [](const KeptEntry& entry) {
      return entry.path == QLatin1String(kRecoveryEntry);
    });
    if (found != kept.end()) {
      const QJsonDocument document = QJsonDocument::fromJson(found->bytes);
      if (document.isObject()) meta = document.object();
      kept.erase(found);
      loaded->loadedOrder.removeAll(QString::fromLatin1(kRecoveryEntry));
    }
  }
  const QDateTime savedAt =
      QDateTime::fromString(meta.value(QStringLiteral("savedAt")).toString(), Qt::ISODate);
  // A failed load, missing or unreadable metadata, a bad savedAt or any skipped entry all count as
  // damage. The file is renamed and nothing is loaded.
  if (!loaded || meta.isEmpty() || !savedAt.isValid() || !loaded->skippedEntries.empty()) {
    const QString aside = MoveAside(path, QStringLiteral("damaged"));
    state.dialogs->messageBox(
        kMessageTitle,
        QStringLiteral("Unsaved work was kept when Tessaline last stopped, but the file holding "
                       "it is damaged and was not loaded. It is kept as %1.")
            .arg(QDir::toNativeSeparators(aside)));
    return false;
  }
  const QString packPath = meta.value(QStringLiteral("packPath")).toString();
  const QString pack = packPath.isEmpty() ? QStringLiteral("a new library (never saved)")
                                          : QDir::toNativeSeparators(packPath);
  // Answer 0 restores, 1 discards (the file is removed), and a negative answer means the list was
  // closed without a choice.
  const int answer = state.dialogs->chooseFromList(
      kMessageTitle,
      QStringLiteral("Tessaline did not close normally. Unsaved work on %1 was kept at %2. "
                     "Restore it?")
          .arg(pack, savedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
      {QStringLiteral("Restore the unsaved work"), QStringLiteral("Discard it")});
  if (answer == 1) RemoveRecoveryFile(state.recoveryFolder);
  if (answer < 0) {
    // Closed without an answer: the work is not thrown away, but the next autosave must not
    // overwrite it either.
    const QString aside = MoveAside(path, QStringLiteral("kept"));
    ShowStatus(state.widgets, QStringLiteral("The unsaved work was not restored; it is kept as %1")
                                  .arg(QDir::toNativeSeparators(aside)));
  }
  if (answer != 0) return false;

  DatapackContent content = std::move(*loaded);
  // Namespace and title fall back to what the loaded pack held. A target is taken only if it names
  // a known row of the version table.
  content.nameSpace = meta.value(QStringLiteral("nameSpace")).toString(content.nameSpace);
  content.title = meta.value(QStringLiteral("title")).toString(content.title);
  const QString target = meta.value(QStringLiteral("target")).toString();
  if (RowByKey(target) != nullptr) content.targetKey = target;
  Datapack& datapack = state.workspace.datapack;
  // The document belongs to the pack's file again, and differs from it.
  datapack.MarkSaved(packPath);
  const QJsonValue packFile = meta.value(QStringLiteral("packFile"));
  // The stamp saved in the metadata is preferred. Without it, the file's current stamp is taken,
  // so a change made since the crash goes unnoticed.
  WatchPackFile(state, packFile.isObject() ? FileStamp::FromJson(packFile.toObject())
                                           : FileStamp::Of(packPath));
  datapack.Replace(QStringLiteral("Restore unsaved work"), std::move(content));
  // The draft is restored after the document, with its items looked up in this run's catalogue.
  DraftFromJson(meta.value(QStringLiteral("draft")).toObject(), state.workspace.catalogue,
                state.draft);
  ShowDraft(EditorOf(state));
  // Kept again at once: the old file went when the document was tied to its file above.
  OnAutosaveTimer(state);
  ShowStatus(state.widgets, QStringLiteral("Unsaved work restored."));
  return true;
}
