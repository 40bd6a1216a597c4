#include "library/recipe_file.h"

#include "archive/zip_writer.h"
#include "catalogue/item.h"
#include "json/json_cursor.h"
#include "recipe/recipe_reader.h"
#include "recipe/recipe_writer.h"

QString DefaultExportFileName(const QString& resultId) {
  return SecondIdField(resultId) + QStringLiteral(".json");
}

FileSaveResult ExportRecipeFile(const QString& path, const Recipe& recipe) {
  const std::optional<QByteArray> bytes = ComposeRecipeJson(recipe);
  if (!bytes) return {false, QStringLiteral("The recipe could not be composed")};
  QString error;
  if (!WriteFileAtomically(path, *bytes, &error)) return {false, error};
  return {true, QString()};
}

std::optional<Recipe> ImportRecipeFile(const QString& path) {
  JsonCursor json;
  if (!json.JsonOpenText(path)) return std::nullopt;
  Recipe recipe;
  ReadRecipeJson(json, recipe);
  json.JsonCloseDocument();
  return recipe;
}
