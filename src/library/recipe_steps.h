// The document's undo steps. Each holds only the side of its change that is not in the document
// at the moment (the state before while the step is done, the state after while it is undone)
// and swaps it with the document's: a step of one recipe holds that one recipe, never a copy
// of the library. The kinds of step (a run of recipes, a field, a whole content) live beside
// the document in datapack.cpp; here is what every step shares and tells.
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
