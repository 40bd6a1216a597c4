// Saving the recipe library as a datapack zip: "pack.mcmeta", the root advancement, then per
// recipe its recipe file and, for an own recipe with a trigger item, the advancement that
// unlocks it. The zip goes into a QSaveFile, so a save either replaces the old file whole or
// leaves it exactly as it was.
#pragma once

#include "library/file_save_result.h"
#include "library/recipe_collection.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <vector>

// One file inside the archive, in the order it is written.
struct DatapackEntry {
  QString path;
  QByteArray bytes;
};

// Every entry of the archive for namespace `nameSpace` and description `description`. Fails
// (error set, entries meaningless) when a document could not be composed.
struct DatapackEntries {
  std::vector<DatapackEntry> entries;
  QString error;
};
DatapackEntries BuildDatapackEntries(const QString& nameSpace, const QString& description,
                                     const RecipeCollection& recipes);

// Writes the archive to `path`, replacing it only when every entry went in and the archive
// closed cleanly. `recipes` is written in its list order (the library keeps it sorted).
FileSaveResult SaveDatapack(const QString& path, const QString& nameSpace,
                            const QString& description, const RecipeCollection& recipes);
// The same into a save file that the caller made but did not open; commits only on success.
FileSaveResult SaveDatapackInto(QSaveFile& file, const QString& nameSpace,
                                const QString& description, const RecipeCollection& recipes);

// The pieces, for the loader's counterpart and the tests.
QByteArray ComposePackMcmeta(const QString& description);
QByteArray RootAdvancementText();
QByteArray FillRecipeAdvancement(const QString& nameSpace, const QString& name,
                                 const QString& triggerItem);
// data/{N}/recipes/{name} for an own recipe, data/{ns}/recipes/{file} for "ns:file".
QString RecipeEntryPath(const QString& nameSpace, const QString& name);
