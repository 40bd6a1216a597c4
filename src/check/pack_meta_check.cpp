// pack.mcmeta against itself, the target game and the folders and forms inside the pack.
#include "check/check_context.h"

#include "format/pack_meta.h"
#include "json/json_value.h"

#include <cmath>
#include <optional>

namespace check {
namespace {

// Compared for exact equality with each pack file's path, so only a pack.mcmeta at the root of the
// pack matches.
const QString kPath = QStringLiteral("pack.mcmeta");
// From this format number on a pack names its range with min_format and max_format; below it
// pack_format is what older games read.
constexpr int kFirstMinMaxFormat = 82;

// An inclusive range of format numbers. SupportedFormats returns {-1, -1} to mark a value that is
// present but unreadable, and CheckPackMeta tests min < 0 to tell that case apart.
struct Range {
  int min = 0;
  int max = 0;
  bool contains(int n) const { return n >= min && n <= max; }
};

// The major number of a format value: 15, 94.1, [94, 1].
std::optional<int> Major(const JsonValue* value) {
  if (value == nullptr) return std::nullopt;
  // Strings, booleans, objects and empty arrays all fall through to nullopt, so callers cannot
  // tell an unreadable value from a missing one.
  if (value->isInteger()) return static_cast<int>(value->asInteger());
  // The 1e9 bound keeps the floored double inside int range before the cast. For example, 94.1
  // floors to 94 and -0.5 floors to -1.
  if (value->isDouble() && std::isfinite(value->asDouble()) && std::fabs(value->asDouble()) < 1e9) {
    return static_cast<int>(std::floor(value->asDouble()));
  }
  // Only the first element counts, and it must be an integer: [94, 1] gives 94, while [94.5] gives
  // nullopt.
  if (value->isArray() && !value->asArray().empty() && value->asArray().front().isInteger()) {
    return static_cast<int>(value->asArray().front().asInteger());
  }
  return std::nullopt;
}

// supported_formats: n, [min, max] or {"min_inclusive": a, "max_inclusive": b}.
std::optional<Range> SupportedFormats(const JsonValue* value) {
  if (value == nullptr) return std::nullopt;
  // A single number n is the one-value range {n, n}, so 48 gives {48, 48}.
  if (value->isInteger()) return Range{int(value->asInteger()), int(value->asInteger())};
  if (value->isArray() && value->asArray().size() == 2 && value->asArray()[0].isInteger() &&
      value->asArray()[1].isInteger()) {
    return Range{int(value->asArray()[0].asInteger()), int(value->asArray()[1].asInteger())};
  }
  if (value->isObject()) {
    const JsonValue* min = value->asObject().find(QStringLiteral("min_inclusive"));
    const JsonValue* max = value->asObject().find(QStringLiteral("max_inclusive"));
    if (min != nullptr && max != nullptr && min->isInteger() && max->isInteger()) {
      return Range{int(min->asInteger()), int(max->asInteger())};
    }
  }
  // Any other shape, such as a string, [1, 2, 3] or an object lacking a bound, lands here rather
  // than at nullopt, so the caller can report the value as malformed.
  return Range{-1, -1};  // present but unreadable
}

QString FolderLine(const QString& folder) {
  return QStringLiteral("data/<namespace>/") + folder + u'/';
}

// The recipes, advancements and item tags of the pack are in the folders the game reads.
void CheckFolders(const Context& context, const QString& numberSays,
                  std::vector<Finding>& findings) {
  // Dereferenced without a check, so context.row must be set before any check runs.
  const FormatRow& row = *context.row;
  struct Managed {
    const char* what;
    QString wanted;
    QString other;
    int inWanted = 0;
    int inOther = 0;
  };
  // The target's recipe folder decides which spelling counts as the other one. If the target uses
  // "recipe", then plural is false and the other folders are "recipes", "advancements" and
  // "tags/items".
  const bool plural = row.recipeFolder == QLatin1String("recipes");
  Managed managed[] = {
      {"recipes", row.recipeFolder, plural ? QStringLiteral("recipe") : QStringLiteral("recipes")},
      {"advancements", row.advancementFolder,
       plural ? QStringLiteral("advancement") : QStringLiteral("advancements")},
      {"item tags", row.itemTagFolder,
       plural ? QStringLiteral("tags/item") : QStringLiteral("tags/items")},
  };
  for (const PackFile& file : context.files) {
    const std::optional<DataPath> place = SplitDataPath(file.path);
    if (!place) continue;
    // Rejoins the folder and the rest so that the two-level "tags/item" prefix can be matched like
    // the single-level ones.
    const QString below = place->folder + u'/' + place->rest;
    for (Managed& m : managed) {
      // The trailing slash keeps "recipe" from matching "recipes/a.json", so one file is never
      // counted under both spellings.
      if (below.startsWith(m.wanted + u'/')) ++m.inWanted;
      if (below.startsWith(m.other + u'/')) ++m.inOther;
    }
  }
  for (const Managed& m : managed) {
    // A finding is made only when files exist in the other spelling and none in the wanted one. A
    // pack that mixes both spellings gets no finding here.
    if (m.inOther == 0 || m.inWanted > 0) continue;
    Add(findings, FindingLevel::Error, QStringLiteral("folders"), QString(), QString(),
        QStringLiteral("The pack keeps its %1 in %2, but %3 reads only %4: none of its %5 files "
                       "there are loaded")
            .arg(QString::fromLatin1(m.what), FolderLine(m.other), numberSays, FolderLine(m.wanted))
            .arg(m.inOther));
  }
}

}  // namespace

void CheckPackMeta(const Context& context, std::vector<Finding>& findings) {
  // The target row, the one every message below measures the pack against.
  const FormatRow& row = *context.row;
  const PackFile* file = nullptr;
  // The loop does not stop at a match, so if paths repeat, the last matching file is the one
  // checked.
  for (const PackFile& candidate : context.files) {
    if (candidate.path == kPath) file = &candidate;
  }
  auto add = [&](FindingLevel level, const QString& message) {
    Add(findings, level, QStringLiteral("pack-meta"), QString(), kPath, message);
  };
  const QString target = QStringLiteral("Minecraft %1").arg(row.label);
  // The save writes a pack.mcmeta where the zip had none; the zip as it is still lacks one.
  if (context.loadedWithoutPackMeta) {
    // Raised from the flag even when a file exists, since the file the save wrote is not in the
    // zip as it stands.
    add(FindingLevel::Error, QStringLiteral("The pack has no pack.mcmeta: the game does not list "
                                            "it as a datapack (saving it here adds one)"));
  }
  if (file == nullptr) {
    // Skipped when the flag is set, so the same missing file is reported only once.
    if (!context.loadedWithoutPackMeta) {
      add(FindingLevel::Error, QStringLiteral("The pack has no pack.mcmeta: the game does not "
                                              "list it as a datapack"));
    }
    // The folder check still runs on every early return, phrased against the target because no
    // number could be read.
    CheckFolders(context, target, findings);
    return;
  }
  const std::optional<JsonValue> document = ParseJson(file->bytes);
  // pack stays null when the bytes are not JSON, the root is not an object, or it has no "pack"
  // member.
  const JsonValue* pack = document && document->isObject()
                              ? document->asObject().find(QStringLiteral("pack"))
                              : nullptr;
  if (pack == nullptr || !pack->isObject()) {
    // Whether the document parsed at all decides between the two messages.
    add(FindingLevel::Error, document ? QStringLiteral("pack.mcmeta has no \"pack\" object: the "
                                                       "game does not load the pack")
                                      : QStringLiteral("pack.mcmeta is not valid JSON: the game "
                                                       "does not load the pack"));
    CheckFolders(context, target, findings);
    return;
  }
  const JsonObject& members = pack->asObject();
  // Each format is reduced to its major number, so 94.1 and [94, 1] both compare as 94.
  const std::optional<int> packFormat = Major(members.find(QStringLiteral("pack_format")));
  const std::optional<int> minFormat = Major(members.find(QStringLiteral("min_format")));
  const std::optional<int> maxFormat = Major(members.find(QStringLiteral("max_format")));
  const std::optional<Range> supported =
      SupportedFormats(members.find(QStringLiteral("supported_formats")));

  // The file against itself.
  if (!packFormat && !minFormat && !maxFormat) {
    add(FindingLevel::Error,
        QStringLiteral("pack.mcmeta names no format (\"pack_format\", or \"min_format\" and "
                       "\"max_format\"): the game does not load the pack"));
  }
  // An unreadable supported_formats skips the containment test in the else branch, because {-1,
  // -1} would flag every pack_format.
  if (supported && supported->min < 0) {
    add(FindingLevel::Error, QStringLiteral("\"supported_formats\" is neither a number, a [min, "
                                            "max] pair nor a min_inclusive/max_inclusive object"));
  } else if (supported && packFormat && !supported->contains(*packFormat)) {
    // For example, pack_format 48 with supported_formats [15, 41] fails contains(48) and is
    // reported here.
    add(FindingLevel::Error,
        QStringLiteral("\"pack_format\" %1 lies outside \"supported_formats\" %2 – %3: games "
                       "from 1.20.2 on refuse the pack")
            .arg(*packFormat)
            .arg(supported->min)
            .arg(supported->max));
  }
  // True when exactly one of the two bounds was read.
  if ((minFormat.has_value()) != (maxFormat.has_value())) {
    add(FindingLevel::Error, QStringLiteral("pack.mcmeta has only one of \"min_format\" and "
                                            "\"max_format\"; the game needs both"));
  }
  if (minFormat && maxFormat && *minFormat > *maxFormat) {
    add(FindingLevel::Error, QStringLiteral("\"min_format\" %1 is above \"max_format\" %2")
                                 .arg(*minFormat)
                                 .arg(*maxFormat));
  }
  // For example, a lone pack_format 88 is at or above 82 with neither bound, so it is reported.
  if (packFormat && *packFormat >= kFirstMinMaxFormat && !minFormat && !maxFormat) {
    add(FindingLevel::Error,
        QStringLiteral("\"pack_format\" %1 is of a game from 1.21.9 on, which needs "
                       "\"min_format\" and \"max_format\" instead: the game refuses the pack")
            .arg(*packFormat));
  }
  // For example, min_format 48 without pack_format reaches games below 82, which read only
  // pack_format.
  if (minFormat && *minFormat < kFirstMinMaxFormat && !packFormat) {
    add(FindingLevel::Error,
        QStringLiteral("\"min_format\" %1 reaches games before 1.21.9, which read only "
                       "\"pack_format\": add it")
            .arg(*minFormat));
  }
  if (packFormat && minFormat && maxFormat &&
      (*packFormat < *minFormat || *packFormat > *maxFormat)) {
    add(FindingLevel::Error,
        QStringLiteral("\"pack_format\" %1 lies outside \"min_format\" %2 – \"max_format\" %3")
            .arg(*packFormat)
            .arg(*minFormat)
            .arg(*maxFormat));
  }

  // The range the file declares, against the target.
  const std::optional<PackMeta> meta = ReadPackMeta(file->bytes);
  // RowNamedBy works from ReadPackMeta's own reading. It is null when that reading fails or no row
  // matches.
  const FormatRow* named = meta ? RowNamedBy(*meta) : nullptr;
  Range declared{0, 0};
  // The order of preference is a min/max pair, then a readable supported_formats, then
  // pack_format. With none of these, declared stays {0, 0}.
  if (minFormat && maxFormat) {
    declared = {*minFormat, *maxFormat};
  } else if (supported && supported->min >= 0) {
    declared = *supported;
  } else if (packFormat) {
    declared = {*packFormat, *packFormat};
  }
  // The newest number the file names, as RowNamedBy reads it: a snapshot's number is named so.
  std::optional<PackFormatNumber> newest;
  // Prefers maxFormat, then minFormat, then packFormat, so a file naming both bounds is judged by
  // its newest.
  if (meta)
    newest = meta->maxFormat   ? meta->maxFormat
             : meta->minFormat ? meta->minFormat
                               : meta->packFormat;
  // Names the file's own version only when a row was found; otherwise the folder message speaks of
  // the target.
  const QString says =
      named != nullptr && newest
          ? QStringLiteral("pack.mcmeta names Minecraft %1, which").arg(FormatName(*newest))
          : target;
  // Triggered when a number was read but no row matches it. If ReadPackMeta failed, the message
  // falls back to the declared upper bound.
  if ((packFormat || minFormat) && named == nullptr) {
    add(FindingLevel::Warning,
        QStringLiteral("pack.mcmeta names %1, which no data pack of the game uses")
            .arg(newest ? FormatName(*newest) : QStringLiteral("format %1").arg(declared.max)));
  } else if ((packFormat || minFormat) && !declared.contains(row.format.major)) {
    add(FindingLevel::Warning,
        QStringLiteral("pack.mcmeta names formats %1 – %2, but Minecraft %3 is format %4: the "
                       "game shows the pack as made for another version and asks before "
                       "loading it")
            .arg(declared.min)
            .arg(declared.max)
            .arg(row.label)
            .arg(row.format.major));
  }
  // The file's own wording is used only when the number it names is the target's row.
  CheckFolders(context, named == &row ? says : target, findings);

  // The forms of the recipes against the number, once for the pack.
  QSet<QString> wrongPaths;
  // Relies on ReadRecipeFiles having added its recipe-form findings earlier. The set counts each
  // file once, however many findings it has.
  for (const Finding& finding : findings) {
    if (finding.check == QLatin1String("recipe-form")) wrongPaths.insert(finding.path);
  }
  const int wrongForms = static_cast<int>(wrongPaths.size());
  // The version the recipes in the wrong forms were written for.
  FormEvidence all;
  // Gathers every form seen across the wrongly formed recipes into one union for
  // RowConsistentWith.
  for (const CheckedRecipe& recipe : context.recipes) {
    if (!wrongPaths.contains(recipe.path)) continue;
    const RecipeForms& e = recipe.forms;
    all.objectIngredientSeen |= e.objectIngredient;
    all.stringIngredientSeen |= e.stringIngredient;
    all.itemResultSeen |= e.itemResult;
    all.idResultSeen |= e.idResult;
    all.bareResultSeen |= e.bareResult;
    all.stringCookingResultSeen |= e.stringCookingResult;
    all.objectCookingResultSeen |= e.objectCookingResult;
  }
  int readable = 0;
  // Counts the recipes that were read to a usable record. Files refused earlier hold no recipe and
  // are left out.
  for (const CheckedRecipe& recipe : context.recipes) readable += recipe.recipe != nullptr;
  // The case applies only when more than one recipe exists and all readable recipes are in wrong
  // forms. For example, 5 wrong out of 5 readable gives the single pack-level error, while 3 wrong
  // out of 5 goes to the else branch.
  if (wrongForms > 1 && wrongForms == readable && named == &row) {
    // Not one recipe is in a form the number reads: the number is the one mistake, told once.
    const FormatRow& fits = RowConsistentWith(all);
    // Removes the per-recipe form findings so that the single pack-level error below replaces
    // them.
    std::erase_if(findings, [](const Finding& finding) {
      return finding.check == QLatin1String("recipe-form");
    });
    add(FindingLevel::Error,
        QStringLiteral("pack.mcmeta names Minecraft %1, but none of the pack's %2 recipes is "
                       "in a form that game reads: their forms fit Minecraft %3 (format %4); "
                       "the number is probably wrong")
            .arg(newest ? FormatName(*newest) : row.label)
            .arg(wrongForms)
            .arg(fits.label)
            .arg(fits.format.major));
  } else if (wrongForms > 0 && named == &row) {
    // Here the per-recipe findings stay, and one summary with the version the forms fit is added
    // alongside them.
    const FormatRow& fits = RowConsistentWith(all);
    add(FindingLevel::Error,
        QStringLiteral("%1 recipes are written in forms Minecraft %2 does not read; their forms "
                       "fit Minecraft %3 (format %4)")
            .arg(wrongForms)
            .arg(row.label, fits.label)
            .arg(fits.format.major));
  }
}

}  // namespace check
