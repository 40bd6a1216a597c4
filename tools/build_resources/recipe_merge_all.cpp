/*
 * Turns the result-keyed object of "recipes.json" into named crafting recipes. MergeAllCrafting
 * walks the results in ascending numeric id and reads each listed variant through
 * ReadPackageVariant. It drops variants whose result or cells are outside the catalogue and folds
 * the rest with MergeVariants. Each merged recipe is converted with ToCraftingRecipe, and the
 * recipes of one result are named together by NameCraftingRecipes. The output carries counts of
 * the variants read and skipped alongside the recipes.
 */
#include "build_resources/recipe_merge_all.h"

#include "build_resources/crafting_recipe.h"
#include "build_resources/recipe_naming.h"

#include <algorithm>

namespace {

// A non-integer value, or an id absent from the table, gives nullopt, and that makes the whole
// variant unreadable. For example, 1 with a table holding 1 -> "stone" gives "minecraft:stone".
std::optional<QString> IdOf(const JsonValue& value, const QHash<qint64, QString>& nameOfId) {
  if (!value.isInteger()) return std::nullopt;
  const auto found = nameOfId.find(value.asInteger());
  if (found == nameOfId.end()) return std::nullopt;
  return QStringLiteral("minecraft:") + *found;
}

}  // namespace

std::optional<CraftingVariant> ReadPackageVariant(const JsonValue& variant,
                                                  const QHash<qint64, QString>& nameOfId) {
  if (!variant.isObject()) return std::nullopt;
  const JsonObject& object = variant.asObject();
  const JsonValue* result = object.find(QStringLiteral("result"));
  // The id and count are looked up only when "result" is an object. A missing id rejects the
  // variant, while a missing or non-integer count falls back to 1.
  const JsonValue* resultId = result != nullptr && result->isObject()
                                  ? result->asObject().find(QStringLiteral("id"))
                                  : nullptr;
  const JsonValue* count = result != nullptr && result->isObject()
                               ? result->asObject().find(QStringLiteral("count"))
                               : nullptr;
  if (resultId == nullptr) return std::nullopt;
  CraftingVariant out;
  const std::optional<QString> resultName = IdOf(*resultId, nameOfId);
  if (!resultName) return std::nullopt;
  out.result = *resultName;
  out.count = count != nullptr && count->isInteger() ? static_cast<int>(count->asInteger()) : 1;

  // The first pass rejects any row that is not an array and takes the longest row as the width.
  // Only then does the second pass call asArray on every row. Shorter rows are padded with empty
  // cells, so rows [[1,2],[3]] give width 2 and cells a, b, c, "".
  if (const JsonValue* shape = object.find(QStringLiteral("inShape")); shape && shape->isArray()) {
    out.shaped = true;
    for (const JsonValue& row : shape->asArray()) {
      if (!row.isArray()) return std::nullopt;
      out.width = std::max(out.width, static_cast<int>(row.asArray().size()));
    }
    for (const JsonValue& row : shape->asArray()) {
      for (std::size_t column = 0; column < static_cast<std::size_t>(out.width); ++column) {
        // Both a JSON null and a position past the end of a short row become an empty cell, not an
        // error.
        if (column >= row.asArray().size() || row.asArray()[column].isNull()) {
          out.cells.push_back(QString());
          continue;
        }
        const std::optional<QString> id = IdOf(row.asArray()[column], nameOfId);
        if (!id) return std::nullopt;
        out.cells.push_back(*id);
      }
    }
  } else if (const JsonValue* list = object.find(QStringLiteral("ingredients"));
             list && list->isArray()) {
    // Shapeless ingredients have no empty cells. A null here is not an integer, so IdOf rejects it
    // and the variant with it.
    for (const JsonValue& ingredient : list->asArray()) {
      const std::optional<QString> id = IdOf(ingredient, nameOfId);
      if (!id) return std::nullopt;
      out.cells.push_back(*id);
    }
  } else {
    return std::nullopt;
  }
  // std::all_of is true on an empty range, so an empty ingredient list is rejected here too, as is
  // a grid of nulls.
  if (std::all_of(out.cells.begin(), out.cells.end(),
                  [](const QString& c) { return c.isEmpty(); })) {
    return std::nullopt;
  }
  return out;
}

CraftingMergeOutput MergeAllCrafting(const CraftingMergeInput& input) {
  CraftingMergeOutput output;
  // Input that is not an object gives zero recipes and zero counts.
  if (!input.recipesJson.isObject()) return output;

  // Results by numeric id, so the output does not depend on how the object was read.
  std::vector<std::pair<qint64, const JsonValue*>> results;
  // Member names that do not parse as integers are dropped without being counted in variantCount
  // or skipped.
  for (const JsonMember& member : input.recipesJson.asObject().members()) {
    bool ok = false;
    const qint64 id = member.name.toLongLong(&ok);
    if (ok) results.emplace_back(id, member.value.get());
  }
  std::sort(results.begin(), results.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  for (const auto& [id, list] : results) {
    // A result whose value is not an array is passed over and adds nothing to either count.
    if (!list->isArray()) continue;
    std::vector<CraftingVariant> variants;
    for (const JsonValue& entry : list->asArray()) {
      // Every entry is counted as read, whether or not it parses. Unreadable entries then land in
      // skipped through the check below.
      ++output.variantCount;
      std::optional<CraftingVariant> variant = ReadPackageVariant(entry, input.nameOfId);
      // A variant is kept only when it parsed, its result is in the catalogue, and every non-empty
      // cell names a catalogue item.
      const bool known =
          variant && input.itemIds.contains(variant->result) &&
          std::all_of(variant->cells.begin(), variant->cells.end(), [&](const QString& cell) {
            return cell.isEmpty() || input.itemIds.contains(cell);
          });
      if (!known) {
        ++output.skipped;
        continue;
      }
      variants.push_back(std::move(*variant));
    }
    // With nothing kept, this result produces no recipes and no naming call.
    if (variants.empty()) continue;

    std::vector<NamedRecipe> recipes;
    std::vector<int> counts;
    for (const MergedCrafting& merged : MergeVariants(variants)) {
      std::optional<Recipe> recipe =
          ToCraftingRecipe(merged, input.tags, input.toolResults.contains(merged.result));
      if (!recipe) {
        // The count added is the number of listed variants folded into the rejected recipe, so
        // skipped counts variants, not merged recipes.
        output.skipped += merged.variants;
        continue;
      }
      recipes.push_back({QString(), std::move(*recipe)});
      counts.push_back(merged.variants);
    }
    // naming holds pointers into recipes. recipes is not resized again until the names are
    // assigned, which keeps those pointers valid.
    std::vector<NamingInput> naming;
    for (std::size_t i = 0; i < recipes.size(); ++i)
      naming.push_back({&recipes[i].recipe, counts[i]});
    // The base name comes from the first kept variant's result. names is parallel to recipes, one
    // name per converted recipe.
    const std::vector<QString> names =
        NameCraftingRecipes(ShortName(variants.front().result), naming);
    for (std::size_t i = 0; i < recipes.size(); ++i) {
      recipes[i].name = names[i];
      output.recipes.push_back(std::move(recipes[i]));
    }
  }
  return output;
}
