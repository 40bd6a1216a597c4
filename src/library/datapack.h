// Datapack: the open library as a document. It owns the namespace new recipes go into, the
// title (the pack's description), the game version the pack is saved for, the recipe
// collection, the file it was last loaded from or saved to, whether it changed since, and the
// undo stack of every change made to it and to the recipe under edit. It is a QObject so that
// each kind of change is a signal of its own: the recipe list, the fields, the version chooser
// and the window title connect to the ones they show and redraw from the document, never
// holding the only copy of anything. Commands change the document; views only observe it.
#pragma once

#include "library/datapack_content.h"
#include "library/recipe_collection.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>

class Datapack : public QObject {
  Q_OBJECT

 public:
  // Everything of the document: the whole content, the entries the program keeps untouched
  // included. Only a whole new content (a load, a new library) is an undo step holding it all;
  // every other step holds what it changed (datapack.cpp, recipe_steps.h).
  using State = DatapackContent;

  Datapack();
  ~Datapack() override;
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
  // Runs `edit` on a copy of the recipes, keeps them in name order and announces the change.
  // The step holds only the run of entries that differ; the copy costs time in proportion to
  // the library, so the commands of single recipes use the three below.
  void EditRecipes(const QString& what, const std::function<void(RecipeCollection&)>& edit);
  // Runs `edit` on the whole content (the pack's own tags, with the recipes and kept entries
  // they touch) as one step.
  void EditContent(const QString& what, const std::function<void(State&)>& edit);
  // `recipe` under `name`: a new entry after every entry of an equal or smaller name, kept in
  // name order. Returns its position.
  int AddRecipe(const QString& what, const QString& name, const Recipe& recipe);
  // The recipe of the entry at `index` replaced, its name kept.
  void SetRecipe(const QString& what, int index, const Recipe& recipe);
  void RemoveRecipe(const QString& what, int index);
  // The whole document at once (a datapack loaded, a new library).
  void Replace(const QString& what, State state);
  // Sets values without an undo step: the document as the program starts with it.
  void Reset(State state);

  // Every change of the document and of the recipe under edit, in order. Clean while the
  // document matches the file it was last saved to or loaded from.
  QUndoStack& undoStack() { return undo_; }
  bool isModified() const { return !undo_.isClean(); }
  // The file the document was last loaded from or saved to; "" for a library never saved.
  const QString& path() const { return path_; }
  // The document now matches the file at `path` ("" for a new library that has none).
  void MarkSaved(const QString& path);
  // The file at path() changed and the document stays as it is: it differs from the file
  // until the next save.
  void MarkDiffersFromFile();

  // For the undo steps: puts `state` in place and announces what differs.
  void Apply(const State& state);
  // For the undo steps: the `count` entries at `at` replaced by `with` (which gets the ones
  // taken out), announced as recipesSpliced.
  void SwapRecipes(int at, int count, std::vector<RecipeEntry>& with);
  // For the undo steps: one of the fields set, announced when it changed.
  enum class Field { Namespace, Title, Target };
  void ApplyField(Field field, const QString& value);
  const QString& FieldValue(Field field) const;
  // For the undo steps: `state` put in place (it gets the one taken out), announced as Apply.
  void SwapState(State& state);

 signals:
  // The recipes, or what they are shown with (the pack's own tags, the entries not editable
  // here), changed.
  void recipesChanged();
  // Only the recipes changed, and only the `removed` entries at `at`, which are now `inserted`
  // entries there; nothing else the list is shown with changed.
  void recipesSpliced(int at, int removed, int inserted);
  void nameSpaceChanged();
  void titleChanged();
  void targetChanged();
  // The file changed (path()), or whether the document differs from it (isModified()).
  void fileChanged();

 private:
  void Announce(const State& before);
  void PushField(const QString& what, Field field, const QString& value, int mergeKey);
  void PushSplice(const QString& what, int at, int count, std::vector<RecipeEntry> with);
  State state_;
  QString path_;
  QUndoStack undo_;
};

// Keys under which typing in the datapack's fields merges into one undo step.
enum DatapackMergeKey : int { kNamespaceTyping = 101, kTitleTyping = 102 };
