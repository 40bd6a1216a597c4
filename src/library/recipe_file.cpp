/*
 * Reads and writes single recipe files. Export composes the row's JSON and writes it atomically;
 * import checks the path before opening it and parses at most kJsonMaxFileSize bytes.
 */
#include "library/recipe_file.h"

#include "archive/atomic_file.h"
#include "catalogue/item.h"
#include "format/recipe_reader.h"
#include "json/json_cursor.h"

#include <QFile>
#include <QFileInfo>

QString DefaultExportFileName(const QString& resultId) {
  // This uses the same stem as ProposeRecipeName, but without looking for taken names.
  return SecondIdField(resultId) + QStringLiteral(".json");
}

Status ExportRecipeFile(const QString& path, const Recipe& recipe, const FormatRow& row,
                        const RecipeWriteContext& context) {
  Result<QByteArray> bytes = ComposeRecipeJson(recipe, row, context);
  if (!bytes) {
    Status failed = Status::Failure(bytes.error());
    // The composer's diagnostics travel with this failure and with the success below. A failed
    // write returns the write's own status.
    failed.diagnostics = std::move(bytes.diagnostics);
    return failed;
  }
  Status written = WriteFileAtomically(path, *bytes);
  if (!written.ok()) return written;
  written.diagnostics = std::move(bytes.diagnostics);
  return written;
}

Result<Recipe> ImportRecipeFile(const QString& path) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  auto refuse = [&](const QString& why) {
    return Result<Recipe>::Failure(
        QStringLiteral("%1 is not a recipe the program can open: %2").arg(name, why));
  };
  // A pipe (whose opening alone would wait for a writer), a device or a giant file chosen by
  // mistake must not make the program hang or read without end.
  if (!info.exists()) return refuse(QStringLiteral("the file does not exist"));
  // These checks come before QFile::open, because opening a pipe could block.
  if (!info.isFile()) return refuse(QStringLiteral("it is not a plain file"));
  if (info.size() > JsonCursor::kJsonMaxFileSize) {
    return refuse(QStringLiteral("the file is larger than 256 MiB"));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
  // The read stays capped even if the file grew after the size check.
  const QByteArray bytes = file.read(JsonCursor::kJsonMaxFileSize);
  if (file.error() != QFileDevice::NoError) return refuse(file.errorString());
  Result<Recipe> recipe = ReadRecipeBytes(bytes);
  // The reader's reason is wrapped together with the file name.
  if (!recipe) return refuse(recipe.error());
  return recipe;
}
