// tessaline-pack check: the checker of the window on a datapack zip, as text or JSON.
#include "check/datapack_check.h"
#include "command_line.h"
#include "commands.h"
#include "json/json_value.h"
#include "library/datapack_load.h"

namespace pack {
namespace {

JsonValue Text(const QString& text) {
  return JsonValue::String(text);
}

// Builds one JSON object holding the pack path, the key of the row checked against, the error,
// warning and info counts, and every finding in CheckDatapack's order. Each finding carries its
// level, check, recipe id, path and message, and a "recipes" array only when the finding names
// any.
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
  // The counts come from the same findings vector that fills "findings", so they always match its
  // entries.
  o.set(QStringLiteral("errors"), JsonValue::Integer(CountFindings(findings, FindingLevel::Error)));
  o.set(QStringLiteral("warnings"),
        JsonValue::Integer(CountFindings(findings, FindingLevel::Warning)));
  o.set(QStringLiteral("infos"), JsonValue::Integer(CountFindings(findings, FindingLevel::Info)));
  o.set(QStringLiteral("findings"), std::move(list));
  return QString::fromUtf8(ComposeJson(document));
}

}  // namespace

int RunCheck(const Arguments& a) {
  const QString format = a.option(QStringLiteral("--format")).value_or(QStringLiteral("text"));
  CheckOptions options;
  // Without --target, targetKey stays empty; the row named in the report then comes from the
  // pack's own target key (see below).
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
  // Without a catalogue, catalogue and gameRecipes are left unset in options.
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
  // This row only names the version in the output. It is the --target row when one was given,
  // otherwise the row of the pack's loaded target key.
  const FormatRow& row =
      RowByKeyOrNewest(options.targetKey.isEmpty() ? loaded->targetKey : options.targetKey);
  // Any --format other than "json" prints text.
  if (format == QLatin1String("json")) {
    Out(AsJson(path, row, findings));
  } else {
    for (const Finding& finding : findings) {
      // Each line names the finding's recipe id when it has a recipe, else its path, else "pack".
      // For example, a finding with neither prints "<level>: pack: <message>".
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
  // Only error-level findings make the exit code 1; warnings and infos alone still exit 0.
  return CountFindings(findings, FindingLevel::Error) > 0 ? kExitFindings : kExitOk;
}

}  // namespace pack
