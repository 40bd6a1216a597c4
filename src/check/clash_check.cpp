// Recipes the game cannot tell apart: the same shaped pattern (also mirrored) with overlapping
// alternatives in every cell, the same shapeless ingredients, or the same input in the same
// furnace. The game then crafts one of them and the other never. Pairs are found through an
// index keyed on the shape and one item, never by comparing every recipe with every other;
// only recipes sharing a shape and an item of one cell are compared in full, so a pack of
// thousands of recipes of one shape that all start with the same item is still quadratic in
// that group.
#include "check/check_context.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace check {
namespace {

using ItemSet = std::vector<int>;  // sorted item numbers

bool Overlap(const ItemSet& a, const ItemSet& b) {
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() && j != b.end()) {
    if (*i == *j) return true;
    if (*i < *j) {
      ++i;
    } else {
      ++j;
    }
  }
  return false;
}

int FirstShared(const ItemSet& a, const ItemSet& b) {
  for (int item : a) {
    if (std::binary_search(b.begin(), b.end(), item)) return item;
  }
  return -1;
}

// A shaped pattern shrunk to the rectangle its ingredients take, as the game matches it.
struct Grid {
  int width = 0;
  int height = 0;
  std::vector<int> cells;  // row by row: a position in the recipe's sets, -1 for an empty cell
  int shape() const {
    int mask = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) mask |= (cells[i] >= 0 ? 1 : 0) << i;
    return (mask << 4 | width) << 4 | height;
  }
  Grid mirrored() const {
    Grid m = *this;
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < width; ++c) m.cells[r * width + c] = cells[r * width + width - 1 - c];
    }
    return m;
  }
};

struct Candidate {
  QString id;     // "mypack:wand", "minecraft:acacia_boat"
  int pack = -1;  // position in the context's recipes; -1 for a recipe of the game
  QString kind;
  std::vector<ItemSet> sets;  // shaped: per key letter; shapeless: per ingredient; cooking: one
  Grid grid;
  RecipeResult result;
};

struct Form {
  int candidate;
  bool mirrored;
  Grid grid;
};

// Items no player can get: a recipe that needs one is the usual way to switch a recipe off.
bool Unobtainable(const QString& id) {
  static const QSet<QString> kItems = {QStringLiteral("minecraft:air"),
                                       QStringLiteral("minecraft:barrier"),
                                       QStringLiteral("minecraft:structure_void"),
                                       QStringLiteral("minecraft:command_block"),
                                       QStringLiteral("minecraft:chain_command_block"),
                                       QStringLiteral("minecraft:repeating_command_block"),
                                       QStringLiteral("minecraft:structure_block"),
                                       QStringLiteral("minecraft:jigsaw"),
                                       QStringLiteral("minecraft:debug_stick")};
  return kItems.contains(id);
}

const QString kShaped = QStringLiteral("crafting_shaped");
const QString kShapeless = QStringLiteral("crafting_shapeless");

QString Place(const QString& kind) {
  if (kind == QLatin1String("blasting")) return QStringLiteral("a blast furnace");
  if (kind == QLatin1String("smoking")) return QStringLiteral("a smoker");
  if (kind == QLatin1String("campfire_cooking")) return QStringLiteral("a campfire");
  return QStringLiteral("a furnace");
}

class Clashes {
 public:
  Clashes(const Context& context, std::vector<Finding>& findings)
      : context_(context), findings_(findings) {}

  void run() {
    for (std::size_t i = 0; i < context_.recipes.size(); ++i) {
      const CheckedRecipe& checked = context_.recipes[i];
      if (checked.recipe && context_.row->HasKind(checked.kind)) {
        add(checked.id, static_cast<int>(i), *checked.recipe);
      }
    }
    // The game's recipes that a pack file of the same name does not replace.
    if (context_.gameRecipes != nullptr) {
      for (const RecipeEntry& entry : context_.gameRecipes->recipes) {
        const QString id =
            QStringLiteral("minecraft:") +
            (entry.name.endsWith(QLatin1String(".json")) ? entry.name.chopped(5) : entry.name);
        if (context_.recipeIndex.contains(id) || !context_.row->HasKind(entry.recipe.type) ||
            tooNew(entry.recipe)) {
          continue;
        }
        add(id, -1, entry.recipe);
      }
    }
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      if (candidates_[i].pack < 0) continue;
      const QString& kind = candidates_[i].kind;
      if (kind == kShaped) {
        shapedPartners(static_cast<int>(i));
      } else if (kind == kShapeless) {
        shapelessPartners(static_cast<int>(i));
      } else {
        cookingPartners(static_cast<int>(i));
      }
    }
  }

 private:
  // A recipe of the game that makes an item the target's game does not have yet is not one
  // of that game's recipes.
  bool tooNew(const Recipe& recipe) const {
    if (context_.catalogue == nullptr) return false;
    const QString release = context_.catalogue->FirstRelease(FullReference(recipe.result.item));
    const FormatRow* arrival = release.isEmpty() ? nullptr : RowOfRelease(release);
    return arrival != nullptr && arrival->index() > context_.row->index();
  }

  int number(const QString& reference) {
    const auto found = numbers_.constFind(reference);
    if (found != numbers_.constEnd()) return *found;
    const int n = static_cast<int>(numbers_.size());
    numbers_.insert(reference, n);
    names_.append(reference);
    return n;
  }

  // The items an ingredient's alternatives stand for; an unknown tag stands for itself.
  ItemSet expand(const QStringList& alternatives) {
    ItemSet set;
    for (const QString& alternative : alternatives) {
      const QString full = FullReference(alternative);
      if (!full.startsWith(u'#')) {
        set.push_back(number(full));
        continue;
      }
      auto cached = tags_.constFind(full);
      if (cached == tags_.constEnd()) {
        ItemSet members;
        const std::optional<QStringList> items =
            context_.resolveTag ? context_.resolveTag(full) : std::nullopt;
        if (items) {
          for (const QString& item : *items) members.push_back(number(FullReference(item)));
        } else {
          members.push_back(number(full));
        }
        cached = tags_.insert(full, members);
      }
      set.insert(set.end(), cached->begin(), cached->end());
    }
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
  }

  void add(const QString& id, int pack, const Recipe& recipe) {
    Candidate c;
    c.id = id;
    c.pack = pack;
    c.kind = recipe.type;
    if (recipe.type == kShaped) {
      if (!shapedGrid(recipe, c)) return;
    } else if (recipe.type == kShapeless) {
      if (recipe.ingredients.empty() || recipe.ingredients.size() > 9) return;
      for (const IngredientEntry& ingredient : recipe.ingredients) {
        c.sets.push_back(expand(ingredient.items));
      }
    } else {
      const RecipeKind* kind = FindRecipeKind(recipe.type);
      if (kind == nullptr || kind->family != KindFamily::Cooking) return;
      QStringList all;
      for (const IngredientEntry& ingredient : recipe.ingredients) all += ingredient.items;
      c.sets.push_back(expand(all));
    }
    // An ingredient that matches nothing, or only items no player can get, makes a recipe
    // nobody can craft: it hides no other.
    for (const ItemSet& set : c.sets) {
      if (set.empty()) return;
      if (std::all_of(set.begin(), set.end(),
                      [&](int item) { return Unobtainable(names_[item]); })) {
        if (pack >= 0) {
          const CheckedRecipe& own = context_.recipes[pack];
          Add(findings_, FindingLevel::Info, QStringLiteral("disabled-recipe"), own.name, own.path,
              QStringLiteral("It needs %1, which no player can get: nobody can make this recipe")
                  .arg(names_[set.front()]));
        }
        return;
      }
    }
    c.result = recipe.result;
    const int at = static_cast<int>(candidates_.size());
    candidates_.push_back(std::move(c));
    index(at);
  }

  bool shapedGrid(const Recipe& recipe, Candidate& c) {
    QStringList rows;
    for (const QString& row : recipe.pattern) {
      if (!row.isEmpty()) rows.append(row);
    }
    int top = 3, bottom = -1, left = 3, right = -1;
    for (int r = 0; r < rows.size(); ++r) {
      for (int col = 0; col < rows[r].size(); ++col) {
        if (rows[r][col] == u' ') continue;
        top = std::min(top, r);
        bottom = std::max(bottom, r);
        left = std::min(left, col);
        right = std::max(right, col);
      }
    }
    if (bottom < 0) return false;
    QHash<QChar, int> letters;
    for (const KeyEntry& key : recipe.key) {
      if (key.letter.size() != 1 || letters.contains(key.letter[0])) continue;
      letters.insert(key.letter[0], static_cast<int>(c.sets.size()));
      c.sets.push_back(expand(key.items));
    }
    c.grid.width = right - left + 1;
    c.grid.height = bottom - top + 1;
    for (int r = top; r <= bottom; ++r) {
      for (int col = left; col <= right; ++col) {
        const QChar letter = col < rows[r].size() ? rows[r][col] : QChar(u' ');
        if (letter == u' ') {
          c.grid.cells.push_back(-1);
          continue;
        }
        // A letter the key does not define makes the game refuse the recipe.
        if (!letters.contains(letter)) return false;
        c.grid.cells.push_back(letters.value(letter));
      }
    }
    return true;
  }

  static quint64 Key(int group, int item) {
    return (static_cast<quint64>(static_cast<quint32>(group)) << 32) | static_cast<quint32>(item);
  }

  static int Anchor(const Grid& grid) {
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
      if (grid.cells[i] >= 0) return static_cast<int>(i);
    }
    return -1;
  }

  void index(int at) {
    const Candidate& c = candidates_[at];
    if (c.kind == kShaped) {
      const Grid mirror = c.grid.mirrored();
      const bool symmetric = mirror.cells == c.grid.cells || sameSets(c, c.grid, mirror);
      addForm(at, false, c.grid);
      if (!symmetric) addForm(at, true, mirror);
      return;
    }
    // Shapeless recipes under every item of every ingredient, for their count; cooking ones
    // under every item of their input, for their kind.
    const int group = c.kind == kShapeless ? static_cast<int>(c.sets.size()) : kindGroup(c.kind);
    QSet<int> items;
    for (const ItemSet& set : c.sets) {
      for (int item : set) items.insert(item);
    }
    for (int item : items) byItem_[Key(group, item)].push_back(at);
  }

  bool sameSets(const Candidate& c, const Grid& a, const Grid& b) const {
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
      if ((a.cells[i] < 0) != (b.cells[i] < 0)) return false;
      if (a.cells[i] >= 0 && c.sets[a.cells[i]] != c.sets[b.cells[i]]) return false;
    }
    return true;
  }

  int kindGroup(const QString& kind) {
    const auto found = kinds_.constFind(kind);
    if (found != kinds_.constEnd()) return *found;
    const int n = 100 + static_cast<int>(kinds_.size());
    kinds_.insert(kind, n);
    return n;
  }

  void addForm(int at, bool mirrored, const Grid& grid) {
    const int form = static_cast<int>(forms_.size());
    forms_.push_back({at, mirrored, grid});
    const int anchor = Anchor(grid);
    for (int item : candidates_[at].sets[grid.cells[anchor]]) {
      byShape_[Key(grid.shape(), item)].push_back(form);
    }
  }

  bool reportedAlready(int a, int b) {
    const quint64 pair = Key(std::min(a, b), std::max(a, b));
    if (reported_.contains(pair)) return true;
    reported_.insert(pair);
    return false;
  }

  void shapedPartners(int a) {
    const Candidate& c = candidates_[a];
    const int anchor = Anchor(c.grid);
    QSet<int> tried;
    for (int item : c.sets[c.grid.cells[anchor]]) {
      const auto bucket = byShape_.constFind(Key(c.grid.shape(), item));
      if (bucket == byShape_.constEnd()) continue;
      for (int f : *bucket) {
        const Form& form = forms_[f];
        if (form.candidate == a || tried.contains(f)) continue;
        tried.insert(f);
        const Candidate& other = candidates_[form.candidate];
        bool all = true;
        for (std::size_t i = 0; i < c.grid.cells.size() && all; ++i) {
          if (c.grid.cells[i] < 0) continue;
          all = Overlap(c.sets[c.grid.cells[i]], other.sets[form.grid.cells[i]]);
        }
        if (!all || reportedAlready(a, form.candidate)) continue;
        report(a, form.candidate,
               form.mirrored ? QStringLiteral("take the same ingredients in the same places (one "
                                              "of them mirrored)")
                             : QStringLiteral("take the same ingredients in the same places"));
      }
    }
  }

  // True when the ingredients of the two pair off, each pair sharing an item: then one set of
  // items in the grid matches both.
  static bool Matching(const Candidate& a, const Candidate& b) {
    const std::size_t n = a.sets.size();
    std::vector<int> partnerOfB(n, -1);
    std::function<bool(std::size_t, std::vector<bool>&)> augment = [&](std::size_t i,
                                                                       std::vector<bool>& seen) {
      for (std::size_t j = 0; j < n; ++j) {
        if (seen[j] || !Overlap(a.sets[i], b.sets[j])) continue;
        seen[j] = true;
        if (partnerOfB[j] < 0 || augment(static_cast<std::size_t>(partnerOfB[j]), seen)) {
          partnerOfB[j] = static_cast<int>(i);
          return true;
        }
      }
      return false;
    };
    for (std::size_t i = 0; i < n; ++i) {
      std::vector<bool> seen(n, false);
      if (!augment(i, seen)) return false;
    }
    return true;
  }

  void shapelessPartners(int a) {
    const Candidate& c = candidates_[a];
    // Any partner shares an item with the smallest ingredient.
    const ItemSet* smallest = &c.sets.front();
    for (const ItemSet& set : c.sets) {
      if (set.size() < smallest->size()) smallest = &set;
    }
    const int group = static_cast<int>(c.sets.size());
    QSet<int> tried;
    for (int item : *smallest) {
      const auto bucket = byItem_.constFind(Key(group, item));
      if (bucket == byItem_.constEnd()) continue;
      for (int b : *bucket) {
        if (b == a || tried.contains(b)) continue;
        tried.insert(b);
        if (candidates_[b].kind != kShapeless || !Matching(c, candidates_[b])) continue;
        if (reportedAlready(a, b)) continue;
        report(a, b, QStringLiteral("take the same ingredients"));
      }
    }
  }

  void cookingPartners(int a) {
    const Candidate& c = candidates_[a];
    const int group = kindGroup(c.kind);
    QSet<int> tried;
    for (int item : c.sets.front()) {
      const auto bucket = byItem_.constFind(Key(group, item));
      if (bucket == byItem_.constEnd()) continue;
      for (int b : *bucket) {
        if (b == a || tried.contains(b)) continue;
        tried.insert(b);
        if (reportedAlready(a, b)) continue;
        const int shared = FirstShared(c.sets.front(), candidates_[b].sets.front());
        report(a, b,
               QStringLiteral("both take %1 in %2").arg(Spoken(names_[shared]), Place(c.kind)));
      }
    }
  }

  void report(int a, int b, const QString& how) {
    const Candidate* first = &candidates_[a];
    const Candidate* second = &candidates_[b];
    if (second->pack >= 0 && second->pack < first->pack) std::swap(first, second);
    const CheckedRecipe& own = context_.recipes[first->pack];
    // Two recipes that also make the same thing only waste one of them.
    const bool same = FullReference(first->result.item) == FullReference(second->result.item) &&
                      std::max(first->result.count, 1) == std::max(second->result.count, 1);
    if (second->pack >= 0) {
      Add(findings_, same ? FindingLevel::Warning : FindingLevel::Error,
          QStringLiteral("duplicate"), own.name, own.path,
          same ? QStringLiteral("%1 and %2 %3 and make the same thing: the game uses only one of "
                                "them, so the other is never used")
                     .arg(first->id, second->id, how)
               : QStringLiteral("%1 and %2 %3: the game cannot tell them apart and uses only "
                                "one, so the other never works")
                     .arg(first->id, second->id, how));
      return;
    }
    // A recipe of the minecraft namespace replaces the game's recipe of its name; the
    // catalogue's names of the game's recipes are those of one release (and partly made up
    // where the public data has none), so it may well be the same recipe under another name.
    const bool override = first->id.startsWith(QLatin1String("minecraft:"));
    Add(findings_, override ? FindingLevel::Warning : FindingLevel::Error,
        QStringLiteral("game-clash"), own.name, own.path,
        override ? QStringLiteral("%1 and the game's own recipe %2 %3: unless this recipe "
                                  "replaces it (its name in Minecraft %4 may differ from %2), "
                                  "the game uses only one of them")
                       .arg(first->id, second->id, how, context_.row->label)
                 : QStringLiteral("%1 and the game's own recipe %2 %3: the game uses only one of "
                                  "them. Name this recipe %2 to replace the game's, or change "
                                  "its ingredients")
                       .arg(first->id, second->id, how));
  }

  const Context& context_;
  std::vector<Finding>& findings_;
  QHash<QString, int> numbers_;
  QStringList names_;
  QHash<QString, ItemSet> tags_;
  QHash<QString, int> kinds_;
  std::vector<Candidate> candidates_;
  std::vector<Form> forms_;
  QHash<quint64, std::vector<int>> byShape_;  // shape and anchor item -> forms
  QHash<quint64, std::vector<int>> byItem_;   // count or kind, and item -> candidates
  QSet<quint64> reported_;
};

}  // namespace

void CheckClashes(const Context& context, std::vector<Finding>& findings) {
  Clashes(context, findings).run();
}

}  // namespace check
