// Datapack: the open library as a document. It owns the namespace new recipes go into, the
// title (the pack's description), the game version the pack is saved for, and the recipe
// collection, and it announces every change through one callback, so the recipe list, the
// fields and the window title redraw from it and never hold the only copy of anything.
// Commands change the document; views only observe it.
#pragma once

#include "library/recipe_collection.h"

#include <QString>

#include <functional>

class Datapack {
 public:
  enum class Change { Recipes, Namespace, Title, Target };

  const RecipeCollection& recipes() const { return recipes_; }
  const QString& nameSpace() const { return nameSpace_; }
  const QString& title() const { return title_; }
  // The key of the game-version row the pack is saved for.
  const QString& target() const { return target_; }

  // Each announces the change only when something changed.
  void SetNamespace(const QString& nameSpace);
  void SetTitle(const QString& title);
  void SetTarget(const QString& target);
  // Runs `edit` on the recipes, keeps them in name order and announces the change.
  void EditRecipes(const std::function<void(RecipeCollection&)>& edit);
  void ReplaceRecipes(RecipeCollection recipes);

  // Called after every change, with what changed.
  std::function<void(Change)> onChanged;

 private:
  void Announce(Change change) {
    if (onChanged) onChanged(change);
  }
  RecipeCollection recipes_;
  QString nameSpace_;
  QString title_;
  QString target_;
};
