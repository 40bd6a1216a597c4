#include "library/datapack_save.h"

#include "archive/atomic_file.h"

#include "archive/zip_writer.h"
#include "catalogue/item.h"
#include "core/identifier.h"
#include "format/advancement.h"
#include "format/data_path.h"
#include "format/pack_meta.h"
#include "library/new_recipe_name.h"
#include "library/own_tags.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

const QString kRefused = QStringLiteral("refused: ");

// The namespace and the path below the recipe folder of a library entry's name.
struct RecipePlace {
  QString nameSpace;
  QString file;  // "wand.json", "smelting/bread.json"
};

RecipePlace PlaceOf(const QString& nameSpace, const QString& name) {
  const qsizetype colon = name.indexOf(u':');
  if (colon < 0) return {nameSpace, name};
  return {name.left(colon), SecondIdField(name)};
}

QString AdvancementPath(const FormatRow& row, const RecipePlace& place) {
  return JoinDataPath(row, DataFolderKind::Advancement, place.nameSpace,
                      QStringLiteral("recipes/") + place.file);
}

QString RootPath(const FormatRow& row, const QString& nameSpace) {
  return AdvancementPath(row, {nameSpace, QStringLiteral("root.json")});
}

// The two alike but for their trigger items; copies only when the triggers differ.
bool SameButTrigger(const Recipe& a, const Recipe& b) {
  if (a.trigger_item == b.trigger_item) return a == b;
  Recipe other = b;
  other.trigger_item = a.trigger_item;
  return a == other;
}

// The path a kept entry takes when the target changes from `from` to `to`: an entry in one of
// the renamed folders as `from` spells it moves to `to`'s spelling. Everything else stays, an
// entry in the other spelling too: a pack for old and new games keeps both.
QString MovedPath(const QString& path, const FormatRow& from, const FormatRow& to) {
  const std::optional<DataPath> at = SplitDataPath(path);
  if (!at || at->known == nullptr || at->folder != from.folder(at->known->kind)) return path;
  return DataPathFor(path, to);
}

// The items (not tags) a recipe names, for the check against the target's releases.
QStringList ItemsOf(const Recipe& recipe) {
  QStringList items;
  for (const KeyEntry& entry : recipe.key) items += entry.items;
  for (const IngredientEntry& entry : recipe.ingredients) items += entry.items;
  items.append(recipe.result.item);
  items.append(recipe.trigger_item);
  QStringList plain;
  for (const QString& item : items) {
    if (!item.isEmpty() && !item.startsWith(u'#') && !plain.contains(item)) plain.append(item);
  }
  return plain;
}

class Building {
 public:
  Building(const DatapackContent& content, const SaveOptions& options, const FormatRow& row)
      : content_(content), options_(options), row_(row) {}

  Result<std::vector<DatapackEntry>> run() {
    const FormatRow* loadedRow = RowByKey(content_.loadedTargetKey);
    sameTarget_ = loadedRow == nullptr || loadedRow == &row_;
    fromRow_ = loadedRow != nullptr ? loadedRow : &row_;
    for (const LoadedRecipe& loaded : content_.loadedRecipes) {
      origins_.insert(loaded.name, &loaded);
      if (!loaded.advancementPath.isEmpty()) originAdvancements_.insert(loaded.advancementPath);
    }

    // Where the kept entries land, first: the managed entries must know which names are taken.
    placeKeptEntries();
    writePackMeta();
    // A new library always has its root advancement, second in the zip as it always was; a
    // loaded pack gets one only where an unlock advancement written now needs it.
    if (content_.loadedOrder.isEmpty()) writeRoot(content_.nameSpace);
    for (const RecipeEntry& entry : content_.recipes.entries) {
      if (!writeRecipe(entry)) return failure();
    }
    for (const QString& ns : rootsNeeded_) writeRoot(ns);
    writeOwnTags();
    if (!error_.isEmpty()) return failure();
    for (const auto& [path, bytes] : kept_) {
      if (!managed_.contains(path)) {
        entries_.push_back({path, *bytes});
        continue;
      }
      // A recipe of the library landing on a file of the pack the program does not edit would
      // destroy that file: the save is refused. An advancement of another shape where a recipe
      // now gets its unlock advancement gives way to the trigger the user chose.
      if (InRecipeFolder(path)) {
        error_ = QStringLiteral(
                     "A recipe of the library would replace %1, a file of the pack "
                     "this program does not edit; rename the recipe")
                     .arg(path);
        return failure();
      }
      diagnostics_.push_back(
          {path, QStringLiteral("replaced by the unlock advancement of its recipe")});
    }
    keepLoadedOrder();
    Result<std::vector<DatapackEntry>> result(std::move(entries_));
    result.diagnostics = std::move(diagnostics_);
    return result;
  }

 private:
  Result<std::vector<DatapackEntry>> failure() {
    Result<std::vector<DatapackEntry>> failed = Result<std::vector<DatapackEntry>>::Failure(error_);
    failed.diagnostics = std::move(diagnostics_);
    return failed;
  }

  void placeKeptEntries() {
    QSet<QString> taken;
    // Entries already at their place first, so one moved onto the same name gives way.
    for (int pass = 0; pass < 2; ++pass) {
      for (const KeptEntry& entry : content_.keptEntries) {
        const QString path = sameTarget_ ? entry.path : MovedPath(entry.path, *fromRow_, row_);
        if ((path == entry.path) != (pass == 0)) continue;
        if (taken.contains(path)) {
          diagnostics_.push_back(
              {entry.path, QStringLiteral("left out: another file already takes the name %1 in "
                                          "Minecraft %2's folders")
                               .arg(path, row_.label)});
          continue;
        }
        taken.insert(path);
        kept_.push_back({path, &entry.bytes});
        if (path != entry.path && InRecipeFolder(entry.path)) {
          diagnostics_.push_back(
              {entry.path, QStringLiteral("moved to %1 unchanged: the program does not convert "
                                          "its content for Minecraft %2")
                               .arg(path, row_.label)});
        }
      }
    }
    for (const auto& kept : kept_) keptPaths_.insert(kept.first);
    if (!sameTarget_) tellCopiedFolders();
  }

  // Files of folders the program does not rewrite (functions, loot tables, tags, …) may hold
  // what another version reads differently; a version change names each kind once, with its
  // count, so the user knows what to look at.
  void tellCopiedFolders() {
    const std::size_t kinds = DataFolders().size();
    std::vector<int> copied(kinds, 0), unread(kinds, 0);
    for (const auto& [path, bytes] : kept_) {
      const std::optional<DataPath> at = SplitDataPath(path);
      if (!at || at->known == nullptr || at->known->rewritten) continue;
      const auto kind = static_cast<std::size_t>(at->known->kind);
      if (at->folder == row_.folder(at->known->kind)) {
        ++copied[kind];
      } else if (row_.folder(at->known->kind).isEmpty()) {
        ++unread[kind];
      }
    }
    for (std::size_t i = 0; i < kinds; ++i) {
      const DataFolder& folder = DataFolders()[i];
      if (copied[i] > 0) {
        diagnostics_.push_back(
            {folder.what, QStringLiteral("copied, not converted: %1 %2 in data/<namespace>/%3/ "
                                         "may need changes for Minecraft %4")
                              .arg(copied[i])
                              .arg(folder.what, row_.folder(folder.kind), row_.label)});
      }
      if (unread[i] > 0) {
        diagnostics_.push_back(
            {folder.what, QStringLiteral("copied, not read: Minecraft %1 reads no %2; the %3 "
                                         "files of data/<namespace>/%4/ stay for newer games")
                              .arg(row_.label, folder.what)
                              .arg(unread[i])
                              .arg(folder.singular)});
      }
    }
  }

  // True for entries in a recipe folder: their content is not converted when they move.
  static bool InRecipeFolder(const QString& path) {
    const std::optional<DataPath> at = SplitDataPath(path);
    return at && at->known != nullptr && at->known->kind == DataFolderKind::Recipe;
  }

  // A managed entry; two of one name refuse the save.
  void add(const QString& path, QByteArray bytes, const QString& owner) {
    if (managed_.contains(path)) {
      if (error_.isEmpty()) {
        error_ = QStringLiteral(
                     "Two files of the pack would be saved as %1 (the second for %2); "
                     "rename one of them")
                     .arg(path, owner);
      }
      return;
    }
    managed_.insert(path);
    entries_.push_back({path, std::move(bytes)});
  }

  void writePackMeta() {
    const QString path = QStringLiteral("pack.mcmeta");
    if (!content_.loadedPackMeta) {
      add(path, ComposePackMcmeta(row_, content_.title), path);
      return;
    }
    const LoadedPackMeta& loaded = *content_.loadedPackMeta;
    const bool sameTitle = content_.title == loaded.title;
    if (sameTitle && sameTarget_) {
      add(path, loaded.bytes, path);
    } else {
      add(path,
          EditPackMcmeta(loaded.bytes, sameTarget_ ? nullptr : &row_,
                         sameTitle ? std::nullopt : std::optional<QString>(content_.title)),
          path);
    }
  }

  // The tags made or changed in the window, in the target's tag folder.
  void writeOwnTags() {
    for (const PackItemTag& tag : content_.itemTags) {
      if (!tag.own) continue;
      const SplitId id = SplitIdentifier(tag.id.mid(1));
      const QString path = JoinDataPath(row_, DataFolderKind::ItemTag, id.nameSpace,
                                        id.path + QStringLiteral(".json"));
      if (path.isEmpty()) continue;
      add(path, ComposeItemTag(tag), tag.id);
    }
  }

  void writeRoot(const QString& nameSpace) {
    const QString path = RootPath(row_, nameSpace);
    // A pack that already has it, or a loaded recipe named "root" whose unlock advancement
    // stands there, keeps what it has.
    if (keptPaths_.contains(path) || managed_.contains(path) ||
        originAdvancements_.contains(path)) {
      return;
    }
    add(path, RootAdvancementText(), path);
  }

  bool writeRecipe(const RecipeEntry& entry) {
    const RecipePlace place = PlaceOf(content_.nameSpace, entry.name);
    const LoadedRecipe* origin = origins_.value(entry.name, nullptr);
    const Recipe& recipe = entry.recipe;
    const bool contentUnchanged = origin != nullptr && SameButTrigger(recipe, origin->recipe);
    if (contentUnchanged && sameTarget_) {
      add(origin->path, origin->bytes, entry.name);
    } else if (contentUnchanged && !row_.HasKind(recipe.type)) {
      // A recipe of a kind the target's game does not have (the old smithing in a pack
      // converted for 1.20 on) cannot be converted; it moves unchanged, as a file the program
      // does not edit does, and the save says so.
      const QString path = MovedPath(origin->path, *fromRow_, row_);
      add(path, origin->bytes, entry.name);
      diagnostics_.push_back(
          {entry.name, QStringLiteral("moved to %1 unchanged: the kind %2 does not exist in "
                                      "Minecraft %3")
                           .arg(path, recipe.type, row_.label)});
    } else {
      RecipeWriteContext context{entry.name, options_.resolveTag};
      Recipe converted = recipe;
      // A loaded recipe's cooking time is in its version's numbers; one the user typed since
      // is already in the target's.
      if (!sameTarget_ && origin != nullptr && origin->recipe.cookingtime == recipe.cookingtime) {
        const std::optional<qint32> time =
            CookingTimeFor(recipe.type, recipe.cookingtime, *fromRow_, row_);
        if (!time) {
          return refuse(entry, QStringLiteral("The recipe %1 cannot be written for Minecraft %2: "
                                              "its cooking time %3 cannot be halved exactly")
                                   .arg(entry.name, row_.label)
                                   .arg(recipe.cookingtime));
        }
        converted.cookingtime = *time;
      }
      Result<QByteArray> bytes = ComposeRecipeJson(converted, row_, context);
      if (!bytes) return refuse(entry, bytes.error());
      diagnostics_.insert(diagnostics_.end(), bytes.diagnostics.begin(), bytes.diagnostics.end());
      add(JoinDataPath(row_, DataFolderKind::Recipe, place.nameSpace, place.file),
          std::move(*bytes), entry.name);
    }
    writeAdvancement(entry, place, origin);
    warnAboutNewItems(entry);
    return error_.isEmpty();
  }

  // A recipe the target cannot read fails the save, or is left out and named when asked.
  bool refuse(const RecipeEntry& entry, const QString& why) {
    if (!options_.leaveOutRefused) {
      error_ = why;
      return false;
    }
    diagnostics_.push_back({entry.name, kRefused + why});
    return true;
  }

  void writeAdvancement(const RecipeEntry& entry, const RecipePlace& place,
                        const LoadedRecipe* origin) {
    const QString& trigger = entry.recipe.trigger_item;
    if (trigger.isEmpty()) return;
    const bool hadOne = origin != nullptr && !origin->advancementPath.isEmpty();
    // The game's own recipes unlock through the game's advancements; a vanilla recipe copied
    // into the library gets none of ours.
    if (!hadOne && entry.name.contains(u':') && place.nameSpace == QLatin1String("minecraft")) {
      return;
    }
    if (hadOne && sameTarget_ && origin->recipe.trigger_item == trigger) {
      add(origin->advancementPath, origin->advancementBytes, entry.name);
      return;
    }
    add(AdvancementPath(row_, place),
        ComposeUnlockAdvancement(row_, place.nameSpace,
                                 place.nameSpace + u':' + WithoutLastFive(place.file),
                                 ItemIdIn(trigger, row_)),
        entry.name);
    if (!rootsNeeded_.contains(place.nameSpace)) rootsNeeded_.append(place.nameSpace);
  }

  void warnAboutNewItems(const RecipeEntry& entry) {
    if (!options_.firstRelease) return;
    for (const QString& named : ItemsOf(entry.recipe)) {
      // A renamed item is written by the name the target's game knows.
      const QString item = ItemIdIn(named, row_);
      const QString release = options_.firstRelease(item);
      const FormatRow* arrival = release.isEmpty() ? nullptr : RowOfRelease(release);
      if (arrival == nullptr || arrival->index() <= row_.index()) continue;
      diagnostics_.push_back(
          {entry.name, QStringLiteral("%1 arrived in Minecraft %2, after %3: the game of the "
                                      "target does not know it")
                           .arg(item, release, row_.label)});
    }
  }

  // Entries of the loaded zip keep their place in it; new ones follow in the order made.
  void keepLoadedOrder() {
    if (content_.loadedOrder.isEmpty()) return;
    QHash<QString, int> position;
    for (int i = 0; i < content_.loadedOrder.size(); ++i) {
      if (!position.contains(content_.loadedOrder[i])) position.insert(content_.loadedOrder[i], i);
    }
    // Each entry's place looked up once, not at every comparison: a pack may hold 100,000.
    const int last = std::numeric_limits<int>::max();
    std::vector<std::pair<int, std::size_t>> order(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      order[i] = {position.value(entries_[i].path, last), i};
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DatapackEntry> sorted;
    sorted.reserve(entries_.size());
    for (const auto& [at, i] : order) sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
  }

  const DatapackContent& content_;
  const SaveOptions& options_;
  const FormatRow& row_;
  const FormatRow* fromRow_ = nullptr;
  bool sameTarget_ = true;
  QHash<QString, const LoadedRecipe*> origins_;
  std::vector<std::pair<QString, const QByteArray*>> kept_;
  QSet<QString> keptPaths_;
  QSet<QString> originAdvancements_;
  QSet<QString> managed_;
  QStringList rootsNeeded_;
  std::vector<DatapackEntry> entries_;
  std::vector<EntryDiagnostic> diagnostics_;
  QString error_;
};

}  // namespace

QByteArray FillRecipeAdvancement(const FormatRow& row, const QString& nameSpace,
                                 const QString& name, const QString& triggerItem) {
  const RecipePlace place = PlaceOf(nameSpace, name);
  return ComposeUnlockAdvancement(
      row, place.nameSpace, place.nameSpace + u':' + WithoutLastFive(place.file), triggerItem);
}

QString RecipeEntryPath(const FormatRow& row, const QString& nameSpace, const QString& name) {
  const RecipePlace place = PlaceOf(nameSpace, name);
  return JoinDataPath(row, DataFolderKind::Recipe, place.nameSpace, place.file);
}

DatapackContent NewDatapackContent(const QString& nameSpace, const QString& title,
                                   const FormatRow& row, const RecipeCollection& recipes) {
  DatapackContent content;
  content.nameSpace = nameSpace;
  content.title = title;
  content.targetKey = row.key;
  content.recipes = recipes;
  return content;
}

Result<std::vector<DatapackEntry>> BuildDatapackEntries(const DatapackContent& content,
                                                        const SaveOptions& options) {
  const FormatRow* row = RowByKey(content.targetKey);
  if (row == nullptr) {
    return Result<std::vector<DatapackEntry>>::Failure(
        QStringLiteral("The game version %1 is not one this program knows").arg(content.targetKey));
  }
  return Building(content, options, *row).run();
}

std::vector<EntryDiagnostic> RefusedRecipes(const DatapackContent& content,
                                            const SaveOptions& options) {
  SaveOptions leaving = options;
  leaving.leaveOutRefused = true;
  Result<std::vector<DatapackEntry>> built = BuildDatapackEntries(content, leaving);
  return TakeRefused(built.diagnostics);
}

std::vector<EntryDiagnostic> TakeRefused(std::vector<EntryDiagnostic>& diagnostics) {
  std::vector<EntryDiagnostic> refused, others;
  for (EntryDiagnostic& d : diagnostics) {
    if (d.reason.startsWith(kRefused)) {
      refused.push_back({d.entry, d.reason.mid(kRefused.size())});
    } else {
      others.push_back(std::move(d));
    }
  }
  diagnostics = std::move(others);
  return refused;
}

namespace {

std::vector<ZipWriter::Input> ZipInputs(const std::vector<DatapackEntry>& entries) {
  std::vector<ZipWriter::Input> inputs;
  inputs.reserve(entries.size());
  for (const DatapackEntry& entry : entries) inputs.push_back({&entry.path, &entry.bytes});
  return inputs;
}

}  // namespace

Status WriteDatapackEntries(const QString& path, const std::vector<DatapackEntry>& entries) {
  return WriteZipFileAtomically(path, ZipInputs(entries));
}

Status SaveDatapackInto(QSaveFile& file, const DatapackContent& content,
                        const SaveOptions& options) {
  Result<std::vector<DatapackEntry>> built = BuildDatapackEntries(content, options);
  if (!built) {
    Status failed = Status::Failure(built.error());
    failed.diagnostics = std::move(built.diagnostics);
    return failed;
  }
  Status saved = WriteZipSaveFile(file, ZipInputs(*built));
  if (saved.ok()) saved.diagnostics = std::move(built.diagnostics);
  return saved;
}

Status SaveDatapack(const QString& path, const DatapackContent& content,
                    const SaveOptions& options) {
  QSaveFile file(path);
  return SaveDatapackInto(file, content, options);
}
