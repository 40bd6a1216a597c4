/*
 * Builds the resource set in one pass. It reads dataPaths.json, resolves and parses the five
 * per-version data files, and then derives, in this order: items, first releases, block and food
 * sets, merged crafting plus the builder's smelting recipes, tags, English names, icons and
 * categories, and last the newer package's items. Later steps use earlier results: recipes feed
 * ingredient use, ingredient use feeds categories, and the data's categories guide the newer
 * items' categories. The first failure ends the build with nullopt and a message in `error`.
 */
#include "build_resources/package_build.h"

#include "build_resources/crafting_recipe.h"
#include "build_resources/first_release.h"
#include "build_resources/icon_source.h"
#include "build_resources/item_category.h"
#include "build_resources/newer_releases.h"
#include "build_resources/recipe_merge_all.h"
#include "build_resources/recipe_naming.h"
#include "build_resources/release_order.h"
#include "format/recipe_writer.h"
#include "json/json_value.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

namespace {

// One usable entry of items.json; entries without an integer id or a name never become one.
struct PackageItem {
  int id = 0;
  QString name;
  QString displayName;
  bool wearsOut = false;
  int stackSize = 0;  // 0 when the data gives none the game could have
};

// Collects the first failure; later steps check `failed()` and stop.
struct Failure {
  // May be null; then failures are only counted through `set`.
  QString* error;
  bool set = false;
  void operator()(const QString& text) {
    // Only the first text reaches `error`; later calls just keep `set` true.
    if (!set && error) *error = text;
    set = true;
  }
  bool failed() const { return set; }
};

// Returns nullopt both when the file cannot be opened and when its bytes do not parse. Each case
// records its own failure.
std::optional<JsonValue> ReadJsonFile(const QString& path, Failure& fail) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return std::nullopt;
  }
  std::optional<JsonValue> value = ParseJson(file.readAll());
  if (!value) fail(QStringLiteral("%1 is not valid JSON").arg(path));
  return value;
}

// "" when `object` is not an object, lacks `name`, or holds a non-string there, so callers cannot
// tell a missing member from an empty one.
QString StringOf(const JsonValue& object, const char* name) {
  if (!object.isObject()) return {};
  const JsonValue* value = object.asObject().find(QString::fromLatin1(name));
  return value != nullptr && value->isString() ? value->asString() : QString();
}

// Null for a non-object as well as for a missing member.
const JsonValue* MemberOf(const JsonValue& object, const QString& name) {
  return object.isObject() ? object.asObject().find(name) : nullptr;
}

// dataPaths.json maps each kind of data of a version to the folder that holds it.
std::optional<QString> DataFile(const JsonValue& dataPaths, const PackageSources& sources,
                                const char* kind, Failure& fail) {
  // A missing "pc", a missing version or an empty folder all end in the same failure. This
  // includes an empty version, which can come from NewestRelease.
  const JsonValue* pc = MemberOf(dataPaths, QStringLiteral("pc"));
  const JsonValue* version = pc ? MemberOf(*pc, sources.version) : nullptr;
  const QString folder = version ? StringOf(*version, kind) : QString();
  if (folder.isEmpty()) {
    fail(QStringLiteral("minecraft-data has no %1 for version %2")
             .arg(QString::fromLatin1(kind), sources.version));
    return std::nullopt;
  }
  // Example: dataRoot "/d", folder "pc/26.1", kind "items" give "/d/data/pc/26.1/items.json".
  return sources.dataRoot + QStringLiteral("/data/") + folder + QLatin1Char('/') +
         QString::fromLatin1(kind) + QStringLiteral(".json");
}

// The versions are the keys under "pc". The newest is the last in SortedReleases' order, or ""
// when "pc" has none.
QString NewestRelease(const JsonValue& dataPaths) {
  const JsonValue* pc = MemberOf(dataPaths, QStringLiteral("pc"));
  QStringList versions;
  if (pc != nullptr && pc->isObject()) {
    for (const JsonMember& member : pc->asObject().members()) versions.push_back(member.name);
  }
  const QStringList releases = SortedReleases(versions);
  return releases.isEmpty() ? QString() : releases.back();
}

}  // namespace

std::optional<ResourceSet> BuildFromPackages(const PackageSources& given, const BuilderFacts& facts,
                                             const Progress& progress, QString* error) {
  Failure fail{error};
  const auto dataPaths =
      ReadJsonFile(given.dataRoot + QStringLiteral("/data/dataPaths.json"), fail);
  if (!dataPaths) return std::nullopt;
  PackageSources sources = given;
  // A given version is used as is; only an empty one is replaced by the newest mapped release.
  if (sources.version.isEmpty()) sources.version = NewestRelease(*dataPaths);
  progress(QStringLiteral("reading minecraft-data for %1").arg(sources.version));
  std::optional<JsonValue> itemsJson, blocksJson, foodsJson, languageJson, recipesJson;
  // Files are resolved and read in this fixed order, and the first one that is unmapped or
  // unreadable stops the build.
  for (auto [kind, target] : {std::pair{"items", &itemsJson}, std::pair{"blocks", &blocksJson},
                              std::pair{"foods", &foodsJson}, std::pair{"language", &languageJson},
                              std::pair{"recipes", &recipesJson}}) {
    const auto path = DataFile(*dataPaths, sources, kind, fail);
    if (!path) return std::nullopt;
    *target = ReadJsonFile(*path, fail);
    if (!*target) return std::nullopt;
  }
  // The casts below (asArray, asObject) rely on this check passing for all five files.
  if (!itemsJson->isArray() || !blocksJson->isArray() || !foodsJson->isArray() ||
      !languageJson->isObject() || !recipesJson->isObject()) {
    fail(QStringLiteral("minecraft-data files do not have the expected shape"));
    return std::nullopt;
  }

  // Items. "air" is the empty slot, not something a recipe could hold.
  std::vector<PackageItem> items;
  QHash<qint64, QString> nameOfId;
  for (const JsonValue& entry : itemsJson->asArray()) {
    const JsonValue* id = MemberOf(entry, QStringLiteral("id"));
    PackageItem item;
    item.name = StringOf(entry, "name");
    item.displayName = StringOf(entry, "displayName");
    // Display name is read before this check, but a skipped entry never records anything,
    // including its id.
    if (id == nullptr || !id->isInteger() || item.name.isEmpty()) continue;
    item.id = static_cast<int>(id->asInteger());
    item.wearsOut = MemberOf(entry, QStringLiteral("maxDurability")) != nullptr;
    // The data names one size per item for its version; no item's size changed from 1.20.5 (the
    // first release that refuses a recipe result above it) to the data's version.
    if (const JsonValue* stack = MemberOf(entry, QStringLiteral("stackSize"));
        stack != nullptr && stack->isInteger() && stack->asInteger() >= 1 &&
        stack->asInteger() <= 99) {
      item.stackSize = static_cast<int>(stack->asInteger());
    }
    // Records "air" too, so recipe data that names it by id still resolves. It is kept out of
    // `items` just below.
    nameOfId.insert(item.id, item.name);
    if (item.name != QStringLiteral("air")) items.push_back(item);
  }
  QSet<QString> itemIds;
  // The "minecraft:" form is the one recipes and tags compare against.
  for (const PackageItem& item : items) itemIds.insert(QStringLiteral("minecraft:") + item.name);
  progress(QStringLiteral("items: %1").arg(items.size()));

  // When each item arrived, and the items of the releases after the data's.
  std::optional<std::vector<ReleaseItemList>> lists = ReadDataItemLists(
      sources.dataRoot, *dataPaths, QString::fromLatin1(kOldestRelease), sources.version, error);
  if (!lists) return std::nullopt;
  std::optional<NewerReleases> newer;
  if (!sources.texturesRoot.isEmpty()) {
    QSet<QString> names;
    for (const PackageItem& item : items) names.insert(item.name);
    newer = ReadNewerReleases(TexturePackage(sources.texturesRoot), sources.version, names, error);
    if (!newer) return std::nullopt;
    // The package's lists are appended after the data's lists, so FirstReleases sees every release
    // in order, oldest first.
    lists->insert(lists->end(), newer->lists.begin(), newer->lists.end());
    progress(QStringLiteral("minecraft-textures: %1 items of the releases after %2%3")
                 .arg(newer->added.size())
                 .arg(sources.version, newer->newest.isEmpty()
                                           ? QString()
                                           : QStringLiteral(" up to ") + newer->newest));
  }
  // `firstReleaseOf` returns "" for a name that no list holds.
  const std::map<QString, QString> firstReleases = FirstReleases(*lists);
  auto firstReleaseOf = [&firstReleases](const QString& name) {
    const auto found = firstReleases.find(name);
    return found != firstReleases.end() ? found->second : QString();
  };
  progress(QStringLiteral("first releases from %1 item lists").arg(lists->size()));

  QSet<QString> blocks, walkThrough, foods;
  for (const JsonValue& entry : blocksJson->asArray()) {
    const QString name = StringOf(entry, "name");
    blocks.insert(name);
    // Blocks with an empty bounding box, meaning no collision, are the walk-through ones.
    if (StringOf(entry, "boundingBox") == QStringLiteral("empty")) walkThrough.insert(name);
  }
  for (const JsonValue& entry : foodsJson->asArray()) foods.insert(StringOf(entry, "name"));

  // Recipes: the listed crafting variants, merged, then the furnace recipes we state.
  ResourceSet set;
  QSet<QString> toolResults;
  // Items with a durability are the tools; the merge takes their ids as results that wear out.
  for (const PackageItem& item : items) {
    if (item.wearsOut) toolResults.insert(QStringLiteral("minecraft:") + item.name);
  }
  CraftingMergeInput mergeInput{*recipesJson, nameOfId, itemIds, toolResults, facts.tags};
  const CraftingMergeOutput crafting = MergeAllCrafting(mergeInput);
  progress(QStringLiteral("crafting: %1 listed variants merged into %2 recipes (%3 skipped)")
               .arg(crafting.variantCount)
               .arg(crafting.recipes.size())
               .arg(crafting.skipped));

  std::vector<NamedRecipe> allRecipes = crafting.recipes;
  for (const NamedRecipe& smelting : facts.smelting) {
    // Only the first ingredient entry and the result are checked. Each must be a known item id, or
    // a tag with at least one member.
    QStringList references = smelting.recipe.ingredients.front().items;
    references.push_back(smelting.recipe.result.item);
    for (const QString& reference : references) {
      // mid(11) drops "#" plus the ten characters after it, so "#minecraft:planks" looks up
      // "planks".
      const bool known = reference.startsWith(QLatin1Char('#'))
                             ? !facts.tags.Members(reference.mid(11)).isEmpty()
                             : itemIds.contains(reference);
      if (!known) {
        fail(QStringLiteral("smelting recipe %1 names unknown %2").arg(smelting.name, reference));
        return std::nullopt;
      }
    }
    allRecipes.push_back(smelting);
  }
  std::vector<QString> names;
  for (const NamedRecipe& recipe : allRecipes) names.push_back(recipe.name);
  // `names[i]` stays aligned with `allRecipes[i]`, which the file names below depend on.
  MakeNamesUnique(names);

  QSet<QString> usedAsIngredient;
  for (std::size_t i = 0; i < allRecipes.size(); ++i) {
    const Recipe& recipe = allRecipes[i].recipe;
    // The archive's recipes keep the oldest form (the program reads every form anyway) and the
    // catalogue's ids.
    const Result<QByteArray> bytes = ComposeRecipeJson(recipe, OldestRow(), {QString(), {}, true});
    if (!bytes) {
      fail(QStringLiteral("recipe %1 could not be composed").arg(names[i]));
      return std::nullopt;
    }
    // Keyed by the now-unique name, so no two recipes overwrite one another.
    set.recipes[names[i] + QStringLiteral(".json")] = *bytes;
    QStringList references;
    for (const KeyEntry& entry : recipe.key) references += entry.items;
    for (const IngredientEntry& entry : recipe.ingredients) references += entry.items;
    for (const QString& reference : references) {
      // A tag counts each of its members as used; this feeds `usedAsIngredient` and through it the
      // categories.
      if (reference.startsWith(QLatin1Char('#'))) {
        for (const QString& member : facts.tags.Members(reference.mid(11))) {
          usedAsIngredient.insert(member);
        }
      } else {
        usedAsIngredient.insert(reference);
      }
    }
  }
  progress(QStringLiteral("recipes: %1 (%2 smelting)")
               .arg(set.recipes.size())
               .arg(facts.smelting.size()));

  // Tags: every tag we know, each member checked against the item list.
  for (const TagDefinition& tag : facts.tags.tags()) {
    for (const QString& member : facts.tags.Members(tag.path)) {
      // Members are compared in their "minecraft:" form, so a tag listing a name that the data
      // lacks stops the build.
      if (!itemIds.contains(member)) {
        fail(QStringLiteral("tag %1 lists unknown item %2").arg(tag.path, member));
        return std::nullopt;
      }
    }
    // The stored values are the tag's own entries, not the expanded members.
    set.tags[tag.path] = tag.values;
  }

  // Names in English: the game's own strings, the package's display name as a fallback.
  const JsonObject& strings = languageJson->asObject();
  auto text = [&](const QString& key) {
    const JsonValue* value = strings.find(key);
    return value != nullptr && value->isString() ? value->asString() : QString();
  };
  // Falls back to "English" and "United States" when the language file lacks these strings.
  set.languages[QStringLiteral("en_us")] = {
      text(QStringLiteral("language.name")).isEmpty() ? QStringLiteral("English")
                                                      : text(QStringLiteral("language.name")),
      text(QStringLiteral("language.region")).isEmpty() ? QStringLiteral("United States")
                                                        : text(QStringLiteral("language.region"))};

  // Icons and categories.
  const QString texturesRoot = sources.assetsRoot + QStringLiteral("/data/") + sources.version;
  const auto textureMap = ReadJsonFile(texturesRoot + QStringLiteral("/items_textures.json"), fail);
  if (!textureMap || !textureMap->isArray()) {
    fail(QStringLiteral("minecraft-assets has no item textures for %1").arg(sources.version));
    return std::nullopt;
  }
  QHash<QString, QString> textureOf;
  for (const JsonValue& entry : textureMap->asArray()) {
    // An entry without a name or texture maps "" and so finds nothing later.
    textureOf.insert(StringOf(entry, "name"), StringOf(entry, "texture"));
  }
  PackageTextures textures(texturesRoot);
  int done = 0, standIns = 0;
  for (const PackageItem& item : items) {
    const QString id = QStringLiteral("minecraft:") + item.name;
    ResourceItem out;
    out.name = item.name;
    // `value` gives "" for an item with no texture entry; the block flag is passed so Icon can
    // treat blocks differently.
    out.icon = textures.Icon(item.name, textureOf.value(item.name), blocks.contains(item.name));
    // The package's icons are only reached when the data's texture path gives nothing.
    if (out.icon.isEmpty() && newer) {
      // Where the game's textures give no picture, the newer package's drawing stands in.
      const auto drawn = newer->icons.find(item.name);
      if (drawn != newer->icons.end()) {
        out.icon = drawn->second;
        ++standIns;
      }
    }
    // "" when the item is in no list from kOldestRelease on.
    out.firstRelease = firstReleaseOf(item.name);
    out.stackSize = item.stackSize;
    ItemFacts itemFacts;
    itemFacts.name = item.name;
    itemFacts.isBlock = blocks.contains(item.name);
    itemFacts.walkThrough = walkThrough.contains(item.name);
    itemFacts.isFood = foods.contains(item.name);
    itemFacts.wearsOut = item.wearsOut;
    itemFacts.usedAsIngredient = usedAsIngredient.contains(id);
    out.category = CategoryOf(itemFacts);
    set.items.push_back(out);

    // English comes from the item key first, then the block key, then the data's display name. An
    // item with none of the three gets no name entry.
    QString english = text(QStringLiteral("item.minecraft.") + item.name);
    if (english.isEmpty()) english = text(QStringLiteral("block.minecraft.") + item.name);
    if (english.isEmpty()) english = item.displayName;
    if (!english.isEmpty()) set.itemNames[id][QStringLiteral("en_us")] = english;
    // Reports every 250 items, so a short list may never report here.
    if (++done % 250 == 0) progress(QStringLiteral("icons: %1 of %2").arg(done).arg(items.size()));
  }

  if (standIns > 0) {
    progress(QStringLiteral("icons drawn by minecraft-textures where the textures have none: %1")
                 .arg(standIns));
  }

  // The newer items: no recipe uses them yet, and only their names tell what they are; their
  // stack sizes are not known.
  std::map<QString, QString> categoryOf;
  // Holds only the data's items, so a newer item's category is judged by the data's categories
  // alone.
  for (const ResourceItem& item : set.items) categoryOf.emplace(item.name, item.category);
  const std::vector<TexturedItem> noItems;
  // The package's added items are exactly those the data lacks, so none repeats an entry already
  // in `set.items`.
  for (const TexturedItem& item : newer ? newer->added : noItems) {
    set.items.push_back(
        {item.name, CategoryByKin(item.name, categoryOf), item.icon, firstReleaseOf(item.name), 0});
    if (!item.english.isEmpty()) {
      set.itemNames[QStringLiteral("minecraft:") + item.name][QStringLiteral("en_us")] =
          item.english;
    }
  }

  // The item-based entries name the newest package release read, or the data's version when the
  // package added nothing or was not given.
  const QString itemRelease = newer && !newer->newest.isEmpty() ? newer->newest : sources.version;
  set.releases = {itemRelease, itemRelease, itemRelease, sources.version, facts.tagsRelease};
  // Only a note: furnace recipes from a different release are still used.
  if (!facts.smeltingRelease.isEmpty() && facts.smeltingRelease != sources.version) {
    progress(
        QStringLiteral("note: the furnace recipes are those of %1").arg(facts.smeltingRelease));
  }
  return set;
}
