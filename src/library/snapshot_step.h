// SnapshotStep: one undo step that holds a whole state before and after a change and puts one
// or the other back through `apply`. The change is already made when the step is pushed, so
// the first redo does nothing. Steps with the same merge key (not 0) merge: typing in a field
// is one step. The document's own steps and the draft's steps are both of this kind.
#pragma once

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <utility>

template <class State>
class SnapshotStep : public QUndoCommand {
 public:
  using Apply = std::function<void(const State&)>;

  SnapshotStep(const QString& what, Apply apply, State before, State after, int mergeKey)
      : QUndoCommand(what),
        apply_(std::move(apply)),
        before_(std::move(before)),
        after_(std::move(after)),
        mergeKey_(mergeKey) {}

  void redo() override {
    if (first_) {
      first_ = false;
      return;
    }
    apply_(after_);
  }
  void undo() override { apply_(before_); }
  int id() const override { return mergeKey_ == 0 ? -1 : mergeKey_; }
  bool mergeWith(const QUndoCommand* other) override {
    after_ = static_cast<const SnapshotStep*>(other)->after_;
    return true;
  }

 private:
  Apply apply_;
  State before_;
  State after_;
  int mergeKey_;
  bool first_ = true;
};
