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
  // Everything of the document an undo step brings back: the whole content, the entries the
  // program keeps untouched included (their bytes are shared, not copied).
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
  // The file the document was last loaded from or saved to; "" for a library never saved.
  const QString& path() const { return path_; }
  // The document now matches the file at `path` ("" for a new library that has none).
  void MarkSaved(const QString& path);
  // The file at path() changed and the document stays as it is: it differs from the file
  // until the next save.
  void MarkDiffersFromFile();

  // For the undo steps: puts `state` in place and announces what differs.
  void Apply(const State& state);

 signals:
  // The recipes, or what they are shown with (the pack's own tags, the entries not editable
  // here), changed.
  void recipesChanged();
  void nameSpaceChanged();
  void titleChanged();
  void targetChanged();
  // The file changed (path()), or whether the document differs from it (isModified()).
  void fileChanged();

 private:
  void Push(const QString& what, State after, int mergeKey);
  State state_;
  QString path_;
  QUndoStack undo_;
};

// Keys under which typing in the datapack's fields merges into one undo step.
enum DatapackMergeKey : int { kNamespaceTyping = 101, kTitleTyping = 102 };
