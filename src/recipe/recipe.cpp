#include "recipe/recipe.h"

void ResetRecipe(Recipe& recipe) {
  recipe = Recipe{};
}
