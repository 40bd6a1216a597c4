#include "check/datapack_check.h"

#include "check/check_context.h"
#include "library/datapack_save.h"
#include "library/tag_resolver.h"

#include <algorithm>

namespace check {

// Runs the pack checks over one shared Context and returns their findings sorted by level. Prepare
// fills that Context first: target row, catalogue, tag resolver, pack tags, library names and
// triggers, then the files from FilesOf with ApplyOverlays run on them. It also reads the recipe
// files, and each Check function after it reads the Context and appends to the same findings
// vector. FilesOf prefers entries a save already built, then a fresh build, then the bytes as
// loaded when the build fails. ClashingPairsComparingAll reuses Prepare for the clash pairs alone,
// and FullReference, Spoken and Add serve the checks.
QString FullReference(const QString& reference) {
  // Adds the minecraft namespace to a reference without one, keeping a leading '#': "stone"
  // becomes "minecraft:stone", "#logs" becomes "#minecraft:logs", "mymod:ore" stays.
  const bool tag = reference.startsWith(u'#');
  const QString id = tag ? reference.mid(1) : reference;
  if (id.contains(u':')) return reference;
  return (tag ? QStringLiteral("#minecraft:") : QStringLiteral("minecraft:")) + id;
}

QString Spoken(const QString& reference) {
  // "#minecraft:logs" becomes "the tag #minecraft:logs"; an item id comes back unchanged.
  return reference.startsWith(u'#') ? QStringLiteral("the tag ") + reference : reference;
}

void Add(std::vector<Finding>& findings, FindingLevel level, const QString& check,
         const QString& recipe, const QString& path, const QString& message) {
  // Recipe and path may be empty, as for the pack-wide save and catalogue findings.
  Finding finding;
  finding.level = level;
  finding.check = check;
  finding.recipe = recipe;
  finding.path = path;
  finding.message = message;
  findings.push_back(std::move(finding));
}

namespace {

// The files as the save would write them: what was not edited keeps its bytes, edited and
// new recipes and their unlock advancements are in the target's form. When the save itself
// fails, that is a finding, and the files as loaded are checked instead.
std::vector<PackFile> FilesOf(const DatapackContent& content, const TagResolver& resolveTag,
                              const std::vector<DatapackEntry>* saved,
                              std::vector<Finding>& findings) {
  std::vector<PackFile> files;
  // Entries a save already built are copied as they are, with no second build.
  if (saved) {
    files.reserve(saved->size());
    for (const DatapackEntry& entry : *saved) files.push_back({entry.path, entry.bytes});
    return files;
  }
  Result<std::vector<DatapackEntry>> built =
      BuildDatapackEntries(content, SaveOptions{resolveTag, {}});
  if (built) {
    files.reserve(built->size());
    for (DatapackEntry& entry : *built) files.push_back({entry.path, std::move(entry.bytes)});
    return files;
  }
  // When the build fails there is one Error without recipe or path, and the bytes as loaded stand
  // in, so recipes that exist only in the library are absent from the files.
  Add(findings, FindingLevel::Error, QStringLiteral("save"), QString(), QString(),
      QStringLiteral("The pack cannot be saved as it is: %1").arg(built.error()));
  if (content.loadedPackMeta)
    files.push_back({QStringLiteral("pack.mcmeta"), content.loadedPackMeta->bytes});
  for (const LoadedRecipe& loaded : content.loadedRecipes) {
    files.push_back({loaded.path, loaded.bytes});
    if (!loaded.advancementPath.isEmpty()) {
      files.push_back({loaded.advancementPath, loaded.advancementBytes});
    }
  }
  for (const KeptEntry& entry : content.keptEntries) files.push_back({entry.path, entry.bytes});
  return files;
}

int Rank(FindingLevel level) {
  // Sorting ascends by the enum's numeric value.
  return static_cast<int>(level);
}

}  // namespace
}  // namespace check

namespace {

// The pack as the game will see it, its recipe files read.
void Prepare(const DatapackContent& content, const CheckOptions& options, check::Context& context,
             std::vector<Finding>& findings) {
  using namespace check;
  // options.targetKey wins when set; the context keeps the address of the returned row.
  context.row =
      &RowByKeyOrNewest(options.targetKey.isEmpty() ? content.targetKey : options.targetKey);
  context.catalogue = options.catalogue;
  context.gameRecipes = options.gameRecipes;
  context.resolveTag = MakeTagResolver(options.catalogue, content.itemTags);
  // Stored through FullReference, so a pack tag without a namespace matches its minecraft: form.
  for (const PackItemTag& tag : content.itemTags) context.packTags.insert(FullReference(tag.id));

  // The library's names, for findings the window can open: a loaded recipe may still stand
  // at its old path, an edited or new one stands where the save puts it.
  const FormatRow& writeRow = RowByKeyOrNewest(content.targetKey);
  QHash<QString, const LoadedRecipe*> origins;
  for (const LoadedRecipe& loaded : content.loadedRecipes) {
    origins.insert(loaded.name, &loaded);
    context.loadedAt.insert(loaded.path, &loaded);
  }
  // Each entry is named at its save path and, when it was loaded, also at its old path, so a
  // finding at either opens it.
  for (const RecipeEntry& entry : content.recipes.entries) {
    context.libraryNames.insert(RecipeEntryPath(writeRow, content.nameSpace, entry.name),
                                entry.name);
    if (const LoadedRecipe* origin = origins.value(entry.name, nullptr)) {
      context.libraryNames.insert(origin->path, entry.name);
    }
    if (!entry.recipe.trigger_item.isEmpty()) {
      context.triggers.insert(entry.name, entry.recipe.trigger_item);
    }
  }

  context.files = FilesOf(content, context.resolveTag, options.savedEntries, findings);
  ApplyOverlays(context);
  // True only when loadedOrder is non-empty and no pack.mcmeta was loaded.
  context.loadedWithoutPackMeta = !content.loadedOrder.isEmpty() && !content.loadedPackMeta;
  for (const PackFile& file : context.files) {
    if (const std::optional<DataPath> place = SplitDataPath(file.path)) {
      context.ownNamespaces.insert(place->nameSpace);
    }
  }
  if (options.catalogue == nullptr) {
    Add(findings, FindingLevel::Info, QStringLiteral("catalogue"), QString(), QString(),
        QStringLiteral("No catalogue of the game (minecraft_vanilla.zip) was given: unknown "
                       "items and tags, items too new for the game version and clashes with "
                       "the game's own recipes were not looked for"));
  }
  // These run inside Prepare, so ClashingPairsComparingAll also gets the recipe files read.
  CheckEntries(context, content.skippedEntries, findings);
  ReadRecipeFiles(context, findings);
}

}  // namespace

std::vector<Finding> CheckDatapack(const DatapackContent& content, const CheckOptions& options) {
  using namespace check;
  std::vector<Finding> findings;
  Context context;
  Prepare(content, options, context, findings);
  CheckPackMeta(context, findings);
  CheckPackMetaTypes(context, findings);
  CheckReferences(context, findings);
  CheckTagLoops(context, findings);
  CheckClashes(context, findings);
  CheckAdvancements(context, findings);
  CheckComponents(context, findings);
  CheckOverlays(context, findings);

  // stable_sort keeps the order in which the checks added findings within each level.
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return Rank(a.level) < Rank(b.level);
  });
  return findings;
}

std::vector<std::pair<QString, QString>> ClashingPairsComparingAll(const DatapackContent& content,
                                                                   const CheckOptions& options) {
  std::vector<Finding> findings;
  check::Context context;
  Prepare(content, options, context, findings);
  // Prepare's findings are dropped; only the clashing pairs are returned.
  return check::ClashingPairsComparingAll(context);
}

int CountFindings(const std::vector<Finding>& findings, FindingLevel level) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [level](const Finding& f) { return f.level == level; }));
}
