/*
 * Builds, once per process, the tables of game-version rows, recipe kinds, later-added kind
 * members, data folders and item renames from compact fact arrays, and answers questions against
 * them. It maps a key, release or pack format number to a row, tells whether a row has a kind or
 * which members it requires or does not read, converts cooking times and item ids between rows,
 * and finds the row that best fits the forms seen in a pack. FormatRows and RecipeKinds are built
 * on first call and kept. A row's index() is its position in that vector, in kRows order from
 * oldest to newest, and every "from row X on" test compares those indices. Kind and folder tables
 * name rows by key, the first release of a row's line.
 */
#include "format/version_table.h"

#include <QHash>

#include <limits>

namespace {

using IF = IngredientForm;
using CR = CraftingResultForm;
using KR = CookingResultForm;
using SR = StonecuttingResultForm;
using TR = TransmuteResultForm;
using PF = PredicateForm;
using MF = PackMetaForm;
using CT = ComponentTextForm;

// The facts of ../shared/GAME-VERSIONS.md, one line a row. A correction is an edit of a line;
// a new game version is a new line at the end. Two facts that page does not name come from the
// game's own 1.21.5 data: crafting_transmute's result became an object ({"id": …}, with a
// count and components) where 1.21.2 – 1.21.4 wrote an item id, and smithing_trim gained its
// "pattern" member.
struct RowFacts {
  const char* releases;  // space-separated, oldest first; the first is the row's key
  // The pack format number: Below compares major first, then minor, and FormatText shows a zero
  // minor as the major alone.
  int major;
  int minor;
  bool plural;  // recipes/, advancements/, tags/items/
  IF ingredient;
  CR crafting;
  KR cooking;
  SR stonecutting;
  TR transmute;
  PF predicate;
  MF meta;
  // Copied to acceptsBareCraftingResult. Contradictions counts a seen bare crafting result against
  // the rows where this is false.
  bool bareCraftingResult;
  // Copied to trimNamesPattern, which makes the writer derive a smithing_trim's pattern from its
  // template.
  bool trimPattern;
  bool components;  // a result may carry item data
  CT componentText;
  // This and the next flag are copied as they stand, to showInTooltipMembers and
  // customModelDataObject.
  bool showInTooltip;
  bool modelDataObject;
};

// clang-format off
const RowFacts kRows[] = {
    {"1.13 1.13.1 1.13.2 1.14 1.14.1 1.14.2 1.14.3 1.14.4", 4, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemField, MF::PackFormat, false, false, false, CT::JsonString, false, false},
    {"1.15 1.15.1 1.15.2 1.16 1.16.1",   5, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemField, MF::PackFormat, false, false, false, CT::JsonString, false, false},
    {"1.16.2 1.16.3 1.16.4 1.16.5",      6, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemField, MF::PackFormat, false, false, false, CT::JsonString, false, false},
    {"1.17 1.17.1",                      7, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemsList, MF::PackFormat, false, false, false, CT::JsonString, false, false},
    {"1.18 1.18.1",                      8, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemsList, MF::PackFormat, false, false, false, CT::JsonString, false, false},
    {"1.18.2",                           9, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemsList, MF::PackFormat, false, false, false, CT::JsonString, false, false},
    {"1.19 1.19.1 1.19.2 1.19.3",       10, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemsList, MF::PackFormat, false, false, false, CT::JsonString, false, false},
    {"1.19.4",                          12, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemsList, MF::PackFormat, false, false, false, CT::JsonString, false, false},
    {"1.20 1.20.1",                     15, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemsList, MF::PackFormat, false, false, false, CT::JsonString, false, false},
    {"1.20.2",                          18, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemsList, MF::SupportedFormats, false, false, false, CT::JsonString, false, false},
    {"1.20.3 1.20.4",                   26, 0, true, IF::Object, CR::ItemObject, KR::String, SR::StringAndCount, TR::String, PF::ItemsList, MF::SupportedFormats, false, false, false, CT::JsonString, false, false},
    {"1.20.5 1.20.6",                   41, 0, true, IF::Object, CR::IdObject, KR::IdObject, SR::IdObject, TR::String, PF::ItemsString, MF::SupportedFormats, false, false, true, CT::JsonString, true, false},
    {"1.21 1.21.1",                     48, 0, false, IF::Object, CR::IdObject, KR::IdObject, SR::IdObject, TR::String, PF::ItemsString, MF::SupportedFormats, false, false, true, CT::JsonString, true, false},
    {"1.21.2 1.21.3",                   57, 0, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::String, PF::ItemsString, MF::SupportedFormats, false, false, true, CT::JsonString, true, false},
    {"1.21.4",                          61, 0, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::String, PF::ItemsString, MF::SupportedFormats, false, false, true, CT::JsonString, true, true},
    {"1.21.5",                          71, 0, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::IdObject, PF::ItemsString, MF::SupportedFormats, false, true, true, CT::Inline, false, true},
    {"1.21.6",                          80, 0, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::IdObject, PF::ItemsString, MF::SupportedFormats, false, true, true, CT::Inline, false, true},
    {"1.21.7 1.21.8",                   81, 0, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::IdObject, PF::ItemsString, MF::SupportedFormats, false, true, true, CT::Inline, false, true},
    {"1.21.9 1.21.10",                  88, 0, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::IdObject, PF::ItemsString, MF::MinMaxFormat, false, true, true, CT::Inline, false, true},
    {"1.21.11",                         94, 1, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::IdObject, PF::ItemsString, MF::MinMaxFormat, false, true, true, CT::Inline, false, true},
    {"26.1 26.1.1 26.1.2",             101, 1, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::IdObject, PF::ItemsString, MF::MinMaxFormat, true, true, true, CT::Inline, false, true},
    // No change of the forms is known for 26.2 and 26.3: written as 26.1, with their numbers.
    {"26.2",                           107, 1, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::IdObject, PF::ItemsString, MF::MinMaxFormat, true, true, true, CT::Inline, false, true},
    {"26.3",                           121, 0, false, IF::String, CR::IdObject, KR::IdObject, SR::IdObject, TR::IdObject, PF::ItemsString, MF::MinMaxFormat, true, true, true, CT::Inline, false, true},
};

// The kinds of the game's recipes and the rows that have them. A kind that arrived inside a
// row's range (stonecutting with 1.14) counts for the whole row: its format number is the
// same for all of those releases. The editable ones come in the order the editor offers them.
using KF = KindFamily;
using KS = KindResult;
struct KindFacts {
  // The kind id without a namespace, matched exactly by FindRecipeKind.
  const char* kind;
  KF family;
  const char* label;
  // Space-separated member names of the one-ingredient slots; "?" marks one that may be
  // left out.
  const char* slotMembers;
  KS result;
  // Carried into RecipeKind as is; it is 0 for every kind outside the Cooking family.
  qint32 cookingTime;
  // firstRow and lastRow must be row keys, since HasKind looks them up with IndexOfKey. An empty
  // lastRow means the kind lasts to the newest row.
  const char* firstRow;
  const char* lastRow;
  // Only kinds with editable set are returned by EditableRecipeKinds, in table order.
  bool editable;
};
// FindRecipeKind returns the first entry with a matching id, so each kind should appear once.
const KindFacts kKinds[] = {
    {"crafting_shaped",    KF::Crafting,     "Shaped",             "",                        KS::Crafting,     0,   "1.13",   "",       true},
    {"crafting_shapeless", KF::Crafting,     "Shapeless",          "",                        KS::Crafting,     0,   "1.13",   "",       true},
    {"smelting",           KF::Cooking,      "Smelting",           "ingredient",              KS::Cooking,      200, "1.13",   "",       true},
    {"blasting",           KF::Cooking,      "Blasting",           "ingredient",              KS::Cooking,      100, "1.13",   "",       true},
    {"smoking",            KF::Cooking,      "Smoking",            "ingredient",              KS::Cooking,      100, "1.13",   "",       true},
    {"campfire_cooking",   KF::Cooking,      "Campfire cooking",   "ingredient",              KS::Cooking,      600, "1.13",   "",       true},
    {"stonecutting",       KF::Stonecutting, "Stonecutting",       "ingredient",              KS::Stonecutting, 0,   "1.13",   "",       true},
    {"smithing_transform", KF::Smithing,     "Smithing transform", "template? base addition?", KS::Crafting,     0,   "1.20",   "",       true},
    {"smithing_trim",      KF::Smithing,     "Smithing trim",      "template? base addition?", KS::None,         0,   "1.20",   "",       true},
    {"crafting_transmute", KF::Transmute,    "Transmute",          "input material",          KS::Transmute,    0,   "1.21.2", "",       true},
    // The target's or source's data carries over to the result, as the transmute's input does.
    {"crafting_dye",       KF::Transmute,    "Dye",                "target dye",              KS::Crafting,     0,   "26.1",   "",       true},
    {"crafting_imbue",     KF::Transmute,    "Imbue",              "source material",         KS::Crafting,     0,   "26.1",   "",       true},
    {"smithing",           KF::Smithing,     "Smithing (1.16)",    "base addition",            KS::Crafting,     0,   "1.15",   "1.19.4", true},
    {"crafting_decorated_pot", KF::Special,   "", "", KS::None, 0, "1.20", "", false},
    {"crafting_special_armordye",          KF::Special, "", "", KS::None, 0, "1.13", "1.21.11", false},
    {"crafting_special_bannerduplicate",   KF::Special, "", "", KS::None, 0, "1.13", "", false},
    {"crafting_special_banneraddpattern",  KF::Special, "", "", KS::None, 0, "1.13", "1.13", false},
    {"crafting_special_bookcloning",       KF::Special, "", "", KS::None, 0, "1.13", "", false},
    {"crafting_special_firework_rocket",   KF::Special, "", "", KS::None, 0, "1.13", "", false},
    {"crafting_special_firework_star",     KF::Special, "", "", KS::None, 0, "1.13", "", false},
    {"crafting_special_firework_star_fade", KF::Special, "", "", KS::None, 0, "1.13", "", false},
    {"crafting_special_mapcloning",        KF::Special, "", "", KS::None, 0, "1.13", "1.21.11", false},
    {"crafting_special_mapextending",      KF::Special, "", "", KS::None, 0, "1.13", "", false},
    {"crafting_special_repairitem",        KF::Special, "", "", KS::None, 0, "1.13", "", false},
    {"crafting_special_shielddecoration",  KF::Special, "", "", KS::None, 0, "1.13", "", false},
    {"crafting_special_shulkerboxcoloring", KF::Special, "", "", KS::None, 0, "1.13", "1.21", false},
    {"crafting_special_suspiciousstew",    KF::Special, "", "", KS::None, 0, "1.13", "", false},
    {"crafting_special_tippedarrow",       KF::Special, "", "", KS::None, 0, "1.13", "1.21.11", false},
    // Its ingredients are item predicates with potion contents: kept as it is.
    {"brewing",                            KF::Special, "", "", KS::None, 0, "26.3", "", false},
};

// Members kinds gained later, each from a row on: a bare name is new and required, "name?" new
// and optional, "name!" was there and becomes required.
struct LaterFacts {
  const char* kind;
  const char* fromRow;
  // Parsed in RecipeKinds: a trailing "?" makes a member Optional, "!" makes it NowRequired, and
  // the suffix is removed from the name.
  const char* members;
};
const LaterFacts kLaterMembers[] = {
    {"crafting_transmute",                  "26.1", "material_count? add_material_count_to_result?"},
    {"crafting_decorated_pot",              "26.1", "back left right front result"},
    {"crafting_special_bannerduplicate",    "26.1", "banner result"},
    {"crafting_special_bookcloning",        "26.1", "source material allowed_generations? result"},
    {"crafting_special_firework_rocket",    "26.1", "shell fuel star result"},
    {"crafting_special_firework_star",      "26.1", "trail twinkle fuel dye shapes result"},
    {"crafting_special_firework_star_fade", "26.1", "target dye result"},
    {"crafting_special_mapextending",       "26.1", "map material result"},
    {"crafting_special_shielddecoration",   "26.1", "target banner result"},
    {"smelting",                            "26.3", "cookingtime!"},
    {"blasting",                            "26.3", "cookingtime!"},
    {"smoking",                             "26.3", "cookingtime!"},
    {"campfire_cooking",                    "26.3", "cookingtime!"},
};
// Facts that changed once, by the first row with the new form.
const char* const kRecipesCriterionFrom = "26.3";
// Only smoking and blasting times change at this row; CookingTimeFor does the conversion.
const char* const kFurnaceCookingTimesFrom = "26.3";
// The rows that compare a result's count with its stack size: from the first, up to (not
// including) the second.
const char* const kStackSizeCheckedFrom = "1.20.5";
// Together with the row above, resultWithinStackSize holds for rows 1.20.5 – 1.20.6 through
// 1.21.11 only.
const char* const kStackSizeUnknownFrom = "26.1";
// clang-format on

// The folders 1.21 renamed, up to 1.20.6 and from 1.21 on; and recipe tags, which 26.3 added
// under the singular name.
struct FolderFacts {
  DataFolderKind kind;
  // An empty plural marks a folder that never had a plural name; BuildRows then uses the singular
  // name even on plural rows.
  const char* plural;
  const char* singular;
  // Rows before this key get an empty folder name, which FormatRow::folder returns as-is.
  const char* firstRow;
  const char* what;
  // Copied into DataFolder as is.
  bool rewritten;
};
// clang-format off
const FolderFacts kFolders[] = {
    {DataFolderKind::Recipe,        "recipes",           "recipe",          "1.13", "recipe files",         true},
    {DataFolderKind::Advancement,   "advancements",      "advancement",     "1.13", "advancements",          true},
    {DataFolderKind::Function,      "functions",         "function",        "1.13", "function files",        false},
    {DataFolderKind::LootTable,     "loot_tables",       "loot_table",      "1.13", "loot tables",           false},
    {DataFolderKind::Predicate,     "predicates",        "predicate",       "1.13", "predicates",            false},
    {DataFolderKind::ItemModifier,  "item_modifiers",    "item_modifier",   "1.13", "item modifiers",        false},
    {DataFolderKind::Structure,     "structures",        "structure",       "1.13", "structures",            false},
    {DataFolderKind::ItemTag,       "tags/items",        "tags/item",       "1.13", "item tags",             false},
    {DataFolderKind::BlockTag,      "tags/blocks",       "tags/block",      "1.13", "block tags",            false},
    {DataFolderKind::EntityTypeTag, "tags/entity_types", "tags/entity_type", "1.13", "entity type tags",     false},
    {DataFolderKind::FluidTag,      "tags/fluids",       "tags/fluid",      "1.13", "fluid tags",            false},
    {DataFolderKind::GameEventTag,  "tags/game_events",  "tags/game_event", "1.13", "game event tags",       false},
    {DataFolderKind::FunctionTag,   "tags/functions",    "tags/function",   "1.13", "function tags",         false},
    {DataFolderKind::RecipeTag,     "",                  "tags/recipe",     "26.3", "recipe tags",           false},
};
// clang-format on

QString Label(const QStringList& releases) {
  // "1.21.4" stays as it is; "1.21 1.21.1" becomes "1.21 – 1.21.1", joined with an en dash.
  if (releases.size() == 1) return releases.front();
  return releases.front() + QStringLiteral(" \u2013 ") + releases.back();
}

std::vector<FormatRow> BuildRows() {
  std::vector<FormatRow> rows;
  for (const RowFacts& facts : kRows) {
    FormatRow row;
    // The releases are split on single spaces, so the fact strings must not have doubled or
    // trailing spaces.
    row.releases = QString::fromLatin1(facts.releases).split(QLatin1Char(' '));
    row.key = row.releases.front();
    row.label = Label(row.releases);
    row.format = {facts.major, facts.minor};
    // One plural flag decides the recipe, advancement and item-tag folder names together.
    row.recipeFolder = facts.plural ? QStringLiteral("recipes") : QStringLiteral("recipe");
    row.advancementFolder =
        facts.plural ? QStringLiteral("advancements") : QStringLiteral("advancement");
    row.itemTagFolder = facts.plural ? QStringLiteral("tags/items") : QStringLiteral("tags/item");
    row.ingredient = facts.ingredient;
    row.craftingResult = facts.crafting;
    row.cookingResult = facts.cooking;
    row.stonecuttingResult = facts.stonecutting;
    row.transmuteResult = facts.transmute;
    row.predicate = facts.predicate;
    row.packMeta = facts.meta;
    row.acceptsBareCraftingResult = facts.bareCraftingResult;
    row.trimNamesPattern = facts.trimPattern;
    row.resultComponents = facts.components;
    row.componentText = facts.componentText;
    row.showInTooltipMembers = facts.showInTooltip;
    row.customModelDataObject = facts.modelDataObject;
    rows.push_back(std::move(row));
  }
  // Each flag turns on at its key and stays on for all later rows. For example, the stack-size
  // check covers 1.20.5 – 1.20.6 up to 1.21.11, and a misspelt key never turns its flag on.
  bool recipes = false, furnace = false, stackChecked = false, stackUnknown = false;
  for (FormatRow& row : rows) {
    recipes = recipes || row.key == QLatin1String(kRecipesCriterionFrom);
    furnace = furnace || row.key == QLatin1String(kFurnaceCookingTimesFrom);
    stackChecked = stackChecked || row.key == QLatin1String(kStackSizeCheckedFrom);
    stackUnknown = stackUnknown || row.key == QLatin1String(kStackSizeUnknownFrom);
    row.recipeUnlocked = recipes ? RecipeUnlockedForm::Recipes : RecipeUnlockedForm::Recipe;
    row.furnaceCookingTimes = furnace;
    row.resultWithinStackSize = stackChecked && !stackUnknown;
  }
  // A folder is read from its first row on, in the plural up to the last plural row.
  for (const FolderFacts& folder : kFolders) {
    bool reached = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      reached = reached || rows[i].key == QLatin1String(folder.firstRow);
      // kRows[i] is the fact line that rows[i] was built from, because rows were pushed in kRows
      // order.
      const bool plural = kRows[i].plural && *folder.plural != '\0';
      rows[i].dataFolders.append(!reached ? QString()
                                 : plural ? QString::fromLatin1(folder.plural)
                                          : QString::fromLatin1(folder.singular));
    }
  }
  return rows;
}

// A linear search by exact key that returns -1 when no row has it. It uses the built table, so it
// can be called after BuildRows.
int IndexOfKey(const QString& key) {
  const std::vector<FormatRow>& rows = FormatRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

// How many observations the row contradicts.
int Contradictions(const FormatRow& row, const FormEvidence& e) {
  const bool plural = row.recipeFolder == QStringLiteral("recipes");
  int count = 0;
  // The folders decide: a game does not even look into the other spelling, so a row whose
  // folders the pack does not use is never the pack's.
  count += 1000 * ((e.pluralFoldersSeen && !plural) + (e.singularFoldersSeen && plural));
  count += (e.objectIngredientSeen && row.ingredient != IngredientForm::Object) +
           (e.stringIngredientSeen && row.ingredient != IngredientForm::String);
  count += (e.itemResultSeen && row.craftingResult != CraftingResultForm::ItemObject) +
           (e.idResultSeen && row.craftingResult != CraftingResultForm::IdObject) +
           (e.bareResultSeen && !row.acceptsBareCraftingResult);
  count += (e.stringCookingResultSeen && row.cookingResult != CookingResultForm::String) +
           (e.objectCookingResultSeen && row.cookingResult != CookingResultForm::IdObject);
  // A kind's own form counts only in the rows that have the kind: they are the ones that
  // read it.
  const bool transmute = row.HasKind(QStringLiteral("crafting_transmute"));
  count += (transmute && e.stringTransmuteResultSeen &&
            row.transmuteResult != TransmuteResultForm::String) +
           (transmute && e.objectTransmuteResultSeen &&
            row.transmuteResult != TransmuteResultForm::IdObject);
  count += e.trimPatternSeen && !row.trimNamesPattern;
  count += (e.itemPredicateSeen && row.predicate != PredicateForm::ItemField) +
           (e.itemsListPredicateSeen && row.predicate != PredicateForm::ItemsList) +
           (e.itemsStringPredicateSeen && row.predicate != PredicateForm::ItemsString);
  // Supported formats counts only against PackFormat rows, so SupportedFormats and MinMaxFormat
  // rows both accept it. Min/max formats count against every row that is not MinMaxFormat.
  count += (e.supportedFormatsSeen && row.packMeta == PackMetaForm::PackFormat) +
           (e.minMaxFormatSeen && row.packMeta != PackMetaForm::MinMaxFormat);
  // Kinds the table does not know add nothing; each known kind the row lacks adds 1.
  for (const QString& kind : e.kinds) {
    if (FindRecipeKind(kind) != nullptr && !row.HasKind(kind)) ++count;
  }
  return count;
}

}  // namespace

// Built on first call and kept, one entry per kFolders line in the same order.
const std::vector<DataFolder>& DataFolders() {
  static const std::vector<DataFolder> folders = [] {
    std::vector<DataFolder> built;
    for (const FolderFacts& facts : kFolders) {
      built.push_back({facts.kind, QString::fromLatin1(facts.plural),
                       QString::fromLatin1(facts.singular), QString::fromLatin1(facts.firstRow),
                       QString::fromLatin1(facts.what), facts.rewritten});
    }
    return built;
  }();
  return folders;
}

// The enum value indexes the table, so kFolders order has to match DataFolderKind's values.
const DataFolder& DataFolderOf(DataFolderKind kind) {
  return DataFolders()[static_cast<std::size_t>(kind)];
}

QString FormatRow::folder(DataFolderKind kind) const {
  // QStringList::value gives an empty string for an index out of range, the same as a folder the
  // row does not read yet.
  return dataFolders.value(static_cast<qsizetype>(kind));
}

const std::vector<FormatRow>& FormatRows() {
  static const std::vector<FormatRow> rows = BuildRows();
  return rows;
}

const FormatRow& OldestRow() {
  return FormatRows().front();
}

const FormatRow& NewestRow() {
  return FormatRows().back();
}

int FormatRow::index() const {
  // Pointer difference into the FormatRows vector, so this is only meaningful for rows taken from
  // it, not for copies.
  return static_cast<int>(this - FormatRows().data());
}

// Example: crafting_transmute starts at 1.21.2 (index 13), so the 1.21 – 1.21.1 row (index 12)
// lacks it. An empty lastRow stands for int max, so the kind has no end.
bool FormatRow::HasKind(const QString& kind) const {
  const RecipeKind* found = FindRecipeKind(kind);
  if (found == nullptr) return false;
  const int first = IndexOfKey(found->firstRow);
  const int last =
      found->lastRow.isEmpty() ? std::numeric_limits<int>::max() : IndexOfKey(found->lastRow);
  return index() >= first && index() <= last;
}

const FormatRow* RowByKey(const QString& key) {
  const int i = IndexOfKey(key);
  // Returns a null pointer when no row has this key.
  return i < 0 ? nullptr : &FormatRows()[static_cast<std::size_t>(i)];
}

const FormatRow& RowByKeyOrNewest(const QString& key) {
  const FormatRow* row = RowByKey(key);
  // An unknown or empty key falls back to the newest row.
  return row != nullptr ? *row : NewestRow();
}

// The minor is ignored and the first row with this major wins, so {101, 2} gives the 26.1 row.
const FormatRow* RowForFormat(PackFormatNumber format) {
  for (const FormatRow& row : FormatRows()) {
    if (row.format.major == format.major) return &row;
  }
  return nullptr;
}

// Any listed release matches, not only the key: "1.20.1" gives the "1.20 – 1.20.1" row.
const FormatRow* RowOfRelease(const QString& release) {
  for (const FormatRow& row : FormatRows()) {
    if (row.releases.contains(release)) return &row;
  }
  return nullptr;
}

// Only the ingredient and crafting or cooking result observations are copied; the others are left
// out.
RecipeForms RecipeFormsOf(const FormEvidence& evidence) {
  RecipeForms forms;
  forms.objectIngredient = evidence.objectIngredientSeen;
  forms.stringIngredient = evidence.stringIngredientSeen;
  forms.itemResult = evidence.itemResultSeen;
  forms.idResult = evidence.idResultSeen;
  forms.bareResult = evidence.bareResultSeen;
  forms.stringCookingResult = evidence.stringCookingResultSeen;
  forms.objectCookingResult = evidence.objectCookingResultSeen;
  return forms;
}

// The strict "<" lets ties go to the earlier row. The oldest row is returned only if every row
// scores int max.
const FormatRow& RowConsistentWith(const FormEvidence& evidence) {
  const FormatRow* best = &OldestRow();
  int fewest = std::numeric_limits<int>::max();
  for (const FormatRow& row : FormatRows()) {
    const int contradictions = Contradictions(row, evidence);
    if (contradictions < fewest) {
      fewest = contradictions;
      best = &row;
    }
  }
  return *best;
}

// A slot string "template? base addition?" gives names [template, base, addition] and optional
// [template, addition]. laterMembers starts empty and is filled below.
const std::vector<RecipeKind>& RecipeKinds() {
  static const std::vector<RecipeKind> kinds = [] {
    std::vector<RecipeKind> built;
    for (const KindFacts& facts : kKinds) {
      QStringList names, optional;
      for (QString member :
           QString::fromLatin1(facts.slotMembers).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (member.endsWith(u'?')) {
          member.chop(1);
          optional.append(member);
        }
        names.append(member);
      }
      built.push_back({QString::fromLatin1(facts.kind),
                       facts.family,
                       QString::fromLatin1(facts.label),
                       names,
                       optional,
                       facts.result,
                       facts.cookingTime,
                       QString::fromLatin1(facts.firstRow),
                       QString::fromLatin1(facts.lastRow),
                       facts.editable,
                       {}});
    }
    // Later members are appended in kLaterMembers order. An entry for a kind the kinds table lacks
    // matches nothing and is ignored.
    for (const LaterFacts& facts : kLaterMembers) {
      for (RecipeKind& kind : built) {
        if (kind.kind != QLatin1String(facts.kind)) continue;
        for (QString member :
             QString::fromLatin1(facts.members).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
          LaterMember::Rule rule = LaterMember::Required;
          if (member.endsWith(u'?')) rule = LaterMember::Optional;
          if (member.endsWith(u'!')) rule = LaterMember::NowRequired;
          if (rule != LaterMember::Required) member.chop(1);
          kind.laterMembers.push_back({member, QString::fromLatin1(facts.fromRow), rule});
        }
      }
    }
    return built;
  }();
  return kinds;
}

// The pointers point into the kept kinds vector, so they stay valid after this returns.
std::vector<const RecipeKind*> EditableRecipeKinds() {
  std::vector<const RecipeKind*> editable;
  for (const RecipeKind& kind : RecipeKinds()) {
    if (kind.editable) editable.push_back(&kind);
  }
  return editable;
}

// An unknown kind or an unknown first-row key falls back to the oldest row.
const FormatRow& FirstRowOf(const QString& kind) {
  const RecipeKind* found = FindRecipeKind(kind);
  const FormatRow* row = found != nullptr ? RowByKey(found->firstRow) : nullptr;
  return row != nullptr ? *row : OldestRow();
}

const RecipeKind* FindRecipeKind(const QString& kind) {
  for (const RecipeKind& entry : RecipeKinds()) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

QStringList MembersMissingFor(const RecipeKind& kind, const QStringList& members,
                              const FormatRow& row) {
  // Required and now-required members absent from the list count only on rows at or after their
  // row. smelting without cookingtime gives ["cookingtime"] on 26.3 and nothing on 26.2.
  QStringList missing;
  for (const LaterMember& later : kind.laterMembers) {
    if (later.rule == LaterMember::Optional || members.contains(later.name)) continue;
    const FormatRow* from = RowByKey(later.fromRow);
    if (from != nullptr && row.index() >= from->index()) missing.append(later.name);
  }
  return missing;
}

QStringList MembersUnreadBy(const RecipeKind& kind, const QStringList& members,
                            const FormatRow& row) {
  // Present members count only on rows before their row. NowRequired members are skipped because
  // they were read earlier too: crafting_transmute with material_count on 1.21.5 gives
  // ["material_count"].
  QStringList unread;
  for (const LaterMember& later : kind.laterMembers) {
    if (later.rule == LaterMember::NowRequired || !members.contains(later.name)) continue;
    const FormatRow* from = RowByKey(later.fromRow);
    if (from != nullptr && row.index() < from->index()) unread.append(later.name);
  }
  return unread;
}

std::optional<qint32> CookingTimeFor(const QString& kind, qint32 time, const FormatRow& from,
                                     const FormatRow& to) {
  // Only smoking and blasting change, and only when the two rows differ in furnaceCookingTimes;
  // smelting always keeps its time.
  const bool fast = kind == QLatin1String("smoking") || kind == QLatin1String("blasting");
  if (!fast || from.furnaceCookingTimes == to.furnaceCookingTimes) return time;
  // Converting toward a row with furnaceCookingTimes doubles the time (100 becomes 200) and
  // refuses a time whose double would overflow qint32.
  if (to.furnaceCookingTimes) {
    if (time > std::numeric_limits<qint32>::max() / 2) return std::nullopt;
    return time * 2;
  }
  // Converting away halves the time (200 becomes 100); an odd time such as 101 has no exact half
  // and is refused.
  if (time % 2 != 0) return std::nullopt;
  return time / 2;
}

namespace {

bool Below(PackFormatNumber a, PackFormatNumber b) {
  // Compares major first, then minor: {94, 1} is below {101, 0}, and {101, 1} is below {101, 2}.
  return a.major < b.major || (a.major == b.major && a.minor < b.minor);
}

QString FormatText(PackFormatNumber format) {
  // {48, 0} shows as "48" and {94, 1} as "94.1".
  return format.minor == 0 ? QString::number(format.major)
                           : QStringLiteral("%1.%2").arg(format.major).arg(format.minor);
}

}  // namespace

const FormatRow* RowReadingFormat(PackFormatNumber format) {
  if (const FormatRow* release = RowForFormat(format)) {
    // 101.2 is no 26.1 pack but one of 26.2's snapshots: past a release's own minor, the
    // number belongs to the next.
    if (!Below(release->format, format) || release->format.minor == 0) return release;
  }
  // If no row's major matches: below 1.13's {4, 0} there is no row, and otherwise the first row at
  // or above the number is used. {50, 0} gives the 1.21.2 row, and a number past every row gives
  // the newest.
  if (Below(format, OldestRow().format)) return nullptr;
  for (const FormatRow& row : FormatRows()) {
    if (!Below(row.format, format)) return &row;
  }
  return &NewestRow();
}

QString FormatName(PackFormatNumber format) {
  const QString number = QStringLiteral("format ") + FormatText(format);
  const FormatRow* row = RowReadingFormat(format);
  // {3, 0} gives "older than 1.13, format 3", and {200, 0} gives "newer than 26.3, format 200".
  if (row == nullptr) return QStringLiteral("older than %1, %2").arg(OldestRow().key, number);
  if (Below(NewestRow().format, format) && RowForFormat(format) != &NewestRow()) {
    return QStringLiteral("newer than %1, %2").arg(NewestRow().key, number);
  }
  // {48, 0} gives "1.21 – 1.21.1, format 48", and {121, 3} gives "26.3, format 121.3" because its
  // major is the newest row's own.
  if (row->format.major == format.major) {
    return QStringLiteral("%1, %2").arg(row->label, number);
  }
  // {50, 0} gives "1.21.2 snapshot, format 50", and {101, 2} gives "26.2 snapshot, format 101.2".
  return QStringLiteral("%1 snapshot, %2").arg(row->key, number);
}

const std::vector<ItemRename>& ItemRenames() {
  // Each entry holds the release of the rename and the full old and new ids. ItemIdIn stops at the
  // first entry that names an id either way, so an id should appear in one entry only.
  static const std::vector<ItemRename> renames = {
      {QStringLiteral("1.14"), QStringLiteral("minecraft:sign"),
       QStringLiteral("minecraft:oak_sign")},
      {QStringLiteral("1.14"), QStringLiteral("minecraft:rose_red"),
       QStringLiteral("minecraft:red_dye")},
      {QStringLiteral("1.14"), QStringLiteral("minecraft:dandelion_yellow"),
       QStringLiteral("minecraft:yellow_dye")},
      {QStringLiteral("1.14"), QStringLiteral("minecraft:cactus_green"),
       QStringLiteral("minecraft:green_dye")},
      {QStringLiteral("1.16"), QStringLiteral("minecraft:zombie_pigman_spawn_egg"),
       QStringLiteral("minecraft:zombified_piglin_spawn_egg")},
      {QStringLiteral("1.17"), QStringLiteral("minecraft:grass_path"),
       QStringLiteral("minecraft:dirt_path")},
      {QStringLiteral("1.20.3"), QStringLiteral("minecraft:grass"),
       QStringLiteral("minecraft:short_grass")},
      {QStringLiteral("1.20.5"), QStringLiteral("minecraft:scute"),
       QStringLiteral("minecraft:turtle_scute")},
      {QStringLiteral("1.21.9"), QStringLiteral("minecraft:chain"),
       QStringLiteral("minecraft:iron_chain")},
  };
  return renames;
}

QString ItemIdIn(const QString& id, const FormatRow& row) {
  // A bare id is compared with "minecraft:" added. Ids from the table come back in full, and an
  // unchanged id comes back as given.
  const QString full = id.contains(u':') ? id : QStringLiteral("minecraft:") + id;
  for (const ItemRename& rename : ItemRenames()) {
    if (full != rename.before && full != rename.after) continue;
    const FormatRow* cut = RowOfRelease(rename.release);
    if (cut == nullptr) return id;
    // A rename straddles when its release lies inside a row: 1.14 falls in the 1.13 – 1.14.4 row,
    // and 1.16 in the 1.15 – 1.16.1 row. Such a row keeps both spellings as given.
    const bool straddles = cut->releases.first() != rename.release;
    // The old id becomes the new one on rows after the rename's row, or on that row itself when
    // the rename does not straddle it. "minecraft:grass" becomes short_grass on the 1.20.3 row but
    // stays grass on 1.20.2.
    if (full == rename.before &&
        (row.index() > cut->index() || (row.index() == cut->index() && !straddles))) {
      return rename.after;
    }
    // The new id goes back to the old one only on rows before the rename's row: short_grass
    // becomes "minecraft:grass" on the 1.20 row.
    if (full == rename.after && row.index() < cut->index()) return rename.before;
    return id;
  }
  return id;
}
