#include "library/datapack_load.h"

#include "core/identifier.h"
#include "core/text_order.h"
#include "format/advancement.h"
#include "format/data_path.h"
#include "format/pack_meta.h"
#include "format/recipe_reader.h"
#include "json/json_nesting.h"
#include "json/json_value.h"
#include "library/pack_limits.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

namespace {

struct RawEntry {
  QString path;
  QByteArray bytes;
};

// Where an entry sits, for the three folders the program manages.
enum class Place { Other, Recipe, UnlockAdvancement, ItemTag };
struct Located {
  Place place = Place::Other;
  QString nameSpace;
  QString rest;  // the path below the folder ("smelting/bread.json")
  bool plural = false;
  bool renamedFolder = false;  // in one of the folders 1.21 renamed (the spelling tells a version)
};

Located Locate(const QString& path) {
  Located at;
  const std::optional<DataPath> data = SplitDataPath(path);
  if (!data || data->known == nullptr) return at;
  at.renamedFolder = true;
  at.plural = data->plural;
  at.nameSpace = data->nameSpace;
  at.rest = data->rest;
  switch (data->known->kind) {
    case DataFolderKind::Recipe:
      at.place = Place::Recipe;
      break;
    case DataFolderKind::Advancement:
      // Unlock advancements live below advancement/recipes/.
      if (at.rest.startsWith(QLatin1String("recipes/")) && at.rest.size() > 8) {
        at.place = Place::UnlockAdvancement;
        at.rest = at.rest.mid(8);
      }
      break;
    case DataFolderKind::ItemTag:
      at.place = Place::ItemTag;
      break;
    default:
      break;
  }
  return at;
}

QString WithoutJson(const QString& file) {
  return file.endsWith(QLatin1String(".json")) ? file.chopped(5) : file;
}

// Every file entry of the zip with its bytes, in zip order. An entry that cannot be taken in
// (unreadable, listed larger than an entry or the rest of the pack may hold, past the pack's
// entry count, a second entry of a name) is left out and named in `skipped`.
std::vector<RawEntry> ReadAllEntries(ResourceArchive& archive, std::vector<SkippedEntry>& skipped) {
  const std::vector<ArchiveEntry>& listed = archive.entries();
  const std::size_t count = std::min(listed.size(), std::size_t{kMaxPackEntries});
  std::vector<std::optional<RawEntry>> read(count);
  std::vector<std::optional<QString>> refused(count);
  std::int64_t held = 0;
  auto take = [&](std::size_t index, bool current) {
    const ArchiveEntry& entry = listed[index];
    if (entry.name.isEmpty() || entry.name.endsWith(u'/')) return;  // a folder holds nothing
    if (entry.size == 0) {
      read[index] = RawEntry{entry.name, QByteArray()};
      return;
    }
    // The listed size decides before anything is allocated; the reader then refuses data that
    // runs past it.
    if (entry.size > kMaxEntrySize) {
      refused[index] = QStringLiteral("listed as %1 unpacked, more than the %2 an entry may hold")
                           .arg(SpokenSize(entry.size), SpokenSize(kMaxEntrySize));
      return;
    }
    if (entry.size > 0 && held + entry.size > kMaxPackBytes) {
      refused[index] = QStringLiteral("the pack's entries pass %1 unpacked with this one (%2)")
                           .arg(SpokenSize(kMaxPackBytes), SpokenSize(entry.size));
      return;
    }
    // Counted as listed: that is what the read may take, whatever the data turns out to be.
    held += entry.size;
    const std::optional<EntryBytes> bytes = archive.ReadEntry(current ? QString() : entry.name);
    if (!bytes) {
      refused[index] = QStringLiteral(
          "cannot be read from the zip (damaged, or its data is not the size listed)");
      return;
    }
    read[index] = RawEntry{entry.name, QByteArray(bytes->data, qsizetype(bytes->size))};
  };
  // data/ is read in one scan, which visits its entries in zip order (the reader's fast path);
  // the few entries outside it by name.
  for (std::size_t i = 0; i < count; ++i) {
    if (!listed[i].name.startsWith(QLatin1String("data/"))) take(i, false);
  }
  std::size_t at = 0;
  if (archive.NextEntryWithPrefix(QStringLiteral("data/"))) {
    while (archive.NextEntryWithPrefix(QString())) {
      while (at < count && !listed[at].name.startsWith(QLatin1String("data/"))) ++at;
      if (at >= count) break;
      take(at++, true);
    }
  }
  std::vector<RawEntry> raw;
  raw.reserve(count);
  QSet<QString> seen;
  for (std::size_t i = 0; i < count; ++i) {
    if (refused[i]) {
      skipped.push_back({listed[i].name, *refused[i]});
      continue;
    }
    std::optional<RawEntry>& entry = read[i];
    if (!entry) continue;
    if (seen.contains(entry->path)) {
      skipped.push_back(
          {entry->path, QStringLiteral("a second entry of this name; only the first is kept")});
      continue;
    }
    seen.insert(entry->path);
    raw.push_back(std::move(*entry));
  }
  if (listed.size() > count) {
    // One line for them all: a pack of a million entries must not bring a million messages.
    skipped.push_back(
        {listed[count].name,
         QStringLiteral("the pack holds %1 entries; only the first %2 are read, this one and "
                        "the %3 after it are left out")
             .arg(listed.size())
             .arg(kMaxPackEntries)
             .arg(listed.size() - count - 1)});
  }
  return raw;
}

struct RecipeCandidate {
  QString id;  // "ns:path" without ".json"
  const RawEntry* raw;
  bool plural;
  Recipe recipe;
  RecipeForms forms;
};

struct AdvancementCandidate {
  QString id;  // the recipe id its path names
  const RawEntry* raw;
  bool plural;
  UnlockAdvancement unlock;
};

std::optional<PackItemTag> ReadItemTag(const QString& id, const QByteArray& bytes) {
  const std::optional<JsonValue> document = ParseJson(bytes);
  if (!document || !document->isObject()) return std::nullopt;
  PackItemTag tag;
  tag.id = id;
  if (const JsonValue* replace = document->asObject().find(QStringLiteral("replace"))) {
    tag.replace = replace->isBool() && replace->asBool();
  }
  const JsonValue* values = document->asObject().find(QStringLiteral("values"));
  if (values == nullptr || !values->isArray()) return std::nullopt;
  for (const JsonValue& value : values->asArray()) {
    if (value.isString()) {
      tag.values.append(value.asString());
    } else if (value.isObject()) {
      const JsonValue* inner = value.asObject().find(QStringLiteral("id"));
      if (inner != nullptr && inner->isString()) tag.values.append(inner->asString());
    }
  }
  return tag;
}

// What one run of recipe files showed, added to what was seen before it.
void JoinEvidence(FormEvidence& into, const FormEvidence& run) {
  into.pluralFoldersSeen |= run.pluralFoldersSeen;
  into.singularFoldersSeen |= run.singularFoldersSeen;
  into.objectIngredientSeen |= run.objectIngredientSeen;
  into.stringIngredientSeen |= run.stringIngredientSeen;
  into.itemResultSeen |= run.itemResultSeen;
  into.idResultSeen |= run.idResultSeen;
  into.bareResultSeen |= run.bareResultSeen;
  into.stringCookingResultSeen |= run.stringCookingResultSeen;
  into.objectCookingResultSeen |= run.objectCookingResultSeen;
  into.itemPredicateSeen |= run.itemPredicateSeen;
  into.itemsListPredicateSeen |= run.itemsListPredicateSeen;
  into.itemsStringPredicateSeen |= run.itemsStringPredicateSeen;
  into.stringTransmuteResultSeen |= run.stringTransmuteResultSeen;
  into.objectTransmuteResultSeen |= run.objectTransmuteResultSeen;
  into.trimPatternSeen |= run.trimPatternSeen;
  into.supportedFormatsSeen |= run.supportedFormatsSeen;
  into.minMaxFormatSeen |= run.minMaxFormatSeen;
  for (const QString& kind : run.kinds) {
    if (!into.kinds.contains(kind)) into.kinds.append(kind);
  }
}

}  // namespace

Result<DatapackContent> LoadDatapack(ResourceArchive& archive, const QString& path) {
  if (!archive.OpenResourceArchive(path)) {
    return Result<DatapackContent>::Failure(
        QStringLiteral("The file %1 could not be opened as a zip archive").arg(path));
  }
  DatapackContent content;
  std::vector<EntryDiagnostic> diagnostics;
  const std::vector<RawEntry> raw = ReadAllEntries(archive, content.skippedEntries);
  archive.CloseResourceArchive();
  for (const SkippedEntry& skipped : content.skippedEntries) {
    diagnostics.push_back(
        {skipped.path, skipped.reason + QStringLiteral("; it is left out when saving")});
  }
  FormEvidence evidence;
  std::vector<RecipeCandidate> recipes;
  recipes.reserve(raw.size());
  std::vector<AdvancementCandidate> advancements;
  std::vector<std::pair<const RawEntry*, bool>> others;  // entry, plural folder
  const RawEntry* packMeta = nullptr;

  // Reading the recipes is most of a load and every file reads on its own, so the files are
  // shared out among a few threads in runs of consecutive entries, each noting what it saw in
  // its own evidence; the runs' evidence is joined in entry order, so the kinds stand in the
  // order a single thread would have seen them.
  std::vector<std::optional<Result<Recipe>>> read(raw.size());
  std::vector<RecipeForms> forms(raw.size());
  {
    std::vector<std::size_t> readable;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const RawEntry& entry = raw[i];
      if (entry.path == QLatin1String("pack.mcmeta") || !EntryNameProblem(entry.path).isEmpty())
        continue;
      const Located at = Locate(entry.path);
      if (at.place == Place::Recipe && at.rest.endsWith(QLatin1String(".json")) &&
          IsResourcePathText(at.nameSpace) && IsResourcePathText(at.rest)) {
        readable.push_back(i);
      }
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t runs = std::min<std::size_t>({cores, 4, readable.size() / 256 + 1});
    std::vector<FormEvidence> seen(runs);
    const auto work = [&](std::size_t run) {
      const std::size_t from = readable.size() * run / runs;
      const std::size_t to = readable.size() * (run + 1) / runs;
      for (std::size_t k = from; k < to; ++k) {
        // Each file's own forms are kept with its recipe; the run's evidence joins them.
        FormEvidence file;
        read[readable[k]].emplace(ReadRecipeBytes(raw[readable[k]].bytes, &file));
        forms[readable[k]] = RecipeFormsOf(file);
        JoinEvidence(seen[run], file);
      }
    };
    std::vector<std::thread> helpers;
    std::size_t started = 1;
    for (; started < runs; ++started) {
      try {
        helpers.emplace_back(work, started);
      } catch (const std::system_error&) {
        break;  // no thread to be had: this thread reads the rest
      }
    }
    work(0);
    for (std::thread& helper : helpers) helper.join();
    for (std::size_t run = started; run < runs; ++run) work(run);
    for (const FormEvidence& run : seen) JoinEvidence(evidence, run);
  }

  for (std::size_t index = 0; index < raw.size(); ++index) {
    const RawEntry& entry = raw[index];
    content.loadedOrder.append(entry.path);
    if (entry.path == QLatin1String("pack.mcmeta")) {
      packMeta = &entry;
      continue;
    }
    // A name that points outside its folder is no resource of the game: kept, never read.
    if (const QString problem = EntryNameProblem(entry.path); !problem.isEmpty()) {
      diagnostics.push_back({entry.path, QStringLiteral("kept as it is, not read: ") + problem});
      others.push_back({&entry, false});
      continue;
    }
    const Located at = Locate(entry.path);
    if (at.renamedFolder) {
      (at.plural ? evidence.pluralFoldersSeen : evidence.singularFoldersSeen) = true;
    }
    if (at.place == Place::Recipe) {
      QString reason;
      if (!at.rest.endsWith(QLatin1String(".json"))) {
        reason = QStringLiteral("not a .json file: the game does not read it as a recipe");
      } else if (!IsResourcePathText(at.nameSpace) || !IsResourcePathText(at.rest)) {
        reason = QStringLiteral(
            "the game cannot read a file of this name (only a-z, 0-9, _, "
            "-, . and / are allowed)");
      } else {
        Result<Recipe>& recipe = *read[index];
        if (recipe) {
          recipes.push_back({at.nameSpace + u':' + WithoutJson(at.rest), &entry, at.plural,
                             std::move(*recipe), forms[index]});
          continue;
        }
        reason = JsonNestsDeeperThan(entry.bytes, kJsonMaxDepth)
                     ? QStringLiteral("arrays or objects nested more than %1 deep; not read")
                           .arg(kJsonMaxDepth)
                     : recipe.error();
      }
      content.notEditable.push_back({entry.path, reason});
      diagnostics.push_back({entry.path, QStringLiteral("not editable here: ") + reason});
    } else if (at.place == Place::UnlockAdvancement && at.rest.endsWith(QLatin1String(".json"))) {
      if (const std::optional<JsonValue> document = ParseJson(entry.bytes)) {
        if (std::optional<UnlockAdvancement> unlock = ReadUnlockAdvancement(*document, &evidence)) {
          advancements.push_back(
              {at.nameSpace + u':' + WithoutJson(at.rest), &entry, at.plural, *unlock});
          continue;
        }
      }
    }
    others.push_back({&entry, at.plural});
  }

  // The target version.
  std::optional<PackMeta> meta;
  if (packMeta != nullptr) {
    meta = ReadPackMeta(packMeta->bytes);
    if (!meta) diagnostics.push_back({packMeta->path, QStringLiteral("not a JSON object")});
  }
  const FormatRow* row = meta ? RowNamedBy(*meta) : nullptr;
  if (row == nullptr) {
    if (meta) AddPackMetaEvidence(*meta, evidence);
    row = &RowConsistentWith(evidence);
  }
  content.targetKey = row->key;
  content.loadedTargetKey = row->key;
  const bool rowPlural = row->recipeFolder == QLatin1String("recipes");
  if (packMeta != nullptr) {
    content.title = meta && meta->description ? *meta->description : QString();
    content.loadedPackMeta = LoadedPackMeta{packMeta->bytes, content.title};
  }

  // One recipe per id: a pack for old and new games may hold both spellings of the folder; the
  // one the target reads is edited, the other stays as it is.
  std::stable_sort(recipes.begin(), recipes.end(),
                   [&](const RecipeCandidate& a, const RecipeCandidate& b) {
                     return (a.plural == rowPlural) > (b.plural == rowPlural);
                   });
  QHash<QString, int> recipeIndex;  // id -> position in loadedRecipes
  // Grown once: a pack may hold 100,000 recipes, and a doubling vector of them would hold
  // half as many again while it moves.
  content.loadedRecipes.reserve(recipes.size());
  for (RecipeCandidate& candidate : recipes) {
    if (recipeIndex.contains(candidate.id)) {
      content.notEditable.push_back(
          {candidate.raw->path,
           QStringLiteral("a second copy of %1 (for other game versions); kept as it is")
               .arg(candidate.id)});
      others.push_back({candidate.raw, candidate.plural});
      continue;
    }
    recipeIndex.insert(candidate.id, static_cast<int>(content.loadedRecipes.size()));
    LoadedRecipe loaded;
    loaded.name = candidate.id + QStringLiteral(".json");
    loaded.path = candidate.raw->path;
    loaded.bytes = candidate.raw->bytes;
    loaded.recipe = std::move(candidate.recipe);
    loaded.forms = candidate.forms;
    content.loadedRecipes.push_back(std::move(loaded));
  }

  std::stable_sort(advancements.begin(), advancements.end(),
                   [&](const AdvancementCandidate& a, const AdvancementCandidate& b) {
                     return (a.plural == rowPlural) > (b.plural == rowPlural);
                   });
  for (const AdvancementCandidate& candidate : advancements) {
    const int index = recipeIndex.value(candidate.id, -1);
    LoadedRecipe* owner = index >= 0 ? &content.loadedRecipes[index] : nullptr;
    if (owner == nullptr || candidate.unlock.recipeId != candidate.id ||
        !owner->advancementPath.isEmpty()) {
      others.push_back({candidate.raw, candidate.plural});
      continue;
    }
    owner->advancementPath = candidate.raw->path;
    owner->advancementBytes = candidate.raw->bytes;
    owner->recipe.trigger_item = candidate.unlock.triggerItem;
  }

  // Every entry not managed above, in zip order; the pack's item tags among them are listed.
  std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
    return a.first < b.first;  // the entries live in one vector in zip order
  });
  QHash<QString, int> tagIndex;
  for (const auto& [entry, plural] : others) {
    content.keptEntries.push_back({entry->path, entry->bytes});
    const Located at = Locate(entry->path);
    if (at.place != Place::ItemTag || !at.rest.endsWith(QLatin1String(".json"))) continue;
    const QString id = u'#' + at.nameSpace + u':' + WithoutJson(at.rest);
    std::optional<PackItemTag> tag = ReadItemTag(id, entry->bytes);
    if (!tag) {
      diagnostics.push_back({entry->path, QStringLiteral("not an item tag the program can read")});
      continue;
    }
    const int known = tagIndex.value(id, -1);
    if (known < 0) {
      tagIndex.insert(id, static_cast<int>(content.itemTags.size()));
      content.itemTags.push_back(std::move(*tag));
    } else if (plural == rowPlural) {
      content.itemTags[known] = std::move(*tag);  // the spelling the target reads wins
    }
  }

  // The library, and the namespace holding most recipes for new ones.
  std::map<QString, int> perNamespace;
  content.recipes.entries.reserve(content.loadedRecipes.size());
  for (const LoadedRecipe& loaded : content.loadedRecipes) {
    content.recipes.entries.push_back({loaded.name, loaded.recipe});
    const QString ns = SplitIdentifier(loaded.name).nameSpace;
    if (ns != QLatin1String("minecraft")) ++perNamespace[ns];
  }
  int most = 0;
  for (const auto& [ns, count] : perNamespace) {
    if (count > most || (count == most && Utf16Less(ns, content.nameSpace))) {
      most = count;
      content.nameSpace = ns;
    }
  }
  content.recipes.SortByName();

  Result<DatapackContent> result(std::move(content));
  result.diagnostics = std::move(diagnostics);
  return result;
}
