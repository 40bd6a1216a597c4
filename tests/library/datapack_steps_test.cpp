// The document's undo steps hold what changed, not the library: a step of one recipe holds
// that recipe's entry alone, whatever the library's size, and undo and redo give back exactly
// the library before and after.
#include "library/datapack.h"
#include "library/recipe_steps.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Large enough that a step holding the whole library would be plain in heldRecipes(). Names run
// r00000 to r01999.
constexpr int kLibrarySize = 2000;

Recipe Shapeless(const QString& item) {
  Recipe recipe;
  recipe.type = kCraftingShapeless;
  recipe.ingredients.push_back(IngredientEntry{{item}});
  recipe.result = RecipeResult{QStringLiteral("minecraft:stick"), 1};
  return recipe;
}

void FillLarge(Datapack& document) {
  Datapack::State state;
  state.nameSpace = QStringLiteral("big");
  for (int i = 0; i < kLibrarySize; ++i) {
    state.recipes.Append(QStringLiteral("r%1.json").arg(i, 5, 10, QChar(u'0'))).recipe =
        Shapeless(QStringLiteral("minecraft:stone"));
  }
  // Reset loads the library without leaving an undo step; the tests rely on this for a stack count
  // of exactly 1 after one change.
  document.Reset(std::move(state));
}

std::vector<std::pair<QString, Recipe>> Entries(const Datapack& document) {
  std::vector<std::pair<QString, Recipe>> entries;
  for (const RecipeEntry& entry : document.recipes().entries) {
    entries.emplace_back(entry.name, entry.recipe);
  }
  return entries;
}

const DocumentStep& TopStep(Datapack& document) {
  const QUndoStack& stack = document.undoStack();
  // The last step pushed stays at count() − 1 even after an undo. The cast to a reference throws
  // if that step is not a DocumentStep.
  return dynamic_cast<const DocumentStep&>(*stack.command(stack.count() - 1));
}

struct OneRecipeChange {
  const char* what;
  std::function<void(Datapack&)> change;
};

TEST(DatapackSteps, AStepOfOneRecipeHoldsThatRecipeAloneAndUndoesExactly) {
  const OneRecipeChange changes[] = {
      {"add", [](Datapack& d) { d.AddRecipe("Add", "r00500a.json", Shapeless("minecraft:dirt")); }},
      {"overwrite", [](Datapack& d) { d.SetRecipe("Set", 700, Shapeless("minecraft:dirt")); }},
      {"remove", [](Datapack& d) { d.RemoveRecipe("Remove", 1200); }},
      {"edit through a copy",
       [](Datapack& d) {
         d.EditRecipes("Edit", [](RecipeCollection& recipes) {
           recipes.entries[900].recipe = Shapeless("minecraft:dirt");
         });
       }},
  };
  for (const OneRecipeChange& change : changes) {
    SCOPED_TRACE(change.what);
    Datapack document;
    FillLarge(document);
    const auto before = Entries(document);
    // The change, the undo and the redo each splice the recipe list once, so the count reads 1
    // after the change and 3 at the end.
    int spliced = 0;
    QObject::connect(&document, &Datapack::recipesSpliced, [&spliced] { ++spliced; });
    change.change(document);
    const auto after = Entries(document);
    ASSERT_NE(before, after);
    ASSERT_EQ(document.undoStack().count(), 1);
    // At most one recipe is held; a step may hold none, as a removal's undo could do without one.
    EXPECT_LE(TopStep(document).heldRecipes(), 1u);
    EXPECT_EQ(spliced, 1);

    document.undoStack().undo();
    EXPECT_EQ(Entries(document), before);
    EXPECT_LE(TopStep(document).heldRecipes(), 1u);
    document.undoStack().redo();
    EXPECT_EQ(Entries(document), after);
    EXPECT_LE(TopStep(document).heldRecipes(), 1u);
    EXPECT_EQ(spliced, 3);
  }
}

TEST(DatapackSteps, ANewRecipeGoesInNameOrderAfterEqualNames) {
  Datapack document;
  FillLarge(document);
  // "r00000.json" and "r00001.json" sit at 0 and 1. A new recipe of an equal name goes after the
  // existing one, at 2.
  EXPECT_EQ(document.AddRecipe("Add", "r00001.json", Shapeless("minecraft:dirt")), 2);
  EXPECT_EQ(document.recipes().entries[2].recipe, Shapeless("minecraft:dirt"));
  EXPECT_EQ(document.AddRecipe("Add", "a.json", Shapeless("minecraft:dirt")), 0);
  // After two adds the library holds kLibrarySize + 2 entries, and the name that sorts last goes
  // at the end.
  EXPECT_EQ(document.AddRecipe("Add", "z.json", Shapeless("minecraft:dirt")), kLibrarySize + 2);
}

TEST(DatapackSteps, FieldStepsHoldNoRecipesAndTypingMergesIntoOne) {
  Datapack document;
  FillLarge(document);
  document.SetTitle("a", kTitleTyping);
  // Both title edits carry kTitleTyping and merge into one step, so with the target change the
  // stack holds 2.
  document.SetTitle("ab", kTitleTyping);
  document.SetTarget(OldestRow().key);
  ASSERT_EQ(document.undoStack().count(), 2);
  EXPECT_EQ(TopStep(document).heldRecipes(), 0u);
  document.undoStack().undo();
  // Undoing the target step gives back NewestRow's key, so a new document starts at the newest
  // row.
  EXPECT_EQ(document.target(), NewestRow().key);
  document.undoStack().undo();
  EXPECT_EQ(document.title(), "");
  document.undoStack().redo();
  EXPECT_EQ(document.title(), "ab");
  // Setting a field to what it holds is no step.
  document.SetTitle("ab");
  // Two undos and one redo leave the index at 1. A pushed step would have moved it to 2.
  EXPECT_EQ(document.undoStack().index(), 1);
}

}  // namespace
