#include "library/datapack.h"

void Datapack::SetNamespace(const QString& nameSpace) {
  if (nameSpace == nameSpace_) return;
  nameSpace_ = nameSpace;
  Announce(Change::Namespace);
}

void Datapack::SetTitle(const QString& title) {
  if (title == title_) return;
  title_ = title;
  Announce(Change::Title);
}

void Datapack::SetTarget(const QString& target) {
  if (target == target_) return;
  target_ = target;
  Announce(Change::Target);
}

void Datapack::EditRecipes(const std::function<void(RecipeCollection&)>& edit) {
  edit(recipes_);
  recipes_.SortByName();
  recipes_.current = -1;
  Announce(Change::Recipes);
}

void Datapack::ReplaceRecipes(RecipeCollection recipes) {
  EditRecipes([&recipes](RecipeCollection& mine) { mine = std::move(recipes); });
}
