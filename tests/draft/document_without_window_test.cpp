// The models under the window work without one: a recipe composed through a draft, stored in a
// datapack document, saved and loaded back, with no QApplication and no widget.
#include "archive/resource_archive.h"
#include "draft/recipe_builder.h"
#include "library/datapack.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "recipe/recipe_fixtures.h"
#include "support/fixtures.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DocumentWithoutWindow, ComposeStoreSaveAndLoadBack) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);  // no application object of any kind
  ItemPool items;
  RecipeDraft draft;
  for (int c = 0; c < 3; ++c) draft.cells[c][0] = items.cell({"minecraft:cobblestone"});
  draft.cells[1][1] = items.cell({"minecraft:stick"});
  draft.cells[1][2] = items.cell({"minecraft:stick"});
  draft.groupText = "pickaxes";
  draft.result = items.get("minecraft:stone_pickaxe");
  draft.triggerChecked = true;
  draft.trigger = items.get("minecraft:cobblestone");
  ASSERT_TRUE(IsDraftValid(draft));

  Datapack document;
  int announced = 0;
  QObject::connect(&document, &Datapack::recipesChanged, [&announced] { ++announced; });
  Datapack::State start = NewDatapackContent("mypack", "made without a window", OldestRow(), {});
  document.Reset(start);
  const Recipe recipe = BuildRecipeFromDraft(draft);
  document.EditRecipes("New recipe", [&](RecipeCollection& recipes) {
    recipes.Append("pickaxe.json").recipe = recipe;
  });
  EXPECT_GT(announced, 0);
  EXPECT_TRUE(document.isModified());

  // The recipe file holds exactly the bytes the window writes for this recipe (the oldest
  // game version's form, pinned by the recipe writer's tests).
  const auto entries = BuildDatapackEntries(document.state());
  ASSERT_TRUE(entries.ok()) << entries.error().toStdString();
  QByteArray recipeBytes;
  for (const DatapackEntry& entry : *entries) {
    if (entry.path == "data/mypack/recipes/pickaxe.json") recipeBytes = entry.bytes;
  }
  EXPECT_EQ(recipeBytes, fixtures::Crlf(fixtures::kStonePickaxeJson));

  QTemporaryDir dir;
  const QString zip = dir.filePath("mypack.zip");
  ASSERT_TRUE(SaveDatapack(zip, document.state()).ok());
  document.MarkSaved(zip);
  EXPECT_FALSE(document.isModified());
  EXPECT_EQ(document.path(), zip);
  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, zip);
  ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
  ASSERT_EQ(loaded->recipes.entries.size(), 1u);
  EXPECT_EQ(loaded->recipes.entries[0].name, "mypack:pickaxe.json");
  EXPECT_EQ(loaded->recipes.entries[0].recipe.pattern, recipe.pattern);
  EXPECT_EQ(loaded->recipes.entries[0].recipe.key, recipe.key);
  EXPECT_EQ(loaded->recipes.entries[0].recipe.trigger_item, "minecraft:cobblestone");

  // Undo on the document alone takes the recipe back out.
  document.undoStack().undo();
  EXPECT_TRUE(document.recipes().entries.empty());
}

}  // namespace
