#include "library/datapack.h"

#include "library/snapshot_step.h"

namespace {

bool SameRecipes(const RecipeCollection& a, const RecipeCollection& b) {
  if (a.entries.size() != b.entries.size()) return false;
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    if (a.entries[i].name != b.entries[i].name || !(a.entries[i].recipe == b.entries[i].recipe)) {
      return false;
    }
  }
  return true;
}

// What a user can change of a document. The rest (kept entries, what was loaded) changes
// only with a whole new content, which is always a step of its own.
bool SameEdits(const Datapack::State& a, const Datapack::State& b) {
  return a.nameSpace == b.nameSpace && a.title == b.title && a.targetKey == b.targetKey &&
         a.loadedOrder == b.loadedOrder && a.keptEntries.size() == b.keptEntries.size() &&
         SameRecipes(a.recipes, b.recipes);
}

}  // namespace

Datapack::Datapack() {
  connect(&undo_, &QUndoStack::cleanChanged, this, &Datapack::fileChanged);
}

Datapack::~Datapack() {
  // The stack announces a last clean change while it goes; nobody is left to hear it.
  disconnect(&undo_, nullptr, nullptr, nullptr);
}

void Datapack::MarkSaved(const QString& path) {
  const bool wasClean = undo_.isClean();
  const bool samePath = path_ == path;
  path_ = path;
  undo_.setClean();
  // A clean stack made clean again says nothing itself.
  if (wasClean && !samePath) emit fileChanged();
}

void Datapack::MarkDiffersFromFile() {
  undo_.resetClean();
}

void Datapack::Push(const QString& what, State after, int mergeKey) {
  if (SameEdits(after, state_)) return;
  State before = state_;
  Apply(after);
  undo_.push(new SnapshotStep<State>(
      what, [this](const State& state) { Apply(state); }, std::move(before), std::move(after),
      mergeKey));
}

void Datapack::SetNamespace(const QString& nameSpace, int mergeKey) {
  State after = state_;
  after.nameSpace = nameSpace;
  Push(QStringLiteral("Typing in Namespace"), std::move(after), mergeKey);
}

void Datapack::SetTitle(const QString& title, int mergeKey) {
  State after = state_;
  after.title = title;
  Push(QStringLiteral("Typing in Title"), std::move(after), mergeKey);
}

void Datapack::SetTarget(const QString& target) {
  State after = state_;
  after.targetKey = target;
  Push(QStringLiteral("Change game version"), std::move(after), 0);
}

void Datapack::EditRecipes(const QString& what,
                           const std::function<void(RecipeCollection&)>& edit) {
  State after = state_;
  edit(after.recipes);
  after.recipes.SortByName();
  // A store of the same recipe over itself changes nothing, but the list is still redrawn.
  if (SameEdits(after, state_)) {
    emit recipesChanged();
    return;
  }
  Push(what, std::move(after), 0);
}

void Datapack::Replace(const QString& what, State state) {
  state.recipes.SortByName();
  Push(what, std::move(state), 0);
}

void Datapack::Reset(State state) {
  state.recipes.SortByName();
  Apply(state);
  emit recipesChanged();
}

void Datapack::Apply(const State& state) {
  const State before = std::move(state_);
  state_ = state;
  if (!SameRecipes(before.recipes, state_.recipes) || before.itemTags != state_.itemTags ||
      before.notEditable != state_.notEditable) {
    emit recipesChanged();
  }
  if (before.nameSpace != state_.nameSpace) emit nameSpaceChanged();
  if (before.title != state_.title) emit titleChanged();
  if (before.targetKey != state_.targetKey) emit targetChanged();
}
