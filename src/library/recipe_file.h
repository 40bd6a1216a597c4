// A single recipe as a JSON file of its own: export writes exactly the bytes the recipe gets
// inside a saved datapack, import reads any recipe JSON file into a Recipe. The trigger item
// is not part of recipe JSON, so it travels neither way.
#pragma once

#include "library/file_save_result.h"
#include "recipe/recipe.h"

#include <QString>

#include <optional>

// The file name the export proposes: the result id after its first ":" (up to a second one)
// followed by ".json", so "minecraft:golden_apple" gives "golden_apple.json".
QString DefaultExportFileName(const QString& resultId);

// Writes the recipe to `path` all-or-nothing; on failure the old file stays as it was.
FileSaveResult ExportRecipeFile(const QString& path, const Recipe& recipe);

// The recipe in the file at `path`; nullopt when the file cannot be read or is not JSON. A
// JSON document that holds no recipe gives whatever the reader makes of it.
std::optional<Recipe> ImportRecipeFile(const QString& path);
