// tessaline-pack list: one line per recipe of a pack.
#include "command_line.h"
#include "commands.h"
#include "core/text_order.h"
#include "format/advancement.h"
#include "format/data_path.h"
#include "format/recipe_reader.h"
#include "library/datapack_load.h"

#include <QHash>

#include <algorithm>

namespace pack {
namespace {

// One output row. "-" fills any column that has nothing to show.
struct Line {
  QString name, kind, result, trigger;
};

// For example, item "minecraft:stick" with count 4 prints "minecraft:stick x4". A count of 1 or
// less prints the item alone, and no item prints "-".
QString ResultText(const RecipeResult& result) {
  if (result.item.isEmpty()) return QStringLiteral("-");
  return result.count > 1 ? QStringLiteral("%1 x%2").arg(result.item).arg(result.count)
                          : result.item;
}

// Strips the 10-character "minecraft:" prefix so vanilla kinds print short; kinds in other
// namespaces stay whole.
QString Bare(const QString& kind) {
  return kind.startsWith(QLatin1String("minecraft:")) ? kind.mid(10) : kind;
}

}  // namespace

int RunList(const Arguments& a) {
  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, a.positionals.front());
  if (!loaded) {
    Err(QStringLiteral("tessaline-pack list: %1").arg(loaded.error()));
    return kExitCannotRun;
  }
  // The pack's target row decides which folder counts as the recipe folder and where unlock
  // advancements are looked up.
  const FormatRow& row = RowByKeyOrNewest(loaded->targetKey);
  std::vector<Line> lines;
  for (const RecipeEntry& entry : loaded->recipes.entries) {
    lines.push_back(
        {entry.name, entry.recipe.type, ResultText(entry.recipe.result),
         entry.recipe.trigger_item.isEmpty() ? QStringLiteral("-") : entry.recipe.trigger_item});
  }
  // The other recipe files the game of the pack's version reads, with the trigger of an
  // unlock advancement of the program's shape where there is one.
  QHash<QString, const QByteArray*> kept;
  // Maps each kept entry's path to its bytes, so recipe files and their advancements can be found
  // by path. The pointers point into loaded, which lives until the function returns.
  for (const KeptEntry& entry : loaded->keptEntries) kept.insert(entry.path, &entry.bytes);
  for (const NotEditableRecipe& file : loaded->notEditable) {
    const std::optional<DataPath> place = SplitDataPath(file.path);
    // Only .json files in the row's recipe folder are listed; other files that cannot be edited
    // are skipped.
    if (!place || place->folder != row.recipeFolder ||
        !file.path.endsWith(QLatin1String(".json"))) {
      continue;
    }
    Line line{place->nameSpace + u':' + place->rest, QStringLiteral("-"), QStringLiteral("-"),
              QStringLiteral("-")};
    // A file with no kept bytes, or one that is not JSON, still gets a line of "-" columns. The
    // kind comes from "type" even when the recipe itself cannot be read.
    if (const QByteArray* bytes = kept.value(file.path, nullptr)) {
      if (const std::optional<JsonValue> document = ParseJson(*bytes)) {
        if (const JsonValue* type =
                document->isObject() ? document->asObject().find(QStringLiteral("type")) : nullptr;
            type != nullptr && type->isString()) {
          line.kind = Bare(type->asString());
        }
        if (const Result<Recipe> recipe = ReadAnyKindRecipeJson(*document)) {
          line.result = ResultText(recipe->result);
        }
      }
    }
    // The advancement is looked up under "recipes/" plus the same rest, in the same namespace. For
    // example, recipe foo:tools/pick is matched with foo's advancement "recipes/tools/pick".
    const QString advancement = JoinDataPath(row, DataFolderKind::Advancement, place->nameSpace,
                                             QStringLiteral("recipes/") + place->rest);
    if (const QByteArray* bytes = kept.value(advancement, nullptr)) {
      if (const std::optional<JsonValue> document = ParseJson(*bytes)) {
        if (const auto unlock = ReadUnlockAdvancement(*document))
          line.trigger = unlock->triggerItem;
      }
    }
    lines.push_back(line);
  }
  // Library and other recipes are merged into one list in UTF-16 name order; stable_sort keeps
  // equal names in their order, with library recipes first.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& x, const Line& y) { return Utf16Less(x.name, y.name); });
  for (const Line& line : lines) {
    Out(QStringList{line.name, line.kind, line.result, line.trigger}.join(u'\t'));
  }
  // Once the pack loads, list always exits 0.
  return kExitOk;
}

}  // namespace pack
