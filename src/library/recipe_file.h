// A single recipe as a JSON file of its own: export writes exactly the bytes the recipe gets
// inside a datapack saved for the same game-version row, import reads a recipe file of any
// version's form. The trigger item is not part of recipe JSON, so it travels neither way.
#pragma once

#include "core/result.h"
#include "format/recipe_writer.h"
#include "format/version_table.h"
#include "recipe/recipe.h"

#include <QString>

// The file name the export proposes: the result id after its first ":" (up to a second one)
// followed by ".json", so "minecraft:golden_apple" gives "golden_apple.json".
QString DefaultExportFileName(const QString& resultId);

// Writes the recipe in `row`'s form to `path` all-or-nothing; on failure (a form the row cannot
// say, a file that cannot be written) the old file stays as it was.
Status ExportRecipeFile(const QString& path, const Recipe& recipe, const FormatRow& row,
                        const RecipeWriteContext& context = {});

// The recipe in the file at `path`, or the reason it gives none: the file cannot be read (a
// folder, a pipe or device, over 256 MiB), is not JSON, has no "type", or is of a kind the
// program does not edit.
Result<Recipe> ImportRecipeFile(const QString& path);
