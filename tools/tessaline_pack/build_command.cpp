// tessaline-pack build: a folder of recipe files becomes a new library saved as a datapack,
// exactly as the window saves a new library with these recipes.
#include "command_line.h"
#include "commands.h"
#include "core/identifier.h"
#include "format/recipe_reader.h"
#include "format/recipe_writer.h"
#include "json/json_cursor.h"
#include "library/datapack_save.h"
#include "library/tag_resolver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pack {
namespace {

QString WithoutJson(const QString& name) {
  return name.endsWith(QLatin1String(".json")) ? name.chopped(5) : name;
}

// The first line of a sidecar file, without spaces around it.
QString ReadTrigger(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.read(4096)).section(u'\n', 0, 0).trimmed();
}

}  // namespace

int RunBuild(const Arguments& a) {
  // Both are there: the command line is not run without them.
  const auto nameSpace = a.option(QStringLiteral("--namespace"));
  const auto out = a.option(QStringLiteral("-o"));
  if (nameSpace->isEmpty() || !IsIdentifierText(*nameSpace)) {
    Err(QStringLiteral("tessaline-pack build: the namespace %1 may hold only a-z, 0-9 and _")
            .arg(*nameSpace));
    return kExitCannotRun;
  }
  const FormatRow* row = &NewestRow();
  if (const auto target = a.option(QStringLiteral("--target"))) {
    row = RowOfVersion(*target);
    if (row == nullptr) {
      Err(QStringLiteral("tessaline-pack build: unknown game version %1\n%2")
              .arg(*target, KnownVersions()));
      return kExitCannotRun;
    }
  }
  const QDir dir(a.positionals.front());
  if (!QFileInfo(dir.path()).isDir()) {
    Err(QStringLiteral("tessaline-pack build: %1 is not a folder").arg(dir.path()));
    return kExitCannotRun;
  }
  std::unique_ptr<GameReference> reference;
  if (const auto bad = LoadCatalogueOption(a.option(QStringLiteral("--catalogue")), reference)) {
    Err(QStringLiteral("tessaline-pack build: %1").arg(*bad));
    return kExitCannotRun;
  }
  const Catalogue* catalogue = reference ? &reference->catalogue : nullptr;

  // The recipe files, in name order so the pack is the same on every machine.
  QStringList files;
  // From the absolute path, so a folder named relative to the working directory gives paths
  // relative to itself, not to the working directory a second time.
  QDirIterator walk(dir.absolutePath(), {QStringLiteral("*.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
  while (walk.hasNext()) files.append(dir.relativeFilePath(walk.next()));
  std::sort(files.begin(), files.end());

  QMap<QString, QString> triggers;  // recipe name without ".json" -> item
  for (const QString& file : files) {
    const QString sidecar = dir.filePath(WithoutJson(file) + QStringLiteral(".trigger"));
    if (QFileInfo(sidecar).isFile()) triggers.insert(WithoutJson(file), ReadTrigger(sidecar));
  }
  for (const QString& option : a.all(QStringLiteral("--trigger"))) {
    const qsizetype equals = option.indexOf(u'=');
    const QString name = WithoutJson(option.left(equals));
    if (equals <= 0 || option.mid(equals + 1).trimmed().isEmpty() ||
        !files.contains(name + QStringLiteral(".json"))) {
      Err(QStringLiteral("tessaline-pack build: --trigger %1 names no recipe file of %2 "
                         "(NAME=ITEM, NAME as tools/pick for tools/pick.json)")
              .arg(option, dir.path()));
      return kExitCannotRun;
    }
    triggers.insert(name, option.mid(equals + 1).trimmed());
  }

  RecipeCollection recipes;
  std::vector<KeptEntry> copied;
  QStringList problems;
  for (const QString& file : files) {
    if (!IsResourcePathText(file)) {
      problems << QStringLiteral(
                      "%1: the game cannot read a file of this name (only a-z, 0-9, "
                      "_, -, . and /); left out")
                      .arg(file);
      continue;
    }
    QFile input(dir.filePath(file));
    if (QFileInfo(input).size() > JsonCursor::kJsonMaxFileSize) {
      problems << QStringLiteral("%1: larger than %2 MiB, more than any recipe; left out")
                      .arg(file)
                      .arg(JsonCursor::kJsonMaxFileSize / (1024 * 1024));
      continue;
    }
    if (!input.open(QIODevice::ReadOnly)) {
      problems
          << QStringLiteral("%1: cannot be read (%2); left out").arg(file, input.errorString());
      continue;
    }
    const QByteArray bytes = input.readAll();
    const std::optional<JsonValue> document = ParseJson(bytes);
    if (!document) {
      problems << QStringLiteral("%1: not valid JSON; left out").arg(file);
      continue;
    }
    Result<Recipe> recipe = ReadAnyKindRecipeJson(*document);
    if (!recipe) {
      const JsonValue* type =
          document->isObject() ? document->asObject().find(QStringLiteral("type")) : nullptr;
      const QString kind =
          type != nullptr && type->isString() ? SplitIdentifier(type->asString()).path : QString();
      const RecipeKind* known =
          type != nullptr && type->isString() &&
                  SplitIdentifier(type->asString()).nameSpace == QLatin1String("minecraft")
              ? FindRecipeKind(kind)
              : nullptr;
      if (known != nullptr &&
          (known->family == KindFamily::Smithing || known->family == KindFamily::Special)) {
        // Kept as it is, where the save puts recipes.
        copied.push_back({RecipeEntryPath(*row, *nameSpace, file), bytes});
        if (known->family == KindFamily::Smithing) {
          problems << QStringLiteral(
                          "%1: copied as it is; the program does not convert recipes "
                          "of the kind %2")
                          .arg(file, kind);
        }
        continue;
      }
      problems << QStringLiteral("%1: %2; left out").arg(file, recipe.error());
      continue;
    }
    recipe->trigger_item = triggers.value(WithoutJson(file));
    recipes.Append(file).recipe = std::move(*recipe);
  }
  recipes.SortByName();

  SaveOptions options{MakeTagResolver(catalogue, {}), {}};
  if (catalogue != nullptr) {
    options.firstRelease = [catalogue](const QString& id) { return catalogue->FirstRelease(id); };
  }
  // A recipe the target's form cannot say fails the whole save; asked to keep going, each is
  // tried on its own first and those that fail are left out, so the rest is written.
  if (a.has(QStringLiteral("--keep-going"))) {
    std::vector<RecipeEntry> writable;
    for (RecipeEntry& entry : recipes.entries) {
      const QString name = *nameSpace + u':' + entry.name;
      const Result<QByteArray> bytes =
          ComposeRecipeJson(entry.recipe, *row, RecipeWriteContext{name, options.resolveTag});
      if (!bytes) {
        problems << QStringLiteral("%1: %2; left out").arg(entry.name, bytes.error());
        continue;
      }
      writable.push_back(std::move(entry));
    }
    recipes.entries = std::move(writable);
  }

  DatapackContent content = NewDatapackContent(
      *nameSpace,
      a.option(QStringLiteral("--title")).value_or(QStringLiteral("created with tessaline")), *row,
      recipes);
  content.keptEntries = std::move(copied);
  const Status saved = SaveDatapack(*out, content, options);
  for (const QString& problem : problems) Out(QStringLiteral("not converted: ") + problem);
  if (!saved) {
    Err(QStringLiteral("tessaline-pack build: nothing written: %1").arg(saved.error()));
    return kExitFindings;
  }
  for (const EntryDiagnostic& d : saved.diagnostics) {
    Out(QStringLiteral("note: %1: %2").arg(d.entry, d.reason));
  }
  Out(QStringLiteral("%1 written for Minecraft %2: %3 recipes, %4 not converted")
          .arg(*out, row->label)
          .arg(recipes.entries.size())
          .arg(problems.size()));
  return problems.isEmpty() ? kExitOk : kExitFindings;
}

}  // namespace pack
