// tessaline-pack check: the checker of the window on a datapack zip, as text or JSON.
#include "check/datapack_check.h"
#include "command_line.h"
#include "commands.h"
#include "json/json_value.h"
#include "library/datapack_load.h"

namespace pack {
namespace {

const char kHelp[] =
    "Usage: tessaline-pack check PACK.zip [--target VERSION] [--catalogue minecraft_vanilla.zip]\n"
    "                            [--format text|json]\n"
    "\n"
    "Looks at the pack as the game will see it and lists what makes recipes fail silently or\n"
    "fight each other: files that are not JSON or not a readable recipe, two recipes the game\n"
    "cannot tell apart (also against the game's own recipes), items and tags the game does not\n"
    "know or that are too new for the version, kinds the version lacks, unlock advancements\n"
    "that name a missing recipe or use the wrong item form, and a pack.mcmeta that does not fit\n"
    "the folders and forms inside.\n"
    "\n"
    "  --target VERSION   the game version to check for: a release (1.21.4, 26.3) or a row\n"
    "                     key; default: the version pack.mcmeta names\n"
    "  --catalogue ZIP    the resource archive with the game's items, tags and recipes;\n"
    "                     default: minecraft_vanilla.zip in the working directory or beside\n"
    "                     the program. Without one the checks that need it are skipped.\n"
    "  --format text|json one finding a line (default), or one JSON document\n"
    "\n"
    "Exit status: 0 no finding at error level, 1 findings at error level, 2 could not run.";

JsonValue Text(const QString& text) {
  return JsonValue::String(text);
}

QString AsJson(const QString& pack, const FormatRow& row, const std::vector<Finding>& findings) {
  JsonValue list = JsonValue::MakeArray();
  for (const Finding& finding : findings) {
    JsonValue item = JsonValue::MakeObject();
    item.asObject().set(QStringLiteral("level"), Text(FindingLevelName(finding.level)));
    item.asObject().set(QStringLiteral("check"), Text(finding.check));
    item.asObject().set(QStringLiteral("recipe"), Text(FindingRecipeId(finding)));
    item.asObject().set(QStringLiteral("path"), Text(finding.path));
    item.asObject().set(QStringLiteral("message"), Text(finding.message));
    if (!finding.recipes.isEmpty()) {
      JsonValue recipes = JsonValue::MakeArray();
      for (const QString& recipe : finding.recipes) recipes.asArray().push_back(Text(recipe));
      item.asObject().set(QStringLiteral("recipes"), std::move(recipes));
    }
    list.asArray().push_back(std::move(item));
  }
  JsonValue document = JsonValue::MakeObject();
  JsonObject& o = document.asObject();
  o.set(QStringLiteral("pack"), Text(pack));
  o.set(QStringLiteral("target"), Text(row.key));
  o.set(QStringLiteral("errors"), JsonValue::Integer(CountFindings(findings, FindingLevel::Error)));
  o.set(QStringLiteral("warnings"),
        JsonValue::Integer(CountFindings(findings, FindingLevel::Warning)));
  o.set(QStringLiteral("infos"), JsonValue::Integer(CountFindings(findings, FindingLevel::Info)));
  o.set(QStringLiteral("findings"), std::move(list));
  return QString::fromUtf8(ComposeJson(document));
}

}  // namespace

int RunCheck(const QStringList& args) {
  Arguments a;
  if (const auto bad = ParseArguments(
          args,
          {QStringLiteral("--target"), QStringLiteral("--catalogue"), QStringLiteral("--format")},
          {QStringLiteral("--help"), QStringLiteral("-h")}, a)) {
    Err(QStringLiteral("tessaline-pack check: %1 (see --help)").arg(*bad));
    return kExitCannotRun;
  }
  if (a.has(QStringLiteral("--help")) || a.has(QStringLiteral("-h"))) {
    Out(QString::fromLatin1(kHelp));
    return kExitOk;
  }
  if (a.positionals.size() != 1) {
    Err(QStringLiteral("tessaline-pack check: name one PACK.zip (see --help)"));
    return kExitCannotRun;
  }
  const QString format = a.option(QStringLiteral("--format")).value_or(QStringLiteral("text"));
  if (format != QLatin1String("text") && format != QLatin1String("json")) {
    Err(QStringLiteral("tessaline-pack check: --format is text or json, not %1").arg(format));
    return kExitCannotRun;
  }
  CheckOptions options;
  if (const auto target = a.option(QStringLiteral("--target"))) {
    const FormatRow* row = RowOfVersion(*target);
    if (row == nullptr) {
      Err(QStringLiteral("tessaline-pack check: unknown game version %1\n%2")
              .arg(*target, KnownVersions()));
      return kExitCannotRun;
    }
    options.targetKey = row->key;
  }
  std::unique_ptr<GameReference> reference;
  if (const auto bad = LoadCatalogueOption(a.option(QStringLiteral("--catalogue")), reference)) {
    Err(QStringLiteral("tessaline-pack check: %1").arg(*bad));
    return kExitCannotRun;
  }
  if (reference) {
    options.catalogue = &reference->catalogue;
    options.gameRecipes = &reference->recipes;
  }

  const QString path = a.positionals.front();
  ResourceArchive archive;
  Result<DatapackContent> loaded = LoadDatapack(archive, path);
  if (!loaded) {
    Err(QStringLiteral("tessaline-pack check: %1").arg(loaded.error()));
    return kExitCannotRun;
  }
  const std::vector<Finding> findings = CheckDatapack(*loaded, options);
  const FormatRow& row =
      RowByKeyOrNewest(options.targetKey.isEmpty() ? loaded->targetKey : options.targetKey);
  if (format == QLatin1String("json")) {
    Out(AsJson(path, row, findings));
  } else {
    for (const Finding& finding : findings) {
      const QString about = !finding.recipe.isEmpty() ? FindingRecipeId(finding)
                            : !finding.path.isEmpty() ? finding.path
                                                      : QStringLiteral("pack");
      Out(QStringLiteral("%1: %2: %3")
              .arg(FindingLevelName(finding.level), about, finding.message));
    }
    Out(QStringLiteral("%1 for Minecraft %2: %3 errors, %4 warnings, %5 notes")
            .arg(path, row.label)
            .arg(CountFindings(findings, FindingLevel::Error))
            .arg(CountFindings(findings, FindingLevel::Warning))
            .arg(CountFindings(findings, FindingLevel::Info)));
  }
  return CountFindings(findings, FindingLevel::Error) > 0 ? kExitFindings : kExitOk;
}

}  // namespace pack
