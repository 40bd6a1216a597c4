// Loading a datapack zip into a DatapackContent: recipes from both folder spellings (recipes/
// and recipe/) in every namespace, each named by its full id; the trigger items of the
// program's own unlock advancements; the description and the target version from pack.mcmeta;
// the pack's item tags; and every other entry kept with its bytes. Files that are not editable
// recipes stay in the pack and are listed with the reason.
#pragma once

#include "archive/resource_archive.h"
#include "core/result.h"
#include "library/datapack_content.h"

#include <QString>

// Opens the zip at `path` in `archive` (closing whatever it had open), reads it and closes it
// again. Fails when the zip cannot be opened; remarks about single entries (not editable, not
// readable, a second entry of one name) come back as diagnostics.
//
// The target: a format number of pack.mcmeta the table knows picks its row; otherwise the
// oldest row consistent with the folders and forms found. The namespace for new recipes is the
// one (other than "minecraft") holding most recipes, "" when there is none.
Result<DatapackContent> LoadDatapack(ResourceArchive& archive, const QString& path);
