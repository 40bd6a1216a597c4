/*
 * Builds a ResourceSet from a client jar in one pass per kind of data. ListJar sorts the entry
 * names once into lookups for recipes, item tags, block tags, item models and textures, and
 * BuildFromJar reads from those. The steps run in a fixed order: tags come first, so recipes can
 * expand "#" references into the items they consume. Recipes come next, so the items step knows
 * which ones are eaten or used as ingredients. Languages from the launcher are read before any of
 * this, so a broken asset index stops the build early. NormaliseGameRecipe reshapes each game
 * recipe before the program's reader sees it.
 */
#include "build_resources/jar_build.h"

#include "archive/resource_archive.h"
#include "build_resources/icon_source.h"
#include "build_resources/item_category.h"
#include "format/recipe_reader.h"
#include "format/recipe_writer.h"
#include "json/json_cursor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <map>

namespace {

// Only this namespace is ever stripped; ids in any other namespace keep their prefix throughout.
const QString kMinecraft = QStringLiteral("minecraft:");

QString StripNamespace(const QString& id) {
  // "minecraft:stick" gives "stick", while "other:stick" comes back unchanged.
  return id.startsWith(kMinecraft) ? id.mid(kMinecraft.size()) : id;
}

// An ingredient written as a string ("minecraft:stick", "#minecraft:planks") becomes the
// object form; arrays are converted element by element.
JsonValue NormaliseIngredient(const JsonValue& value) {
  // Only the leading '#' is removed for tags, so "#minecraft:planks" becomes {"tag":
  // "minecraft:planks"} and keeps its namespace.
  if (value.isString()) {
    JsonValue object = JsonValue::MakeObject();
    const QString& text = value.asString();
    if (text.startsWith(QLatin1Char('#'))) {
      object.asObject().set(QStringLiteral("tag"), JsonValue::String(text.mid(1)));
    } else {
      object.asObject().set(QStringLiteral("item"), JsonValue::String(text));
    }
    return object;
  }
  // The recursion means nested arrays of alternatives are converted at every depth.
  if (value.isArray()) {
    JsonValue list = JsonValue::MakeArray();
    for (const JsonValue& element : value.asArray()) {
      list.asArray().push_back(NormaliseIngredient(element));
    }
    return list;
  }
  // Objects are assumed to be in the reader's form already and pass through untouched.
  return value;
}

// A result may be a bare id string or an object holding "item" or "id". "item" is tried first, so
// an object with both yields its "item". Any other shape gives no id.
std::optional<QString> ResultId(const JsonValue& result) {
  if (result.isString()) return result.asString();
  if (!result.isObject()) return std::nullopt;
  for (const char* name : {"item", "id"}) {
    const JsonValue* id = result.asObject().find(QString::fromLatin1(name));
    if (id != nullptr && id->isString()) return id->asString();
  }
  return std::nullopt;
}

// Every item id and "#" tag reference a recipe consumes.
QStringList ConsumedReferences(const Recipe& recipe) {
  QStringList references;
  // Tag references keep their '#' and namespace here, and duplicates are not removed; callers
  // decide how to expand them.
  for (const KeyEntry& entry : recipe.key) references += entry.items;
  for (const IngredientEntry& entry : recipe.ingredients) references += entry.items;
  return references;
}

struct JarContent {
  std::map<QString, QString> recipeEntries;    // file below recipes/ -> entry name
  std::map<QString, QString> tagEntries;       // tag path -> entry name
  std::map<QString, QString> blockTagEntries;  // block tag path -> entry name
  QSet<QString> itemModels;                    // names with models/item/<name>.json
  QSet<QString> textures;                      // "item/<name>", "block/<name>"
};

JarContent ListJar(const ResourceArchive& jar) {
  JarContent content;
  // The optional "s" accepts both folder spellings, "recipes" and "recipe", and the captured path
  // keeps any subfolders.
  static const QRegularExpression recipe(QStringLiteral("^data/minecraft/recipes?/(.+\\.json)$"));
  static const QRegularExpression tag(QStringLiteral("^data/minecraft/tags/items?/(.+)\\.json$"));
  static const QRegularExpression blockTag(
      QStringLiteral("^data/minecraft/tags/blocks?/(.+)\\.json$"));
  static const QRegularExpression model(
      QStringLiteral("^assets/minecraft/models/item/([^/]+)\\.json$"));
  static const QRegularExpression texture(
      QStringLiteral("^assets/minecraft/textures/((?:item|block)/[^/]+)\\.png$"));
  // Each entry lands in at most one lookup. Because emplace never overwrites, when two entries map
  // to the same key the one met first in archive order wins.
  for (const ArchiveEntry& entry : jar.entries()) {
    if (auto m = recipe.match(entry.name); m.hasMatch()) {
      content.recipeEntries.emplace(m.captured(1), entry.name);
    } else if (auto m = tag.match(entry.name); m.hasMatch()) {
      content.tagEntries.emplace(m.captured(1), entry.name);
    } else if (auto m = blockTag.match(entry.name); m.hasMatch()) {
      content.blockTagEntries.emplace(m.captured(1), entry.name);
    } else if (auto m = model.match(entry.name); m.hasMatch()) {
      content.itemModels.insert(m.captured(1));
    } else if (auto m = texture.match(entry.name); m.hasMatch()) {
      content.textures.insert(m.captured(1));
    }
  }
  return content;
}

// The tag file's values: strings, or {"id": ...} objects of optional entries.
QStringList TagValues(const JsonValue& tag) {
  QStringList values;
  // A tag that is not an object, or has no "values" array, yields an empty list rather than an
  // error.
  const JsonValue* list = tag.isObject() ? tag.asObject().find(QStringLiteral("values")) : nullptr;
  if (list == nullptr || !list->isArray()) return values;
  for (const JsonValue& value : list->asArray()) {
    if (value.isString()) {
      values.push_back(value.asString());
    } else if (value.isObject()) {
      const JsonValue* id = value.asObject().find(QStringLiteral("id"));
      if (id != nullptr && id->isString()) values.push_back(id->asString());
    }
  }
  return values;
}

// Depth-first expansion of a tag into plain item ids, which are added to out as written, namespace
// included. A path with no known tag adds nothing.
void ExpandTag(const std::map<QString, QStringList>& tags, const QString& path,
               QSet<QString>& visiting, QSet<QString>& out) {
  const auto found = tags.find(path);
  // visiting holds the tags on the current chain, so a cycle such as a naming b naming a stops
  // instead of recursing forever.
  if (found == tags.end() || visiting.contains(path)) return;
  visiting.insert(path);
  for (const QString& value : found->second) {
    if (value.startsWith(QLatin1Char('#'))) {
      ExpandTag(tags, StripNamespace(value.mid(1)), visiting, out);
    } else {
      out.insert(value);
    }
  }
  // Leaving the chain frees the path, so a tag reached by a second route is expanded again; out
  // being a set absorbs the repeats.
  visiting.remove(path);
}

struct LanguageFile {
  QString code;
  JsonValue strings;
};

// The other languages from the launcher's assets: indexes/<id>.json lists
// "minecraft/lang/<code>.json" with the hash that names its file under objects/.
std::optional<std::vector<LanguageFile>> ReadLauncherLanguages(const JarSources& sources,
                                                               QString* error) {
  // With no assets folder the result is an empty list, not a failure, and only English names are
  // produced.
  std::vector<LanguageFile> languages;
  if (sources.assetsDir.isEmpty()) return languages;
  const QString indexPath = sources.assetsDir + QStringLiteral("/indexes/") + sources.assetIndex +
                            QStringLiteral(".json");
  QFile indexFile(indexPath);
  std::optional<JsonValue> index;
  if (indexFile.open(QIODevice::ReadOnly)) index = ParseJson(indexFile.readAll());
  const JsonValue* objects =
      index && index->isObject() ? index->asObject().find(QStringLiteral("objects")) : nullptr;
  if (objects == nullptr || !objects->isObject()) {
    // A missing file, unparsable JSON and a file without an "objects" object all end in this same
    // error.
    if (error) *error = QStringLiteral("%1 is not an asset index").arg(indexPath);
    return std::nullopt;
  }
  static const QRegularExpression langName(QStringLiteral("^minecraft/lang/([a-z0-9_]+)\\.json$"));
  static const QRegularExpression hashText(QStringLiteral("^[0-9a-f]{40}$"));
  // Keyed by code, so the languages are later read and appended in code order.
  std::map<QString, QString> hashOf;  // ordered by code
  for (const JsonMember& member : objects->asObject().members()) {
    const auto m = langName.match(member.name);
    if (!m.hasMatch() || !member.value->isObject()) continue;
    const JsonValue* hash = member.value->asObject().find(QStringLiteral("hash"));
    // The hash becomes part of a path: only a plain hex digest may.
    if (hash == nullptr || !hash->isString() || !hashText.match(hash->asString()).hasMatch()) {
      continue;
    }
    hashOf[m.captured(1)] = hash->asString();
  }
  for (const auto& [code, hash] : hashOf) {
    // Asset objects live under a folder named by the first two characters of their hash.
    QFile file(sources.assetsDir + QStringLiteral("/objects/") + hash.left(2) + QLatin1Char('/') +
               hash);
    std::optional<JsonValue> strings;
    if (file.open(QIODevice::ReadOnly)) strings = ParseJson(file.readAll());
    // One unreadable language file fails the whole build, not just that language.
    if (!strings || !strings->isObject()) {
      if (error)
        *error = QStringLiteral("language %1 (%2) cannot be read").arg(code, file.fileName());
      return std::nullopt;
    }
    languages.push_back({code, std::move(*strings)});
  }
  return languages;
}

// An absent key, a non-string value or a non-object container all give an empty string, which
// callers treat as "not given".
QString StringIn(const JsonValue& strings, const QString& key) {
  const JsonValue* value = strings.isObject() ? strings.asObject().find(key) : nullptr;
  return value != nullptr && value->isString() ? value->asString() : QString();
}

}  // namespace

// Works on a copy and returns non-objects unchanged. Results and ingredients are rewritten only
// where the reader's shape differs from the game's.
JsonValue NormaliseGameRecipe(const JsonValue& recipe) {
  if (!recipe.isObject()) return recipe;
  JsonValue out = recipe;
  JsonObject& object = out.asObject();
  if (JsonValue* type = object.find(QStringLiteral("type")); type && type->isString()) {
    *type = JsonValue::String(StripNamespace(type->asString()));
  }
  // Read after the namespace is stripped, so "minecraft:smelting" counts; other cooking kinds are
  // not collapsed.
  const bool smelting = StringIn(out, QStringLiteral("type")) == QStringLiteral("smelting");
  // A smelting result is reduced to its id string. Other kinds whose result object has only "id"
  // gain an "item" copy, and their other members, such as the count, stay as they are.
  if (JsonValue* result = object.find(QStringLiteral("result"))) {
    const std::optional<QString> id = ResultId(*result);
    if (smelting && id) {
      *result = JsonValue::String(*id);
    } else if (!smelting && result->isObject() && id &&
               result->asObject().find(QStringLiteral("item")) == nullptr) {
      result->asObject().set(QStringLiteral("item"), JsonValue::String(*id));
    }
  }
  // Both members get the same treatment: an array is converted element by element, and any other
  // value is converted as a single ingredient.
  for (const char* name : {"ingredients", "ingredient"}) {
    if (JsonValue* value = object.find(QString::fromLatin1(name))) {
      if (value->isArray()) {
        JsonValue list = JsonValue::MakeArray();
        for (const JsonValue& element : value->asArray()) {
          list.asArray().push_back(NormaliseIngredient(element));
        }
        *value = std::move(list);
      } else {
        *value = NormaliseIngredient(*value);
      }
    }
  }
  // The key object is rebuilt member by member, each symbol's ingredient converted in turn.
  if (JsonValue* key = object.find(QStringLiteral("key")); key && key->isObject()) {
    JsonValue normalised = JsonValue::MakeObject();
    for (const JsonMember& member : key->asObject().members()) {
      normalised.asObject().set(member.name, NormaliseIngredient(*member.value));
    }
    *key = std::move(normalised);
  }
  return out;
}

std::optional<ResourceSet> BuildFromJar(const JarSources& sources, const Progress& progress,
                                        QString* error) {
  ResourceArchive jar;
  // Nothing else is attempted when the archive cannot be opened.
  if (!jar.OpenResourceArchive(sources.jar)) {
    if (error) *error = QStringLiteral("cannot open %1 as a zip archive").arg(sources.jar);
    return std::nullopt;
  }
  progress(QStringLiteral("reading %1 (%2 entries)").arg(sources.jar).arg(jar.entries().size()));
  const JarContent content = ListJar(jar);

  // English is required, because item names and the item list itself come from it.
  std::optional<JsonValue> english =
      jar.LoadJsonEntry(QStringLiteral("assets/minecraft/lang/en_us.json"));
  if (!english || !english->isObject()) {
    if (error) *error = QStringLiteral("the jar has no readable assets/minecraft/lang/en_us.json");
    return std::nullopt;
  }
  // ReadLauncherLanguages fills in error itself, so its failure is passed straight on.
  std::optional<std::vector<LanguageFile>> others = ReadLauncherLanguages(sources, error);
  if (!others) return std::nullopt;

  ResourceSet set;

  // Tags.
  for (const auto& [path, entry] : content.tagEntries) {
    const std::optional<JsonValue> tag = jar.LoadJsonEntry(entry);
    // An unreadable tag file is dropped silently; references to it then expand to nothing.
    if (tag) set.tags[path] = TagValues(*tag);
  }
  // An item tag naming a tag the jar has only among its block tags takes the block tag, and
  // whatever that one names in turn: the blocks are the items of the same name.
  QStringList wanted;
  // A work list of every tag value. A pulled-in block tag is entered into set.tags before its
  // values are queued, so the count check stops chains and cycles from being loaded twice.
  for (const auto& [path, values] : set.tags) wanted += values;
  while (!wanted.isEmpty()) {
    const QString value = wanted.takeLast();
    if (!value.startsWith(QLatin1Char('#'))) continue;
    const QString path = StripNamespace(value.mid(1));
    if (set.tags.count(path) != 0) continue;
    const auto blockEntry = content.blockTagEntries.find(path);
    if (blockEntry == content.blockTagEntries.end()) continue;
    const std::optional<JsonValue> tag = jar.LoadJsonEntry(blockEntry->second);
    // An unreadable block tag is still recorded, as empty, so it is not looked up again.
    set.tags[path] = tag ? TagValues(*tag) : QStringList();
    wanted += set.tags[path];
  }
  progress(QStringLiteral("tags: %1").arg(set.tags.size()));

  // Recipes, through the program's own reader and writer.
  QSet<QString> consumed, cooked;
  // kept counts recipes kept in the game's form. skipped counts unreadable entries, recipes
  // without a type and recipes that fail conversion.
  int skipped = 0, kept = 0;
  for (const auto& [file, entry] : content.recipeEntries) {
    const std::optional<JsonValue> raw = jar.LoadJsonEntry(entry);
    if (!raw) {
      ++skipped;
      continue;
    }
    const QString type = StripNamespace(StringIn(*raw, QStringLiteral("type")));
    // The type is compared after its namespace is stripped, so both spellings of the kind are
    // caught.
    if (type == QStringLiteral("smoking")) {
      // Whatever a smoker cooks or makes is food.
      const Result<Recipe> smoked = ReadAnyKindRecipeJson(NormaliseGameRecipe(*raw));
      if (smoked) {
        for (const QString& reference : ConsumedReferences(*smoked)) cooked.insert(reference);
      }
      // The result is read from the raw JSON, so it is marked as cooked even when the recipe
      // itself fails to parse.
      if (const JsonValue* result = raw->asObject().find(QStringLiteral("result"))) {
        if (const auto id = ResultId(*result)) cooked.insert(*id);
      }
    }
    // The kinds the editor edits are rewritten in its own form below. The others (the special
    // crafting kinds, and kinds newer than this program) have nothing to show, but their names
    // are the game's recipe ids a pack may refer to: they are kept in the game's words.
    const RecipeKind* kind = FindRecipeKind(type);
    // A null kind means the type is unknown to the program. Such recipes, with any type text, are
    // kept normalised; only a missing or empty type is counted as skipped.
    if (kind == nullptr || !kind->editable) {
      if (type.isEmpty()) {
        ++skipped;
      } else {
        set.recipes[file] = ComposeJson(NormaliseGameRecipe(*raw));
        ++kept;
      }
      continue;
    }
    Result<Recipe> recipe = ReadRecipeJson(NormaliseGameRecipe(*raw));
    if (recipe) {
      // The archive holds the program's own form only: the game's other members (category,
      // show_notification) and its spelling of the kind are not part of it.
      recipe->namespacedType = false;
      recipe->keptMembers.clear();
      recipe->keptResultMembers.clear();
    }
    // The oldest form that can say the kind: 1.13's for the kinds it has, and smithing
    // (1.20) or transmute (1.21.2) in the form of the release they arrived in.
    const Result<QByteArray> bytes =
        recipe ? ComposeRecipeJson(*recipe, FirstRowOf(type), {QString(), {}, true})
               : Result<QByteArray>::Failure(recipe.error());
    // A failed read is folded into bytes, so a single branch counts both read and write failures.
    if (!bytes) {
      ++skipped;
      continue;
    }
    // Keyed by the path below the recipes folder, such as "oak_planks.json", which is also the
    // game's recipe id.
    set.recipes[file] = *bytes;
    // Tags are expanded through set.tags, which by now includes the pulled-in block tags. Each
    // reference starts a fresh chain. Plain items are kept with their namespace, to match
    // "minecraft:"+name below.
    for (const QString& reference : ConsumedReferences(*recipe)) {
      if (reference.startsWith(QLatin1Char('#'))) {
        QSet<QString> visiting;
        ExpandTag(set.tags, StripNamespace(reference.mid(1)), visiting, consumed);
      } else {
        consumed.insert(reference);
      }
    }
  }
  // Both kinds of recipe share set.recipes, so its size minus kept is the number converted to the
  // program's form.
  progress(QStringLiteral("recipes: %1 in the program's form, %2 of kinds it does not edit, %3 "
                          "unreadable")
               .arg(set.recipes.size() - kept)
               .arg(kept)
               .arg(skipped));

  // Items: the names the language file gives an item or block, where the jar shows the item
  // (its item model, or without models a texture for it).
  static const QRegularExpression nameKey(
      QStringLiteral("^(item|block)\\.minecraft\\.([a-z0-9_]+)$"));
  // Using |= means a name that has both an item and a block key counts as a block, and a name with
  // only an item key keeps the map's default of false.
  std::map<QString, bool> names;  // name -> is a block
  for (const JsonMember& member : english->asObject().members()) {
    const auto m = nameKey.match(member.name);
    if (!m.hasMatch()) continue;
    const bool block = m.captured(1) == QStringLiteral("block");
    names[m.captured(2)] |= block;
  }
  // The jar is read only for textures that ListJar saw, and a missing texture gives an empty byte
  // array.
  const TextureReader read = [&jar, &content](const QString& folder, const QString& path) {
    if (!content.textures.contains(folder + QLatin1Char('/') + path)) return QByteArray();
    const auto bytes = jar.ReadEntry(QStringLiteral("assets/minecraft/textures/") + folder +
                                     QLatin1Char('/') + path + QStringLiteral(".png"));
    return bytes ? QByteArray(bytes->data, static_cast<qsizetype>(bytes->size)) : QByteArray();
  };
  // When the jar has item models, a name needs a model to be listed, even if its icon comes out
  // empty. Without models, a name needs a non-empty icon. This keeps language keys that have no
  // item off the list.
  const bool haveModels = !content.itemModels.isEmpty();
  for (const auto& [name, isBlock] : names) {
    QByteArray icon;
    if (haveModels) {
      if (!content.itemModels.contains(name)) continue;
      icon = ChooseIcon(read, name, QString(), isBlock);
    } else {
      icon = ChooseIcon(read, name, QString(), isBlock);
      if (icon.isEmpty()) continue;
    }
    const QString id = kMinecraft + name;
    ItemFacts facts;
    facts.name = name;
    facts.isBlock = isBlock;
    // walkThrough and wearsOut stay false, because the jar gives no such data, so CategoryOf falls
    // back on names for those cases.
    facts.isFood = cooked.contains(id);
    facts.usedAsIngredient = consumed.contains(id);
    // The jar keeps no stack sizes in its data (the game's code sets them): they stay unknown,
    // and the checker does not judge result counts by them.
    set.items.push_back({name, CategoryOf(facts), icon, QString(), 0});

    const QString itemKey = QStringLiteral("item.minecraft.") + name;
    const QString blockKey = QStringLiteral("block.minecraft.") + name;
    // The item key is tried first, and the block key only when the item key gives nothing.
    auto nameIn = [&](const JsonValue& strings) {
      const QString text = StringIn(strings, itemKey);
      return text.isEmpty() ? StringIn(strings, blockKey) : text;
    };
    // A language contributes a name only where its text is non-empty, so missing translations
    // leave no entry.
    if (const QString text = nameIn(*english); !text.isEmpty()) {
      set.itemNames[id][QStringLiteral("en_us")] = text;
    }
    for (const LanguageFile& language : *others) {
      if (const QString text = nameIn(language.strings); !text.isEmpty()) {
        set.itemNames[id][language.code] = text;
      }
    }
  }
  progress(QStringLiteral("items: %1").arg(set.items.size()));

  // A language's own "language.name" and "language.region" strings take precedence; the other
  // languages fall back to their code and an empty region.
  auto languageInfo = [](const JsonValue& strings, const QString& name, const QString& region) {
    const QString givenName = StringIn(strings, QStringLiteral("language.name"));
    const QString givenRegion = StringIn(strings, QStringLiteral("language.region"));
    return LanguageInfo{givenName.isEmpty() ? name : givenName,
                        givenRegion.isEmpty() ? region : givenRegion};
  };
  for (const LanguageFile& language : *others) {
    set.languages[language.code] = languageInfo(language.strings, language.code, QString());
  }
  // Assigned after the loop, so this entry replaces any en_us entry that came from the asset
  // index.
  set.languages[QStringLiteral("en_us")] =
      languageInfo(*english, QStringLiteral("English"), QStringLiteral("United States"));

  // version.json: {"id": "1.21.4", "name": "1.21.4", ...}.
  QString release;
  // "id" is tried before "name". Without version.json, or with neither string present, the value
  // from sources is used, which may be empty.
  if (const auto version = jar.LoadJsonEntry(QStringLiteral("version.json"))) {
    for (const QString& key : {QStringLiteral("id"), QStringLiteral("name")}) {
      if (release.isEmpty()) release = StringIn(*version, key);
    }
  }
  if (release.isEmpty()) release = sources.version;
  // The same release fills all five slots.
  set.releases = {release, release, release, release, release};
  return set;
}
