// Datapack: the open library as a document. It owns the namespace new recipes go into, the
// title (the pack's description), the game version the pack is saved for, the recipe
// collection, and the undo stack of every change made to it and to the recipe under edit. It
// announces every change through one callback, so the recipe list, the fields and the window
// title redraw from it and never hold the only copy of anything. Commands change the
// document; views only observe it.
#pragma once

#include "library/datapack_content.h"
#include "library/recipe_collection.h"

#include <QString>
#include <QUndoStack>

#include <functional>

class Datapack {
 public:
  enum class Change { Recipes, Namespace, Title, Target, Clean };

  // Everything of the document an undo step brings back: the whole content, the entries the
  // program keeps untouched included (their bytes are shared, not copied).
  using State = DatapackContent;

  Datapack();
  ~Datapack();
  Datapack(const Datapack&) = delete;
  Datapack& operator=(const Datapack&) = delete;

  const RecipeCollection& recipes() const { return state_.recipes; }
  const QString& nameSpace() const { return state_.nameSpace; }
  const QString& title() const { return state_.title; }
  // The key of the game-version row the pack is saved for.
  const QString& target() const { return state_.targetKey; }
  const FormatRow& targetRow() const { return RowByKeyOrNewest(state_.targetKey); }
  const State& state() const { return state_; }

  // Each is one undo step named `what`, and announces the change only when something changed.
  // Typing in a field merges into the step before it when `mergeKey` is the same (not 0).
  void SetNamespace(const QString& nameSpace, int mergeKey = 0);
  void SetTitle(const QString& title, int mergeKey = 0);
  void SetTarget(const QString& target);
  // Runs `edit` on the recipes, keeps them in name order and announces the change.
  void EditRecipes(const QString& what, const std::function<void(RecipeCollection&)>& edit);
  // The whole document at once (a datapack loaded, a new library).
  void Replace(const QString& what, State state);
  // Sets values without an undo step: the document as the program starts with it.
  void Reset(State state);

  // Every change of the document and of the recipe under edit, in order. Clean while the
  // document matches the file it was last saved to or loaded from.
  QUndoStack& undoStack() { return undo_; }
  bool isModified() const { return !undo_.isClean(); }
  void MarkSaved() { undo_.setClean(); }

  // Called after every change, with what changed.
  std::function<void(Change)> onChanged;

  // For the undo steps: puts `state` in place and announces what differs.
  void Apply(const State& state);

 private:
  void Push(const QString& what, State after, int mergeKey);
  void Announce(Change change) {
    if (onChanged) onChanged(change);
  }
  State state_;
  QUndoStack undo_;
};

// Keys under which typing in the datapack's fields merges into one undo step.
enum DatapackMergeKey : int { kNamespaceTyping = 101, kTitleTyping = 102 };
