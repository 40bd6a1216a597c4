#include "recipe/recipe.h"

void ResetRecipe(Recipe& recipe) {
  recipe = Recipe{};
}

void CarryKeptMembers(const Recipe& original, Recipe& rebuilt) {
  rebuilt.namespacedType = original.namespacedType;
  rebuilt.keptMembers = original.keptMembers;
  rebuilt.keptResultMembers = original.keptResultMembers;
}
