// The game-version table: one row per range of releases that share their datapack forms and
// their format number, 1.13 through 26.3. Readers and writers ask a row which folder, which
// ingredient or result form, which advancement predicate and which pack.mcmeta members apply;
// nothing else in the program compares version numbers. A new game version is a new row.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A key letter's value, a shapeless ingredient, a cooking ingredient.
enum class IngredientForm {
  Object,  // {"item": id} / {"tag": id}, alternatives an array of such objects (1.13 – 1.21.1)
  String,  // "id" / "#tag", alternatives an array of item ids only (1.21.2 on)
};

// The result of crafting_shaped and crafting_shapeless.
enum class CraftingResultForm {
  ItemObject,  // {"item": id, "count": n}
  IdObject,    // {"id": id, "count": n, "components": …}
};

// The result of smelting, blasting, smoking and campfire_cooking.
enum class CookingResultForm {
  String,    // "result": id
  IdObject,  // "result": {"id": id}
};

// The result of stonecutting.
enum class StonecuttingResultForm {
  StringAndCount,  // "result": id, "count": n
  IdObject,        // "result": {"id": id, "count": n}
};

// The result of crafting_transmute.
enum class TransmuteResultForm {
  String,    // "result": id                             (1.21.2 – 1.21.4)
  IdObject,  // "result": {"id": id, "count": n, …}      (1.21.5 on)
};

// The item predicate of the unlock advancement's inventory_changed criterion.
enum class PredicateForm {
  ItemField,    // {"item": id} / {"tag": id}            (1.13 – 1.16.5)
  ItemsList,    // {"items": [id]} / {"tag": id}         (1.17 – 1.20.4)
  ItemsString,  // {"items": id} / {"items": "#tag"}     (1.20.5 on)
};

// The members of pack.mcmeta that name the format.
enum class PackMetaForm {
  PackFormat,        // "pack_format": n
  SupportedFormats,  // "pack_format": n, "supported_formats": [n, n]   (1.20.2 on)
  MinMaxFormat,      // "min_format", "max_format": n or [major, minor] (1.21.9 on)
};

// How a result's item data writes a text (custom_name, item_name, each lore line).
enum class ComponentTextForm {
  JsonString,  // a string holding the text as JSON: "{\"text\":\"Foo\"}"   (1.20.5 – 1.21.4)
  Inline,      // the text itself: "Foo", {"text": "Foo"} or an array          (1.21.5 on)
};

// How the recipe_unlocked criterion names its recipe (and recipe_crafted its "recipe_id").
enum class RecipeUnlockedForm {
  Recipe,   // "recipe": id                                  (up to 26.2)
  Recipes,  // "recipes": id, [ids] or "#tag"                (26.3 on)
};

struct PackFormatNumber {
  int major = 0;
  int minor = 0;
  bool operator==(const PackFormatNumber&) const = default;
};

// The data folders 1.21 renamed from the plural to the registry's singular name (releases up to
// 1.20.6 read only the plural, 1.21 on only the singular), and those that arrived later with a
// singular name from the start (26.3's recipe tags). A game ignores a folder of the other
// spelling completely, so every entry of these folders moves when a pack changes version.
enum class DataFolderKind {
  Recipe,
  Advancement,
  Function,
  LootTable,
  Predicate,
  ItemModifier,
  Structure,
  ItemTag,
  BlockTag,
  EntityTypeTag,
  FluidTag,
  GameEventTag,
  FunctionTag,
  RecipeTag,
};
struct DataFolder {
  DataFolderKind kind;
  QString plural;    // "functions", "tags/items"; "" for a folder that never had that spelling
  QString singular;  // "function", "tags/item"
  QString firstRow;  // key of the first row whose game reads the folder
  QString what;      // "function files", for messages
  // The program rewrites the files of this folder for another version (recipes and their
  // unlock advancements); the others move byte-identical.
  bool rewritten;
};
// Every renamed data folder, in the order above.
const std::vector<DataFolder>& DataFolders();
const DataFolder& DataFolderOf(DataFolderKind kind);

struct FormatRow {
  QString key;           // the first release of the row, "1.21.2": stable, to look a row up by
  QString label;         // "1.21.2 – 1.21.3"
  QStringList releases;  // every release the row stands for, oldest first
  PackFormatNumber format;
  QString recipeFolder;       // "recipes" / "recipe"
  QString advancementFolder;  // "advancements" / "advancement"
  QString itemTagFolder;      // "tags/items" / "tags/item"
  IngredientForm ingredient;
  CraftingResultForm craftingResult;
  CookingResultForm cookingResult;
  StonecuttingResultForm stonecuttingResult;
  TransmuteResultForm transmuteResult;
  PredicateForm predicate;
  PackMetaForm packMeta;
  // The game also reads a crafting result written as a bare id string (26.1 on).
  bool acceptsBareCraftingResult = false;
  // smithing_trim names its trim pattern in "pattern" (1.21.5 on).
  bool trimNamesPattern = false;
  // A result may carry item data, "components" (1.20.5 on).
  bool resultComponents = false;
  ComponentTextForm componentText = ComponentTextForm::JsonString;
  // A component that can hide itself from the tooltip does so with its own "show_in_tooltip"
  // member, and is written as the object that holds it: enchantments {"levels": …},
  // dyed_color {"rgb": …}, attribute_modifiers {"modifiers": …}; "hide_tooltip" and
  // "hide_additional_tooltip" are components (1.20.5 – 1.21.4). Otherwise the one
  // "tooltip_display" component says what is hidden (1.21.5 on).
  bool showInTooltipMembers = false;
  // custom_model_data is {"floats", "flags", "strings", "colors"} (1.21.4 on), not an integer.
  bool customModelDataObject = false;

  // The spelling of each renamed data folder the row's game reads, by DataFolderKind; "" for a
  // folder its game does not read at all (recipe tags before 26.3).
  QStringList dataFolders;
  RecipeUnlockedForm recipeUnlocked = RecipeUnlockedForm::Recipe;
  // Every cooking recipe names its cooking time, and smoking and blasting count it in the
  // furnace's ticks (the speed-up moved to an item): twice the earlier numbers (26.3 on).
  bool furnaceCookingTimes = false;
  // The game refuses a recipe whose result count is above the item's stack size (its default,
  // or its "max_stack_size" component): 1.20.5 read results with the item stack's strict form,
  // which compares the two. Before, nothing compared them. 26.1 reads results in a new form of
  // its own, and whether that form still compares them is not known: not judged there.
  bool resultWithinStackSize = false;

  // The folder of `kind` in this row's spelling; "" when its game reads no such folder.
  QString folder(DataFolderKind kind) const;
  // True when the recipe kind (un-namespaced, "blasting") exists in this row's releases.
  bool HasKind(const QString& kind) const;
  // Position in the table, oldest first.
  int index() const;
};

// Every row, oldest first.
const std::vector<FormatRow>& FormatRows();
const FormatRow& OldestRow();
const FormatRow& NewestRow();  // the default target of a new library
// The row of a key ("1.21.2"); nullptr for a key the table does not know.
const FormatRow* RowByKey(const QString& key);
// The row of a key, the newest row for an unknown one.
const FormatRow& RowByKeyOrNewest(const QString& key);
// The row whose format number has this major number; nullptr when no release used it.
const FormatRow* RowForFormat(PackFormatNumber format);
// The row whose game reads a pack of this format: a release's own number (any minor of its
// major) gives its row; a number between two releases belongs to the later release's
// snapshots, whose items and forms are that release's; a number above the newest release
// counts as the newest row. nullptr below the oldest row.
const FormatRow* RowReadingFormat(PackFormatNumber format);
// The format for people: "1.21.4, format 61", "26.3 snapshot, format 115", "newer than 26.3,
// format 130", "older than 1.13, format 3".
QString FormatName(PackFormatNumber format);
// The row whose releases include `release` ("1.20.5"); nullptr for an unknown release.
const FormatRow* RowOfRelease(const QString& release);

// What a pack shows of its forms, gathered while reading it, for a pack whose pack.mcmeta
// names no format the table knows.
struct FormEvidence {
  bool pluralFoldersSeen = false;    // recipes/, advancements/, tags/items/
  bool singularFoldersSeen = false;  // recipe/, advancement/, tags/item/
  bool objectIngredientSeen = false;
  bool stringIngredientSeen = false;
  bool itemResultSeen = false;  // {"item": …} crafting result
  bool idResultSeen = false;    // {"id": …} crafting result
  bool bareResultSeen = false;  // "result": "id" on a crafting recipe
  bool stringCookingResultSeen = false;
  bool objectCookingResultSeen = false;
  bool itemPredicateSeen = false;         // {"item": …}
  bool itemsListPredicateSeen = false;    // {"items": [ … ]}
  bool itemsStringPredicateSeen = false;  // {"items": "…"}
  bool stringTransmuteResultSeen = false;
  bool objectTransmuteResultSeen = false;
  bool trimPatternSeen = false;  // smithing_trim's "pattern"
  bool supportedFormatsSeen = false;
  bool minMaxFormatSeen = false;
  QStringList kinds;  // un-namespaced kinds of the recipes read, each once
};

// The ingredient and result forms one recipe file uses, taken from what reading it gathered:
// small enough to keep beside each of a pack's recipes (a pack may hold 100,000), so that a
// recipe read once need not be read again to tell which game versions read its forms.
struct RecipeForms {
  bool objectIngredient = false;
  bool stringIngredient = false;
  bool itemResult = false;
  bool idResult = false;
  bool bareResult = false;
  bool stringCookingResult = false;
  bool objectCookingResult = false;
};
RecipeForms RecipeFormsOf(const FormEvidence& evidence);

// The oldest row consistent with everything seen; when no row is, the oldest of those that
// contradict the fewest observations.
const FormatRow& RowConsistentWith(const FormEvidence& evidence);

// The kinds of recipe the game knows: what each is made of, its defaults, and the first and
// last row that has it. Reader, writer, draft, editor and the game's-recipes filter all ask
// this table; none of them compares type strings of its own.
enum class KindFamily {
  Crafting,      // the 3×3 grid: crafting_shaped, crafting_shapeless
  Cooking,       // one ingredient, experience and cooking time
  Stonecutting,  // one ingredient, a result with a count
  Smithing,      // template (not the old smithing), base, addition
  Transmute,     // an input whose components carry over, a material
  Special,       // nothing the editor can show: kept as it is
};
// Which result a kind has, and in which of the row's forms it is written.
enum class KindResult { None, Crafting, Cooking, Stonecutting, Transmute };
// A member a kind gained after it arrived.
struct LaterMember {
  QString name;     // "material_count"
  QString fromRow;  // key of the first row that reads it: "26.1"
  enum Rule {
    Required,     // new and required from that row on: older files lack it
    Optional,     // new and optional: older games do not read it
    NowRequired,  // there before, optional; required from that row on
  } rule;
};

struct RecipeKind {
  QString kind;  // un-namespaced: "crafting_shaped"
  KindFamily family;
  QString label;  // the editor's name for it: "Blasting"
  // The recipe members that each hold one ingredient, in slot order: "ingredient";
  // "template", "base", "addition"; "input", "material". Recipe::ingredients holds them in
  // this order. Empty for the grid kinds.
  QStringList slotMembers;
  // The slots a recipe may leave out (smithing's template and addition): absent, not empty.
  QStringList optionalSlots;
  KindResult result;
  qint32 defaultCookingTime;  // the game's default for a cooking kind; 0 for the others
  QString firstRow;           // key of the first row that has it
  QString lastRow;            // key of the last row that has it; "" while the game still has it
  bool editable;              // the editor edits this kind (the others stay in a pack untouched)
  std::vector<LaterMember> laterMembers;

  // The result carries a count the editor sets.
  bool hasCount() const {
    return result == KindResult::Crafting || result == KindResult::Stonecutting ||
           result == KindResult::Transmute;
  }
};
const std::vector<RecipeKind>& RecipeKinds();
// The kind of an un-namespaced type; nullptr for a kind the game does not have (a mod's).
const RecipeKind* FindRecipeKind(const QString& kind);
// The kinds the editor edits, in the order it offers them.
std::vector<const RecipeKind*> EditableRecipeKinds();
// The oldest row that has the kind, the oldest row for a kind the table does not know.
const FormatRow& FirstRowOf(const QString& kind);

// The members the row's game requires of a recipe of the kind that `members` (the names in the
// file) lacks: 26.1's members of the special kinds in a file written before.
QStringList MembersMissingFor(const RecipeKind& kind, const QStringList& members,
                              const FormatRow& row);
// The members of the file that arrived after the row: its game does not read them, so the
// recipe would not mean the same there.
QStringList MembersUnreadBy(const RecipeKind& kind, const QStringList& members,
                            const FormatRow& row);
// An item the game renamed: its id before `release` and from `release` on. Worlds are fixed up
// by the game, data packs are not: a recipe naming the old id is skipped by a newer game.
struct ItemRename {
  QString release;
  QString before;
  QString after;
};
const std::vector<ItemRename>& ItemRenames();

// The id the game of `row` knows the item `id` by: `id` itself, unless the item was renamed
// between the release `id` names it in and the row. A row holding releases on both sides of a
// rename keeps either name, since some game of the row reads it.
QString ItemIdIn(const QString& id, const FormatRow& row);

// A cooking time of a recipe of `kind` written for `from`, in the numbers of `to`: smoking and
// blasting count twice the number from 26.3 on. nullopt when the number cannot be said exactly
// (an odd number halved).
std::optional<qint32> CookingTimeFor(const QString& kind, qint32 time, const FormatRow& from,
                                     const FormatRow& to);
