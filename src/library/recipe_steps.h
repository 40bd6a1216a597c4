// The document's undo steps. Each holds only the side of its change that is not in the document
// at the moment (the state before while the step is done, the state after while it is undone)
// and swaps it with the document's: a step of one recipe holds that one recipe, never a copy
// of the library.
#pragma once

#include "library/datapack.h"

#include <QUndoCommand>

#include <utility>
#include <vector>

// Shared by the steps: the change is already made when the step is pushed, so the first redo
// does nothing.
class DocumentStep : public QUndoCommand {
 public:
  DocumentStep(const QString& what, Datapack& document) : QUndoCommand(what), doc_(document) {}
  void redo() override {
    if (first_) {
      first_ = false;
      return;
    }
    Swap();
  }
  void undo() override { Swap(); }
  // Recipe entries the step holds, for telling what it costs.
  virtual std::size_t heldRecipes() const { return 0; }

 protected:
  virtual void Swap() = 0;
  Datapack& doc_;

 private:
  bool first_ = true;
};

// A run of recipe entries replaced: `shown` entries at `at` are in the document, `other` are
// the ones they replaced.
class RecipeSpliceStep : public DocumentStep {
 public:
  RecipeSpliceStep(const QString& what, Datapack& document, int at, int shown,
                   std::vector<RecipeEntry> other)
      : DocumentStep(what, document), at_(at), shown_(shown), other_(std::move(other)) {}
  std::size_t heldRecipes() const override { return other_.size(); }

 private:
  void Swap() override {
    const int coming = static_cast<int>(other_.size());
    doc_.SwapRecipes(at_, shown_, other_);
    shown_ = coming;
  }
  int at_;
  int shown_;
  std::vector<RecipeEntry> other_;
};

// One field of the document (namespace, title, game version). Typing in a field merges into
// the step before it when the merge key is the same (not 0): the merged step keeps the text
// before the first key.
class FieldStep : public DocumentStep {
 public:
  FieldStep(const QString& what, Datapack& document, Datapack::Field field, QString other,
            int mergeKey)
      : DocumentStep(what, document),
        field_(field),
        other_(std::move(other)),
        mergeKey_(mergeKey) {}
  int id() const override { return mergeKey_ == 0 ? -1 : mergeKey_; }
  bool mergeWith(const QUndoCommand*) override { return true; }

 private:
  void Swap() override {
    QString now = doc_.FieldValue(field_);
    doc_.ApplyField(field_, other_);
    other_ = std::move(now);
  }
  Datapack::Field field_;
  QString other_;
  int mergeKey_;
};

// A whole new content (a load, a new library, restored work): the one step that holds a whole
// pack, the one it replaced.
class ContentStep : public DocumentStep {
 public:
  ContentStep(const QString& what, Datapack& document, Datapack::State other)
      : DocumentStep(what, document), other_(std::move(other)) {}
  std::size_t heldRecipes() const override { return other_.recipes.entries.size(); }

 private:
  void Swap() override { doc_.SwapState(other_); }
  Datapack::State other_;
};
