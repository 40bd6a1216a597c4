// The items and tags a recipe names (ingredients, result, trigger) and the values of the
// pack's item tags, against the catalogue: unknown ones, and items newer than the target.
#include "check/check_context.h"

#include "json/json_value.h"

namespace check {
namespace {

// Position of a release in the table, -1 when the table does not know it.
int RowIndexOf(const QString& release) {
  const FormatRow* row = release.isEmpty() ? nullptr : RowOfRelease(release);
  return row != nullptr ? row->index() : -1;
}

class References {
 public:
  References(const Context& context, std::vector<Finding>& findings)
      : context_(context), catalogue_(*context.catalogue), findings_(findings) {
    // An id the catalogue does not know may be an item or tag the game had before the
    // catalogue's release (renamed or removed since): for an older target that is only a
    // warning.
    const int itemsRow = RowIndexOf(catalogue_.sourceReleases.items);
    itemsCertain_ = itemsRow < 0 || context.row->index() >= itemsRow;
    catalogueRow_ = itemsRow < 0 ? &NewestRow() : &FormatRows()[static_cast<std::size_t>(itemsRow)];
    itemsRelease_ = catalogue_.sourceReleases.items.isEmpty() ? QStringLiteral("the catalogue")
                                                              : catalogue_.sourceReleases.items;
  }

  void recipe(const CheckedRecipe& checked) {
    const Recipe& recipe = *checked.recipe;
    QStringList seen;
    auto look = [&](const QString& reference, const QString& role) {
      const QString full = FullReference(reference);
      if (reference.isEmpty() || seen.contains(full)) return;
      seen.append(full);
      const QString problem = judge(full);
      if (problem.isEmpty()) return;
      Add(findings_, level_, check_, checked.name, checked.path,
          QStringLiteral("%1 %2: %3 the game skips this recipe").arg(role, Spoken(full), problem));
    };
    for (const KeyEntry& key : recipe.key) {
      for (const QString& item : key.items) look(item, QStringLiteral("It uses"));
    }
    for (const IngredientEntry& ingredient : recipe.ingredients) {
      for (const QString& item : ingredient.items) look(item, QStringLiteral("It uses"));
    }
    look(recipe.result.item, QStringLiteral("It makes"));
    if (!recipe.trigger_item.isEmpty()) {
      const QString full = FullReference(recipe.trigger_item);
      const QString problem = judge(full);
      if (!problem.isEmpty()) {
        Add(findings_, level_, check_, checked.name, checked.path,
            QStringLiteral("Its trigger item is %1: %2 the recipe is never unlocked by it")
                .arg(Spoken(full), problem));
      }
    }
  }

  // An item tag of the pack: the game loads a tag only when every value it requires exists.
  void tag(const PackFile& file, const QString& id) {
    const std::optional<JsonValue> document = ParseJson(file.bytes);
    const JsonValue* values = document && document->isObject()
                                  ? document->asObject().find(QStringLiteral("values"))
                                  : nullptr;
    if (values == nullptr || !values->isArray()) {
      Add(findings_, FindingLevel::Error, QStringLiteral("unreadable-tag"), QString(), file.path,
          QStringLiteral("The item tag %1 is not valid JSON or has no \"values\" list: the game "
                         "does not load it")
              .arg(id));
      return;
    }
    for (const JsonValue& value : values->asArray()) {
      QString reference;
      bool required = true;
      if (value.isString()) {
        reference = value.asString();
      } else if (value.isObject()) {
        const JsonValue* inner = value.asObject().find(QStringLiteral("id"));
        const JsonValue* need = value.asObject().find(QStringLiteral("required"));
        if (inner != nullptr && inner->isString()) reference = inner->asString();
        required = need == nullptr || !need->isBool() || need->asBool();
      }
      if (reference.isEmpty() || !required) continue;
      const QString full = FullReference(reference);
      const QString problem = judge(full);
      if (problem.isEmpty()) continue;
      Add(findings_, level_, check_, QString(), file.path,
          QStringLiteral("The item tag %1 lists %2: %3 the game does not load the tag, and "
                         "every recipe using it is skipped")
              .arg(id, Spoken(full), problem));
    }
  }

 private:
  // Why the game of the target does not know the reference, ending so that "the game skips
  // …" may follow; "" when it knows it. Sets the level and the check of the finding.
  QString judge(const QString& full) {
    if (full.startsWith(u'#')) {
      if (context_.packTags.contains(full)) return QString();
      const Item* found = catalogue_.FindItem(full);
      if (found != nullptr && found->isTag) return QString();
      // The tags of the common convention ("#c:ingots/iron") are filled by the mod loaders;
      // a game without one has none of them.
      const QString nameSpace = full.mid(1).section(u':', 0, 0);
      if (nameSpace == QLatin1String("c")) {
        check_ = QStringLiteral("convention-tag");
        level_ = FindingLevel::Warning;
        return QStringLiteral(
            "it is a tag of the common \"c:\" convention that mod loaders (Fabric, NeoForge) "
            "fill, which a vanilla game does not have and this pack does not define; without such "
            "a loader or another pack defining it,");
      }
      check_ = QStringLiteral("unknown-tag");
      // The pack defines the tags of its own namespaces; the catalogue holds only some of the
      // game's tags, and other namespaces may come from a mod or another pack.
      if (context_.ownNamespaces.contains(nameSpace) && nameSpace != QLatin1String("minecraft")) {
        level_ = FindingLevel::Error;
        return QStringLiteral(
            "the pack defines no such item tag (a typo in its name or path?), "
            "so");
      }
      level_ = FindingLevel::Warning;
      return QStringLiteral(
          "neither this pack nor the catalogue has such an item tag; unless "
          "the game or another pack defines it,");
    }
    // The game does not fix a pack's ids up when it renames an item.
    const QString inRow = ItemIdIn(full, *context_.row);
    if (inRow != full) {
      check_ = QStringLiteral("renamed-item");
      level_ = FindingLevel::Error;
      return QStringLiteral("Minecraft %1 knows this item as %2, so")
          .arg(context_.row->label, Spoken(inRow));
    }
    // The catalogue names an item as its own release does.
    const QString current = catalogueRow_ != nullptr ? ItemIdIn(full, *catalogueRow_) : full;
    const Item* found = catalogue_.FindItem(current);
    if (found != nullptr && !found->isTag && current != full) return QString();
    if (found == nullptr || found->isTag) {
      check_ = QStringLiteral("unknown-item");
      if (itemsCertain_) {
        level_ = FindingLevel::Error;
        return QStringLiteral("no such item exists in the game, so");
      }
      level_ = FindingLevel::Warning;
      return QStringLiteral(
                 "no item of that id is in the catalogue of Minecraft %1; unless "
                 "Minecraft %2 still had it under that name,")
          .arg(itemsRelease_, context_.row->label);
    }
    const int arrival = RowIndexOf(found->firstRelease);
    if (arrival > context_.row->index()) {
      check_ = QStringLiteral("item-too-new");
      level_ = FindingLevel::Error;
      return QStringLiteral("it arrived in Minecraft %1 and Minecraft %2 does not know it, so")
          .arg(found->firstRelease, context_.row->label);
    }
    return QString();
  }

  const Context& context_;
  const Catalogue& catalogue_;
  std::vector<Finding>& findings_;
  bool itemsCertain_ = true;
  const FormatRow* catalogueRow_ = nullptr;
  QString itemsRelease_;
  FindingLevel level_ = FindingLevel::Error;
  QString check_;
};

}  // namespace

void CheckReferences(const Context& context, std::vector<Finding>& findings) {
  if (context.catalogue == nullptr) return;
  References references(context, findings);
  for (const CheckedRecipe& recipe : context.recipes) {
    if (recipe.recipe) references.recipe(recipe);
  }
  for (const PackFile& file : context.files) {
    const std::optional<DataPath> place = SplitDataPath(file.path);
    if (!place || place->folder != context.row->itemTagFolder ||
        !place->rest.endsWith(QLatin1String(".json"))) {
      continue;
    }
    references.tag(file, u'#' + place->id());
  }
}

}  // namespace check
