// The recipe files of the target's folder, read once for every later part: files the game
// cannot read, kinds it does not know or the target lacks, rules of the game they break, and
// forms of another game version.
#include "check/check_context.h"

#include "check/game_rules.h"
#include "core/identifier.h"
#include "format/recipe_reader.h"
#include "json/json_nesting.h"
#include "json/json_value.h"
#include "library/pack_limits.h"

namespace check {
namespace {

QString RowLabel(const QString& key) {
  const FormatRow* row = RowByKey(key);
  return row != nullptr ? row->label : key;
}

// Where a kind exists, for a message: "from 1.20 on", "from 1.15 to 1.19.4".
QString KindRange(const RecipeKind& kind) {
  if (kind.lastRow.isEmpty()) return QStringLiteral("from %1 on").arg(RowLabel(kind.firstRow));
  const FormatRow* last = RowByKey(kind.lastRow);
  return QStringLiteral("from %1 to %2")
      .arg(RowByKeyOrNewest(kind.firstRow).releases.front(),
           last != nullptr ? last->releases.back() : kind.lastRow);
}

// The forms the file uses that the target's game does not read, each as a clause.
QStringList FormsTheRowDoesNotRead(const RecipeForms& e, const FormatRow& row) {
  QStringList wrong;
  if (e.objectIngredient && row.ingredient == IngredientForm::String) {
    wrong << QStringLiteral(
        "its ingredients are {\"item\": …} / {\"tag\": …} objects, which the "
        "game reads only up to 1.21.1");
  }
  if (e.stringIngredient && row.ingredient == IngredientForm::Object) {
    wrong << QStringLiteral(
        "its ingredients are plain ids (\"minecraft:stick\"), which the game "
        "reads only from 1.21.2 on");
  }
  if (e.itemResult && row.craftingResult == CraftingResultForm::IdObject) {
    wrong << QStringLiteral(
        "its result names the item with \"item\", which the game reads only "
        "up to 1.20.4 (then \"id\")");
  }
  if (e.idResult && row.craftingResult == CraftingResultForm::ItemObject) {
    wrong << QStringLiteral(
        "its result names the item with \"id\", which the game reads only "
        "from 1.20.5 on (before, \"item\")");
  }
  if (e.bareResult && !row.acceptsBareCraftingResult) {
    wrong << QStringLiteral(
        "its result is a bare item id, which the game reads only from 26.1 "
        "on");
  }
  if (e.stringCookingResult && row.cookingResult == CookingResultForm::IdObject) {
    wrong << QStringLiteral(
        "its result is a plain item id, which the game reads only up to "
        "1.20.4 (then {\"id\": …})");
  }
  if (e.objectCookingResult && row.cookingResult == CookingResultForm::String) {
    wrong << QStringLiteral(
        "its result is an {\"id\": …} object, which the game reads only from "
        "1.20.5 on (before, a plain id)");
  }
  return wrong;
}

// A refusal of the reader that may still be a recipe the game reads: an ingredient of a shape
// the program has no model for (a mod's ingredient type, a count on an ingredient).
bool MayStillBeReadable(const QString& reason) {
  return reason.contains(QLatin1String("cannot represent"));
}

}  // namespace

void ReadRecipeFiles(Context& context, std::vector<Finding>& findings) {
  const FormatRow& row = *context.row;
  for (const PackFile& file : context.files) {
    const std::optional<DataPath> place = SplitDataPath(file.path);
    if (!place || place->folder != row.recipeFolder || place->rest.isEmpty() ||
        place->rest.endsWith(u'/')) {
      continue;
    }
    // Named by CheckEntries; no recipe id comes out of such a name.
    if (!EntryNameProblem(file.path).isEmpty()) continue;
    CheckedRecipe checked;
    checked.id = place->id();
    checked.path = file.path;
    checked.inLibrary = context.libraryNames.contains(file.path);
    checked.name = context.libraryNames.value(file.path, checked.id + QStringLiteral(".json"));
    auto add = [&](FindingLevel level, const QString& check, const QString& message) {
      Add(findings, level, check, checked.name, file.path, message);
    };
    if (!place->rest.endsWith(QLatin1String(".json"))) {
      add(FindingLevel::Warning, QStringLiteral("not-a-recipe"),
          QStringLiteral("Not a .json file: the game does not read it as a recipe"));
      continue;
    }
    if (!IsResourcePathText(place->nameSpace) || !IsResourcePathText(place->rest)) {
      add(FindingLevel::Error, QStringLiteral("file-name"),
          QStringLiteral("The game cannot read a file of this name: only a-z, 0-9, _, -, . and / "
                         "are allowed, so the recipe is never loaded"));
      continue;
    }
    const int index = static_cast<int>(context.recipes.size());
    context.recipeIndex.insert(checked.id, index);
    const std::optional<JsonValue> document = ParseJson(file.bytes);
    if (!document) {
      add(FindingLevel::Error, QStringLiteral("not-json"),
          JsonNestsDeeperThan(file.bytes, kJsonMaxDepth)
              ? QStringLiteral("Arrays or objects nested more than %1 deep: the file is not read "
                               "here, and it is no recipe the game needs")
                    .arg(kJsonMaxDepth)
              : QStringLiteral("Not valid JSON (a missing comma, quote or bracket?): the game "
                               "skips this recipe"));
      context.recipes.push_back(std::move(checked));
      continue;
    }
    const JsonValue* type =
        document->isObject() ? document->asObject().find(QStringLiteral("type")) : nullptr;
    if (type == nullptr || !type->isString()) {
      if (place->nameSpace == QLatin1String("minecraft") && document->isObject()) {
        add(FindingLevel::Info, QStringLiteral("removes-game-recipe"),
            QStringLiteral("Has no \"type\", so the game reads no recipe here: this removes the "
                           "game's own recipe %1")
                .arg(checked.id));
      } else {
        add(FindingLevel::Error, QStringLiteral("not-a-recipe"),
            QStringLiteral("Not a recipe: the file has no \"type\", so the game skips it"));
      }
      context.recipes.push_back(std::move(checked));
      continue;
    }
    const SplitId kindId = SplitIdentifier(type->asString());
    if (kindId.nameSpace != QLatin1String("minecraft")) {
      add(FindingLevel::Info, QStringLiteral("mod-kind"),
          QStringLiteral("The kind %1 belongs to a mod: a game without that mod skips this recipe")
              .arg(type->asString()));
      context.recipes.push_back(std::move(checked));
      continue;
    }
    const RecipeKind* kind = FindRecipeKind(kindId.path);
    if (kind == nullptr) {
      add(FindingLevel::Error, QStringLiteral("unknown-kind"),
          QStringLiteral("\"%1\" is no kind of recipe the game knows: the game skips this recipe")
              .arg(type->asString()));
      context.recipes.push_back(std::move(checked));
      continue;
    }
    checked.kind = kind->kind;
    if (!row.HasKind(kind->kind)) {
      add(FindingLevel::Error, QStringLiteral("kind-missing"),
          QStringLiteral("Minecraft %1 has no recipes of the kind %2 (it exists %3): the game "
                         "skips this recipe")
              .arg(row.label, kind->kind, KindRange(*kind)));
    }
    if (row.HasKind(kind->kind)) {
      // Members a kind gained later: required ones the file lacks (26.1's special kinds,
      // 26.3's cooking time), new ones the target's game does not read.
      QStringList members;
      if (document->isObject()) {
        for (const JsonMember& member : document->asObject().members()) members.append(member.name);
      }
      if (const QStringList missing = MembersMissingFor(*kind, members, row); !missing.isEmpty()) {
        add(FindingLevel::Error, QStringLiteral("member-missing"),
            QStringLiteral("Minecraft %1 requires %2 in a recipe of the kind %3, which this file "
                           "does not name: the game skips this recipe")
                .arg(row.label, missing.join(QStringLiteral(", ")), kind->kind));
      }
      if (const QStringList unread = MembersUnreadBy(*kind, members, row); !unread.isEmpty()) {
        add(FindingLevel::Warning, QStringLiteral("member-unread"),
            QStringLiteral("Minecraft %1 does not read %2 (it arrived later): the recipe does not "
                           "do there what the file says")
                .arg(row.label, unread.join(QStringLiteral(", "))));
      }
    }
    const std::vector<GameRuleBreak> breaks = GameRuleBreaks(*document, row, context.catalogue);
    for (const GameRuleBreak& broken : breaks)
      add(FindingLevel::Error, broken.check, broken.message);
    // A smithing recipe of a kind the target lacks (the old smithing in a newer game) is
    // named above; its reading would only say the same again.
    if (kind->family == KindFamily::Special ||
        (kind->family == KindFamily::Smithing && !row.HasKind(kind->kind))) {
      context.recipes.push_back(std::move(checked));
      continue;
    }
    // The file the pack was loaded with was read then, by the same reader, into the same
    // record: that record is taken as it is. Anything else (edited, converted, from an
    // overlay, refused at the load) is read here, the forms and the content from one reading
    // by the reader of every kind with ingredients.
    const QString trigger = context.triggers.value(checked.name);
    std::shared_ptr<const Recipe> recipe;
    const LoadedRecipe* loaded = context.loadedAt.value(file.path, nullptr);
    if (loaded != nullptr &&
        (loaded->bytes.constData() == file.bytes.constData() || loaded->bytes == file.bytes)) {
      checked.forms = loaded->forms;
      if (loaded->recipe.trigger_item == trigger) {
        recipe = std::shared_ptr<const Recipe>(std::shared_ptr<const Recipe>(), &loaded->recipe);
      } else {
        auto own = std::make_shared<Recipe>(loaded->recipe);
        own->trigger_item = trigger;
        recipe = std::move(own);
      }
    } else {
      FormEvidence evidence;
      Result<Recipe> read = ReadAnyKindRecipeJson(*document, &evidence);
      checked.forms = RecipeFormsOf(evidence);
      if (!read) {
        // A rule of the game the file breaks says more than the reader's first complaint,
        // which is mostly the same fault in other words (a missing result, a row of four).
        if (breaks.empty()) {
          add(MayStillBeReadable(read.error()) ? FindingLevel::Warning : FindingLevel::Error,
              QStringLiteral("unreadable-recipe"),
              QStringLiteral("Not a recipe the game can read: %1").arg(read.error()));
        }
        context.recipes.push_back(std::move(checked));
        continue;
      }
      read->trigger_item = trigger;
      recipe = std::make_shared<const Recipe>(std::move(*read));
    }
    const QStringList wrong = FormsTheRowDoesNotRead(checked.forms, row);
    if (!wrong.isEmpty()) {
      add(FindingLevel::Error, QStringLiteral("recipe-form"),
          QStringLiteral("Written for another game version: %1. Minecraft %2 skips this recipe")
              .arg(wrong.join(QStringLiteral("; ")), row.label));
    }
    if (FullReference(recipe->result.item) == QLatin1String("minecraft:air")) {
      add(FindingLevel::Info, QStringLiteral("removes-game-recipe"),
          place->nameSpace == QLatin1String("minecraft")
              ? QStringLiteral("Its result is air, so the game refuses it: this removes the "
                               "game's own recipe %1")
                    .arg(checked.id)
              : QStringLiteral("Its result is air, so the game refuses this recipe"));
      context.recipes.push_back(std::move(checked));
      continue;
    }
    // The game skips a recipe that breaks one of its rules: it neither clashes nor names items.
    if (!breaks.empty()) {
      context.recipes.push_back(std::move(checked));
      continue;
    }
    checked.recipe = std::move(recipe);
    context.recipes.push_back(std::move(checked));
  }
}

}  // namespace check
