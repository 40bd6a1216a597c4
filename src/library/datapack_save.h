// Saving a DatapackContent as a datapack zip for its target version row: pack.mcmeta, the root
// advancement, every recipe with its unlock advancement, and every kept entry. What was not
// edited since loading is written back byte-identical at its path; edited and new recipes are
// written in the target's form; a changed target converts every recipe and advancement (and
// moves the managed folders to the target's names). No zip ever holds two entries of one name.
// The zip goes into a QSaveFile, so a save either replaces the old file whole or leaves it
// exactly as it was.
#pragma once

#include "core/result.h"
#include "format/recipe_writer.h"
#include "format/version_table.h"
#include "library/datapack_content.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <vector>

// The first release that has an item ("1.20.5"), "" when unknown.
using ItemReleaseLookup = std::function<QString(const QString& itemId)>;

struct SaveOptions {
  TagResolver resolveTag;          // members of tags, for targets whose lists cannot hold one
  ItemReleaseLookup firstRelease;  // may be empty: then no warning about items too new
  // A recipe the target cannot read is left out (with its unlock advancement) and named in a
  // diagnostic "refused: …", instead of failing the save.
  bool leaveOutRefused = false;
};

// One file inside the archive, in the order it is written.
struct DatapackEntry {
  QString path;
  QByteArray bytes;
};

// Every entry of the archive. Fails, writing nothing, when a recipe cannot be said in the
// target (naming recipe and slot), the target is unknown, or two entries would share a name;
// warnings (tags written as items, items newer than the target) come as diagnostics.
Result<std::vector<DatapackEntry>> BuildDatapackEntries(const DatapackContent& content,
                                                        const SaveOptions& options = {});

// The recipes of the library the target's game cannot read, each with the reason, found before
// anything is written: the save refuses them (or, with leaveOutRefused, leaves them out).
std::vector<EntryDiagnostic> RefusedRecipes(const DatapackContent& content,
                                            const SaveOptions& options = {});
// The refusals among the diagnostics of a build with leaveOutRefused (taken out of them), each
// with its reason.
std::vector<EntryDiagnostic> TakeRefused(std::vector<EntryDiagnostic>& diagnostics);

// Writes entries that BuildDatapackEntries composed to `path` as the pack's zip, replacing the
// file only when every entry went in and the archive closed cleanly. A save composes once and
// hands the same entries to the checker.
Status WriteDatapackEntries(const QString& path, const std::vector<DatapackEntry>& entries);
// BuildDatapackEntries and WriteDatapackEntries in one.
Status SaveDatapack(const QString& path, const DatapackContent& content,
                    const SaveOptions& options = {});
// The same into a save file that the caller made but did not open; commits only on success.
Status SaveDatapackInto(QSaveFile& file, const DatapackContent& content,
                        const SaveOptions& options = {});

// A new library's content: the namespace and title given, the target row, these recipes.
DatapackContent NewDatapackContent(const QString& nameSpace, const QString& title,
                                   const FormatRow& row, const RecipeCollection& recipes);

// The pieces, for the tests. The unlock advancement of the library entry `name` ("wand.json"
// for the namespace `nameSpace`, or "ns:path.json").
QByteArray FillRecipeAdvancement(const FormatRow& row, const QString& nameSpace,
                                 const QString& name, const QString& triggerItem);
// data/{nameSpace}/<recipe folder>/{name} for a new recipe, data/{ns}/<recipe folder>/{path}
// for "ns:path".
QString RecipeEntryPath(const FormatRow& row, const QString& nameSpace, const QString& name);
