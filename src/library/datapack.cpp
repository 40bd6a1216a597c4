#include "library/datapack.h"

#include "core/text_order.h"
#include "library/recipe_steps.h"

#include <algorithm>
#include <iterator>

namespace {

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

bool SameEntry(const RecipeEntry& a, const RecipeEntry& b) {
  return a.name == b.name && a.recipe == b.recipe;
}

bool SameRecipes(const RecipeCollection& a, const RecipeCollection& b) {
  return std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(),
                    SameEntry);
}

// What a user can change of a document. The rest (kept entries, what was loaded) changes
// only with a whole new content, which is always a step of its own.
bool SameEdits(const Datapack::State& a, const Datapack::State& b) {
  return a.nameSpace == b.nameSpace && a.title == b.title && a.targetKey == b.targetKey &&
         a.loadedOrder == b.loadedOrder && a.keptEntries.size() == b.keptEntries.size() &&
         a.itemTags == b.itemTags && SameRecipes(a.recipes, b.recipes);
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

const QString& Datapack::FieldValue(Field field) const {
  switch (field) {
    case Field::Namespace:
      return state_.nameSpace;
    case Field::Title:
      return state_.title;
    case Field::Target:
      break;
  }
  return state_.targetKey;
}

void Datapack::ApplyField(Field field, const QString& value) {
  if (FieldValue(field) == value) return;
  switch (field) {
    case Field::Namespace:
      state_.nameSpace = value;
      emit nameSpaceChanged();
      return;
    case Field::Title:
      state_.title = value;
      emit titleChanged();
      return;
    case Field::Target:
      state_.targetKey = value;
      emit targetChanged();
      return;
  }
}

void Datapack::PushField(const QString& what, Field field, const QString& value, int mergeKey) {
  if (FieldValue(field) == value) return;
  QString before = FieldValue(field);
  ApplyField(field, value);
  undo_.push(new FieldStep(what, *this, field, std::move(before), mergeKey));
}

void Datapack::SetNamespace(const QString& nameSpace, int mergeKey) {
  PushField(QStringLiteral("Typing in Namespace"), Field::Namespace, nameSpace, mergeKey);
}

void Datapack::SetTitle(const QString& title, int mergeKey) {
  PushField(QStringLiteral("Typing in Title"), Field::Title, title, mergeKey);
}

void Datapack::SetTarget(const QString& target) {
  PushField(QStringLiteral("Change game version"), Field::Target, target, 0);
}

void Datapack::SwapRecipes(int at, int count, std::vector<RecipeEntry>& with) {
  std::vector<RecipeEntry>& entries = state_.recipes.entries;
  const auto first = entries.begin() + at;
  const int inserted = static_cast<int>(with.size());
  if (count == inserted) {
    std::swap_ranges(first, first + count, with.begin());
  } else {
    std::vector<RecipeEntry> taken(std::make_move_iterator(first),
                                   std::make_move_iterator(first + count));
    entries.erase(first, first + count);
    entries.insert(entries.begin() + at, std::make_move_iterator(with.begin()),
                   std::make_move_iterator(with.end()));
    with = std::move(taken);
  }
  emit recipesSpliced(at, count, inserted);
}

void Datapack::PushSplice(const QString& what, int at, int count, std::vector<RecipeEntry> with) {
  const int inserted = static_cast<int>(with.size());
  SwapRecipes(at, count, with);
  undo_.push(new RecipeSpliceStep(what, *this, at, inserted, std::move(with)));
}

void Datapack::EditRecipes(const QString& what,
                           const std::function<void(RecipeCollection&)>& edit) {
  RecipeCollection after = state_.recipes;
  edit(after);
  after.SortByName();
  // Only the run between what stayed the same at both ends goes into the step.
  const std::vector<RecipeEntry>& now = state_.recipes.entries;
  std::vector<RecipeEntry>& next = after.entries;
  const std::size_t shorter = std::min(now.size(), next.size());
  std::size_t head = 0;
  while (head < shorter && SameEntry(now[head], next[head])) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head &&
         SameEntry(now[now.size() - 1 - tail], next[next.size() - 1 - tail])) {
    ++tail;
  }
  // A store of the same recipe over itself changes nothing, but the list is still redrawn.
  if (head == now.size() && head == next.size()) {
    emit recipesChanged();
    return;
  }
  std::vector<RecipeEntry> with(std::make_move_iterator(next.begin() + head),
                                std::make_move_iterator(next.end() - tail));
  PushSplice(what, static_cast<int>(head), static_cast<int>(now.size() - head - tail),
             std::move(with));
}

int Datapack::AddRecipe(const QString& what, const QString& name, const Recipe& recipe) {
  const std::vector<RecipeEntry>& entries = state_.recipes.entries;
  const auto place = std::upper_bound(
      entries.begin(), entries.end(), name,
      [](const QString& n, const RecipeEntry& entry) { return Utf16Less(n, entry.name); });
  const int at = static_cast<int>(place - entries.begin());
  std::vector<RecipeEntry> with;
  with.push_back(RecipeEntry{name, recipe});
  PushSplice(what, at, 0, std::move(with));
  return at;
}

void Datapack::SetRecipe(const QString& what, int index, const Recipe& recipe) {
  const RecipeEntry& entry = state_.recipes.entries[index];
  if (entry.recipe == recipe) {
    // Nothing changes, but the row is still redrawn.
    emit recipesSpliced(index, 1, 1);
    return;
  }
  std::vector<RecipeEntry> with;
  with.push_back(RecipeEntry{entry.name, recipe});
  PushSplice(what, index, 1, std::move(with));
}

void Datapack::RemoveRecipe(const QString& what, int index) {
  PushSplice(what, index, 1, {});
}

void Datapack::EditContent(const QString& what, const std::function<void(State&)>& edit) {
  // A whole-content step: tag edits touch the tags, the recipes naming them and the kept
  // files they replace at once.
  State after = state_;
  edit(after);
  Replace(what, std::move(after));
}

void Datapack::Replace(const QString& what, State state) {
  state.recipes.SortByName();
  if (SameEdits(state, state_)) return;
  SwapState(state);
  undo_.push(new ContentStep(what, *this, std::move(state)));
}

void Datapack::Reset(State state) {
  state.recipes.SortByName();
  Apply(state);
  emit recipesChanged();
}

void Datapack::Apply(const State& state) {
  const State before = std::move(state_);
  state_ = state;
  Announce(before);
}

void Datapack::SwapState(State& state) {
  std::swap(state_, state);
  Announce(state);
}

void Datapack::Announce(const State& before) {
  if (!SameRecipes(before.recipes, state_.recipes) || before.itemTags != state_.itemTags ||
      before.notEditable != state_.notEditable) {
    emit recipesChanged();
  }
  if (before.nameSpace != state_.nameSpace) emit nameSpaceChanged();
  if (before.title != state_.title) emit titleChanged();
  if (before.targetKey != state_.targetKey) emit targetChanged();
}
