// Recipes the game cannot tell apart: the same shaped pattern (also mirrored) with overlapping
// alternatives in every cell, the same shapeless ingredients, the same input in the same
// furnace, or the same template, base and addition on a smithing table. The game then crafts
// one of them and the other never. A stonecutter is different: it offers every recipe of its
// input, so two recipes there only fight when they also make the same thing (the same choice
// listed twice).
//
// A merged server pack may hold hundreds of copies of one recipe, and a pack of 100,000 recipes
// is not rare, so the work must grow with the pack, never with its square:
// - recipes whose ingredients are identical (a mirrored pattern counts as identical) are one
//   class, found by hashing their ingredients with tags and alternatives expanded once; every
//   class of two or more is one finding with a count, not one per pair;
// - classes are compared only with the classes an index finds sharing an item with their most
//   selective cell (shaped: the shape, the cell and the item; shapeless: the count and the item;
//   the others: the kind and the item), so only true candidates are compared in full.
// The simple check that compares every recipe with every other is kept for the tests, which
// hold both to the same pairs.
#include "check/check_context.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>

namespace check {
namespace {

// A run of item numbers, sorted and without repeats, in the pool of all sets.
struct Span {
  int begin = 0;
  int size = 0;
};

// A shaped pattern shrunk to the rectangle its ingredients take, as the game matches it.
struct Grid {
  int width = 0;
  int height = 0;
  std::array<signed char, 9> cells{};  // row by row: a set of the recipe, -1 for an empty cell
  int count() const { return width * height; }
  int shape() const {
    int mask = 0;
    for (int i = 0; i < count(); ++i) mask |= (cells[i] >= 0 ? 1 : 0) << i;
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

enum class Family { Shaped, Shapeless, Cooking, Stonecutting, Smithing };

struct Candidate {
  int pack = -1;  // position in the context's recipes; -1 for a recipe of the game
  int game = -1;  // position in the game's recipes; -1 for a recipe of the pack
  Family family = Family::Shaped;
  int kind = 0;  // a number per kind
  int firstSet = 0;
  // shaped: per key letter; shapeless: per ingredient; cooking and stonecutting: one;
  // smithing: per slot
  int setCount = 0;
  Grid grid;
  bool mirroredKey = false;  // its class key is its mirrored pattern
  const Recipe* recipe = nullptr;
  int resultNumber = -1;  // stonecutting: the result (item, count, data) as one number
};

// How two recipes fail to be told apart.
enum class How { None, SamePlaces, Mirrored, SameIngredients, SameInput, SameChoice, SameSlots };

bool SameResult(const Recipe& a, const Recipe& b, bool components) {
  return FullReference(a.result.item) == FullReference(b.result.item) &&
         std::max(a.result.count, 1) == std::max(b.result.count, 1) &&
         (!components || a.keptResultMembers == b.keptResultMembers);
}

// What the kinds of a smithing table share: the table looks through the trims and the
// transforms alike for the first recipe its slots match.
const QString kSmithingTable = QStringLiteral("smithing table");
// The item number of a smithing slot the recipe leaves out: the slot must stay empty.
const QString kEmptySlot = QStringLiteral("(an empty slot)");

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

struct VectorHash {
  std::size_t operator()(const std::vector<int>& v) const {
    quint64 h = 1469598103934665603ull;
    for (int x : v) h = (h ^ static_cast<quint32>(x)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

// The recipes of the pack and of the game as item numbers, and the clash between two of them.
class Candidates {
 public:
  Candidates(const Context& context, std::vector<Finding>* findings)
      : context_(context), findings_(findings) {}

  void build() {
    for (std::size_t i = 0; i < context_.recipes.size(); ++i) {
      const CheckedRecipe& checked = context_.recipes[i];
      if (checked.recipe && context_.row->HasKind(checked.kind)) {
        add(static_cast<int>(i), -1, *checked.recipe);
      }
    }
    // The game's recipes that a pack file of the same name does not replace.
    if (context_.gameRecipes != nullptr) {
      const std::vector<RecipeEntry>& game = context_.gameRecipes->recipes;
      for (std::size_t i = 0; i < game.size(); ++i) {
        const RecipeEntry& entry = game[i];
        if (context_.recipeIndex.contains(GameId(entry)) ||
            !context_.row->HasKind(entry.recipe.type) || tooNew(entry.recipe)) {
          continue;
        }
        add(-1, static_cast<int>(i), entry.recipe);
      }
    }
  }

  static QString GameId(const RecipeEntry& entry) {
    return QStringLiteral("minecraft:") +
           (entry.name.endsWith(QLatin1String(".json")) ? entry.name.chopped(5) : entry.name);
  }

  // The name a finding gives a candidate: the library's name, or the game recipe's id.
  QString name(const Candidate& c) const {
    return c.pack >= 0 ? context_.recipes[c.pack].name
                       : GameId(context_.gameRecipes->recipes[c.game]);
  }
  QString id(const Candidate& c) const {
    return c.pack >= 0 ? context_.recipes[c.pack].id
                       : GameId(context_.gameRecipes->recipes[c.game]);
  }
  const QString& kindName(const Candidate& c) const { return kindNames_[c.kind]; }
  const QString& itemName(int item) const { return names_[item]; }

  Span set(const Candidate& c, int i) const { return sets_[c.firstSet + i]; }
  const int* begin(Span s) const { return pool_.data() + s.begin; }
  const int* end(Span s) const { return pool_.data() + s.begin + s.size; }

  bool overlap(Span a, Span b) const {
    const int* i = begin(a);
    const int* j = begin(b);
    const int* ie = end(a);
    const int* je = end(b);
    while (i != ie && j != je) {
      if (*i == *j) return true;
      if (*i < *j) {
        ++i;
      } else {
        ++j;
      }
    }
    return false;
  }

  int firstShared(Span a, Span b) const {
    for (const int* i = begin(a); i != end(a); ++i) {
      if (std::binary_search(begin(b), end(b), *i)) return *i;
    }
    return -1;
  }

  bool sameSet(Span a, Span b) const {
    return a.size == b.size && std::equal(begin(a), end(a), begin(b));
  }

  // Every non-empty cell of `a` shares an item with the same cell of `b`.
  bool cellsOverlap(const Candidate& a, const Candidate& b, const Grid& bGrid) const {
    for (int i = 0; i < a.grid.count(); ++i) {
      if (a.grid.cells[i] < 0) continue;
      if (!overlap(set(a, a.grid.cells[i]), set(b, bGrid.cells[i]))) return false;
    }
    return true;
  }

  // True when the ingredients of the two pair off, each pair sharing an item: then one set of
  // items in the grid matches both.
  bool matching(const Candidate& a, const Candidate& b) const {
    const int n = a.setCount;
    std::array<int, 9> partnerOfB;
    partnerOfB.fill(-1);
    std::array<bool, 9> seen{};
    std::function<bool(int)> augment = [&](int i) {
      for (int j = 0; j < n; ++j) {
        if (seen[j] || !overlap(set(a, i), set(b, j))) continue;
        seen[j] = true;
        if (partnerOfB[j] < 0 || augment(partnerOfB[j])) {
          partnerOfB[j] = i;
          return true;
        }
      }
      return false;
    };
    for (int i = 0; i < n; ++i) {
      seen.fill(false);
      if (!augment(i)) return false;
    }
    return true;
  }

  How clash(const Candidate& a, const Candidate& b) const {
    if (a.family != b.family || a.kind != b.kind) return How::None;
    switch (a.family) {
      case Family::Shaped:
        if (a.grid.width != b.grid.width || a.grid.height != b.grid.height) return How::None;
        if (a.grid.shape() == b.grid.shape() && cellsOverlap(a, b, b.grid)) {
          return How::SamePlaces;
        }
        if (const Grid mirror = b.grid.mirrored();
            a.grid.shape() == mirror.shape() && cellsOverlap(a, b, mirror)) {
          return How::Mirrored;
        }
        return How::None;
      case Family::Shapeless:
        return a.setCount == b.setCount && matching(a, b) ? How::SameIngredients : How::None;
      case Family::Cooking:
        return overlap(set(a, 0), set(b, 0)) ? How::SameInput : How::None;
      case Family::Stonecutting:
        return overlap(set(a, 0), set(b, 0)) && SameResult(*a.recipe, *b.recipe, true)
                   ? How::SameChoice
                   : How::None;
      case Family::Smithing:
        if (a.setCount != b.setCount) return How::None;
        for (int i = 0; i < a.setCount; ++i) {
          if (!overlap(set(a, i), set(b, i))) return How::None;
        }
        return How::SameSlots;
    }
    return How::None;
  }

  // The ingredients as numbers, the same for two recipes exactly when their ingredients are
  // (a pattern and its mirror image being the same).
  std::vector<int> classKey(Candidate& c) const {
    std::vector<int> key{static_cast<int>(c.family), c.kind};
    auto appendSet = [&](std::vector<int>& to, Span s) {
      to.push_back(s.size);
      to.insert(to.end(), begin(s), end(s));
    };
    switch (c.family) {
      case Family::Shaped: {
        auto ofGrid = [&](const Grid& grid) {
          std::vector<int> k = key;
          k.push_back(grid.width);
          k.push_back(grid.height);
          for (int i = 0; i < grid.count(); ++i) {
            if (grid.cells[i] < 0) {
              k.push_back(-1);
            } else {
              appendSet(k, set(c, grid.cells[i]));
            }
          }
          return k;
        };
        std::vector<int> plain = ofGrid(c.grid);
        std::vector<int> mirror = ofGrid(c.grid.mirrored());
        c.mirroredKey = mirror < plain;
        return c.mirroredKey ? mirror : plain;
      }
      case Family::Shapeless: {
        std::vector<int> order(c.setCount);
        for (int i = 0; i < c.setCount; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](int x, int y) {
          const Span a = set(c, x);
          const Span b = set(c, y);
          if (a.size != b.size) return a.size < b.size;
          return std::lexicographical_compare(begin(a), end(a), begin(b), end(b));
        });
        key.push_back(c.setCount);
        for (int i : order) appendSet(key, set(c, i));
        return key;
      }
      case Family::Cooking:
        appendSet(key, set(c, 0));
        return key;
      case Family::Stonecutting:
        // Recipes of one input and different results are different choices, never one class.
        key.push_back(c.resultNumber);
        appendSet(key, set(c, 0));
        return key;
      case Family::Smithing:
        key.push_back(c.setCount);
        for (int i = 0; i < c.setCount; ++i) appendSet(key, set(c, i));
        return key;
    }
    return key;
  }

  std::vector<Candidate> all;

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
    const int n = static_cast<int>(names_.size());
    numbers_.insert(reference, n);
    names_.push_back(reference);
    unobtainable_.push_back(Unobtainable(reference));
    return n;
  }

  int kindNumber(const QString& kind) {
    const auto found = kinds_.constFind(kind);
    if (found != kinds_.constEnd()) return *found;
    const int n = static_cast<int>(kindNames_.size());
    kinds_.insert(kind, n);
    kindNames_.push_back(kind);
    return n;
  }

  // The items an ingredient's alternatives stand for, added to the pool as one set; an unknown
  // tag stands for itself.
  void expand(const QStringList& alternatives) {
    const int start = static_cast<int>(pool_.size());
    for (const QString& alternative : alternatives) {
      const QString full = FullReference(alternative);
      if (!full.startsWith(u'#')) {
        pool_.push_back(number(full));
        continue;
      }
      auto cached = tags_.constFind(full);
      if (cached == tags_.constEnd()) {
        std::vector<int> members;
        const std::optional<QStringList> items =
            context_.resolveTag ? context_.resolveTag(full) : std::nullopt;
        if (items) {
          for (const QString& item : *items) members.push_back(number(FullReference(item)));
        } else {
          members.push_back(number(full));
        }
        cached = tags_.insert(full, members);
      }
      pool_.insert(pool_.end(), cached->begin(), cached->end());
    }
    std::sort(pool_.begin() + start, pool_.end());
    pool_.erase(std::unique(pool_.begin() + start, pool_.end()), pool_.end());
    sets_.push_back({start, static_cast<int>(pool_.size()) - start});
  }

  void add(int pack, int game, const Recipe& recipe) {
    Candidate c;
    c.pack = pack;
    c.game = game;
    c.recipe = &recipe;
    c.kind = kindNumber(recipe.type);
    c.firstSet = static_cast<int>(sets_.size());
    const std::size_t poolSize = pool_.size();
    if (recipe.type == kShaped) {
      c.family = Family::Shaped;
      if (!shapedGrid(recipe, c)) {
        pool_.resize(poolSize);
        sets_.resize(c.firstSet);
        return;
      }
    } else if (recipe.type == kShapeless) {
      c.family = Family::Shapeless;
      if (recipe.ingredients.empty() || recipe.ingredients.size() > 9) return;
      for (const IngredientEntry& ingredient : recipe.ingredients) expand(ingredient.items);
    } else {
      const RecipeKind* kind = FindRecipeKind(recipe.type);
      if (kind == nullptr) return;
      if (kind->family == KindFamily::Cooking || kind->family == KindFamily::Stonecutting) {
        c.family = kind->family == KindFamily::Cooking ? Family::Cooking : Family::Stonecutting;
        QStringList all;
        for (const IngredientEntry& ingredient : recipe.ingredients) all += ingredient.items;
        expand(all);
        if (c.family == Family::Stonecutting) {
          c.resultNumber = number(QStringLiteral("%1 %2 %3")
                                      .arg(FullReference(recipe.result.item))
                                      .arg(std::max(recipe.result.count, 1))
                                      .arg(QString::fromLatin1(recipe.keptResultMembers.toHex())));
        }
      } else if (kind->family == KindFamily::Smithing) {
        c.family = Family::Smithing;
        if (recipe.type != QLatin1String("smithing")) c.kind = kindNumber(kSmithingTable);
        for (const IngredientEntry& ingredient : recipe.ingredients) {
          expand(ingredient.absent ? QStringList{kEmptySlot} : ingredient.items);
        }
      } else {
        return;
      }
    }
    c.setCount = static_cast<int>(sets_.size()) - c.firstSet;
    // An ingredient that matches nothing, or only items no player can get, makes a recipe
    // nobody can craft: it hides no other.
    for (int i = 0; i < c.setCount; ++i) {
      const Span s = set(c, i);
      const bool none = s.size == 0 || std::all_of(begin(s), end(s),
                                                   [&](int item) { return unobtainable_[item]; });
      if (!none) continue;
      if (s.size > 0 && pack >= 0 && findings_ != nullptr) {
        const CheckedRecipe& own = context_.recipes[pack];
        Add(*findings_, FindingLevel::Info, QStringLiteral("disabled-recipe"), own.name, own.path,
            QStringLiteral("It needs %1, which no player can get: nobody can make this recipe")
                .arg(names_[*begin(s)]));
      }
      pool_.resize(poolSize);
      sets_.resize(c.firstSet);
      return;
    }
    all.push_back(c);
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
    if (bottom < 0 || bottom - top >= 3 || right - left >= 3) return false;
    QHash<QChar, int> letters;
    for (const KeyEntry& key : recipe.key) {
      if (key.letter.size() != 1 || letters.contains(key.letter[0])) continue;
      letters.insert(key.letter[0], static_cast<int>(sets_.size()) - c.firstSet);
      expand(key.items);
    }
    c.grid.width = right - left + 1;
    c.grid.height = bottom - top + 1;
    int at = 0;
    for (int r = top; r <= bottom; ++r) {
      for (int col = left; col <= right; ++col) {
        const QChar letter = col < rows[r].size() ? rows[r][col] : QChar(u' ');
        if (letter == u' ') {
          c.grid.cells[at++] = -1;
          continue;
        }
        // A letter the key does not define makes the game refuse the recipe.
        const auto found = letters.constFind(letter);
        if (found == letters.constEnd() || *found > 127) return false;
        c.grid.cells[at++] = static_cast<signed char>(*found);
      }
    }
    return true;
  }

  const Context& context_;
  std::vector<Finding>* findings_;
  QHash<QString, int> numbers_;
  std::vector<QString> names_;
  std::vector<bool> unobtainable_;
  QHash<QString, std::vector<int>> tags_;
  QHash<QString, int> kinds_;
  std::vector<QString> kindNames_;
  std::vector<int> pool_;
  std::vector<Span> sets_;
};

// Recipes whose ingredients are identical.
struct Class {
  int first = -1;  // candidates, in the order added (the pack's first, in its order)
  int last = -1;
  int packCount = 0;
  int firstPack = -1;  // position in the pack of its first recipe of the pack
};

// One finding's worth of recipes the game cannot tell apart.
struct Group {
  std::vector<int> pack;  // candidates of the pack
  int game = -1;          // a candidate of the game, or -1
  How how = How::None;
  int sharedItem = -1;  // cooking: an item both take
};

class Clashes {
 public:
  Clashes(const Context& context, std::vector<Finding>& findings)
      : context_(context), findings_(findings), c_(context, &findings) {}

  void run() {
    c_.build();
    makeClasses();
    index();
    std::vector<std::pair<int, int>> pairs;  // classes that clash, the first holding pack recipes
    std::vector<How> hows;
    std::vector<int> stamp(classes_.size(), -1);
    for (std::size_t a = 0; a < classes_.size(); ++a) {
      if (classes_[a].packCount == 0) continue;
      partners(static_cast<int>(a), stamp, [&](int b, How how) {
        // A pair of classes that both hold pack recipes is found from both; keep it once.
        if (classes_[b].packCount > 0 && b < static_cast<int>(a)) return;
        pairs.push_back({static_cast<int>(a), b});
        hows.push_back(how);
      });
    }
    report(pairs, hows);
  }

 private:
  const Candidate& rep(int klass) const { return c_.all[classes_[klass].first]; }

  void makeClasses() {
    std::unordered_map<std::vector<int>, int, VectorHash> byKey;
    next_.assign(c_.all.size(), -1);
    for (std::size_t i = 0; i < c_.all.size(); ++i) {
      Candidate& c = c_.all[i];
      const auto [found, added] =
          byKey.try_emplace(c_.classKey(c), static_cast<int>(classes_.size()));
      if (added) classes_.push_back({});
      Class& k = classes_[found->second];
      if (k.first < 0) {
        k.first = static_cast<int>(i);
      } else {
        next_[k.last] = static_cast<int>(i);
      }
      k.last = static_cast<int>(i);
      if (c.pack >= 0) {
        if (k.packCount++ == 0) k.firstPack = c.pack;
      }
    }
  }

  static quint64 Key(quint32 group, int item) {
    return (static_cast<quint64>(group) << 32) | static_cast<quint32>(item);
  }
  static quint32 ShapedGroup(const Grid& grid, int cell) {
    return static_cast<quint32>(grid.shape()) << 4 | static_cast<quint32>(cell);
  }
  // Bit 31 keeps these apart from the shaped groups.
  static quint32 OtherGroup(const Candidate& c) {
    const quint32 family = static_cast<quint32>(c.family);
    const quint32 n = c.family == Family::Shapeless ? static_cast<quint32>(c.setCount)
                                                    : static_cast<quint32>(c.kind);
    return 1u << 31 | family << 26 | (n & 0xffff) << 8 | static_cast<quint32>(c.kind & 0xff);
  }

  // Every class under each item of each cell of its pattern and of its mirror image (shaped,
  // with the kind), or under each item it takes (the others).
  void index() {
    for (std::size_t k = 0; k < classes_.size(); ++k) {
      const Candidate& c = rep(static_cast<int>(k));
      const int klass = static_cast<int>(k);
      if (c.family == Family::Shaped) {
        const Grid mirror = c.grid.mirrored();
        for (const Grid* grid : {&c.grid, &mirror}) {
          if (grid == &mirror && mirror.cells == c.grid.cells) break;
          for (int i = 0; i < grid->count(); ++i) {
            if (grid->cells[i] < 0) continue;
            const Span s = c_.set(c, grid->cells[i]);
            const quint32 group = ShapedGroup(*grid, i) | static_cast<quint32>(c.kind) << 21;
            for (const int* item = c_.begin(s); item != c_.end(s); ++item) {
              entries_.push_back({Key(group, *item), klass});
            }
          }
        }
        continue;
      }
      const quint32 group = OtherGroup(c);
      std::vector<int> items;
      for (int i = 0; i < c.setCount; ++i) {
        const Span s = c_.set(c, i);
        items.insert(items.end(), c_.begin(s), c_.end(s));
      }
      std::sort(items.begin(), items.end());
      items.erase(std::unique(items.begin(), items.end()), items.end());
      for (int item : items) entries_.push_back({Key(group, item), klass});
    }
    std::sort(entries_.begin(), entries_.end());
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
  }

  using Entry = std::pair<quint64, int>;
  std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator> bucket(
      quint64 key) const {
    auto from = std::lower_bound(entries_.begin(), entries_.end(), Entry{key, -1});
    auto to = std::upper_bound(from, entries_.end(), Entry{key, std::numeric_limits<int>::max()});
    return {from, to};
  }
  std::size_t bucketSize(quint32 group, Span s) const {
    std::size_t size = 0;
    for (const int* item = c_.begin(s); item != c_.end(s); ++item) {
      auto [from, to] = bucket(Key(group, *item));
      size += static_cast<std::size_t>(to - from);
    }
    return size;
  }

  // The classes the index finds beside `a` in its most selective set that really clash with it.
  template <typename Found>
  void partners(int a, std::vector<int>& stamp, Found found) {
    const Candidate& c = rep(a);
    stamp[a] = a;
    quint32 bestGroup = 0;
    Span best;
    std::size_t bestSize = SIZE_MAX;
    if (c.family == Family::Shaped) {
      for (int i = 0; i < c.grid.count(); ++i) {
        if (c.grid.cells[i] < 0) continue;
        const quint32 group = ShapedGroup(c.grid, i) | static_cast<quint32>(c.kind) << 21;
        const Span s = c_.set(c, c.grid.cells[i]);
        const std::size_t size = bucketSize(group, s);
        if (size < bestSize) bestSize = size, best = s, bestGroup = group;
      }
    } else {
      const quint32 group = OtherGroup(c);
      for (int i = 0; i < c.setCount; ++i) {
        const Span s = c_.set(c, i);
        const std::size_t size = bucketSize(group, s);
        if (size < bestSize) bestSize = size, best = s, bestGroup = group;
      }
    }
    for (const int* item = c_.begin(best); item != c_.end(best); ++item) {
      auto [from, to] = bucket(Key(bestGroup, *item));
      for (auto e = from; e != to; ++e) {
        const int b = e->second;
        if (stamp[b] == a) continue;
        stamp[b] = a;
        const How how = c_.clash(c, rep(b));
        if (how != How::None) found(b, how);
      }
    }
  }

  std::vector<int> packOf(int klass) const {
    std::vector<int> pack;
    for (int i = classes_[klass].first; i >= 0; i = next_[i]) {
      if (c_.all[i].pack >= 0) pack.push_back(i);
    }
    return pack;
  }
  std::vector<int> gameOf(int klass) const {
    std::vector<int> game;
    for (int i = classes_[klass].first; i >= 0; i = next_[i]) {
      if (c_.all[i].pack < 0) game.push_back(i);
    }
    return game;
  }

  void report(const std::vector<std::pair<int, int>>& pairs, const std::vector<How>& hows) {
    // Findings with the pack position of their first recipe, to keep the pack's order.
    std::vector<std::pair<int, Finding>> made;
    auto keep = [&](const Group& group) {
      std::vector<Finding> one;
      describe(group, one);
      for (Finding& f : one) made.push_back({c_.all[group.pack.front()].pack, std::move(f)});
    };
    for (std::size_t k = 0; k < classes_.size(); ++k) {
      const Class& klass = classes_[k];
      if (klass.packCount == 0 || (klass.packCount == 1 && klass.first == klass.last)) continue;
      const Candidate& first = rep(static_cast<int>(k));
      Group group;
      group.pack = packOf(static_cast<int>(k));
      group.how = HowOfClass(first.family);
      if (first.family == Family::Cooking || first.family == Family::Stonecutting) {
        group.sharedItem = *c_.begin(c_.set(first, 0));
      }
      if (group.pack.size() >= 2) {
        if (first.family == Family::Shaped) {
          for (int i : group.pack) {
            if (c_.all[i].mirroredKey != c_.all[group.pack.front()].mirroredKey) {
              group.how = How::Mirrored;
            }
          }
        }
        keep(group);
      }
      for (int g : gameOf(static_cast<int>(k))) {
        Group withGame = group;
        withGame.game = g;
        if (first.family == Family::Shaped) {
          withGame.how = c_.clash(c_.all[group.pack.front()], c_.all[g]);
        }
        keep(withGame);
      }
    }
    for (std::size_t p = 0; p < pairs.size(); ++p) {
      const auto [a, b] = pairs[p];
      Group group;
      group.how = hows[p];
      if (group.how == How::SameInput || group.how == How::SameChoice) {
        group.sharedItem = c_.firstShared(c_.set(rep(a), 0), c_.set(rep(b), 0));
      }
      group.pack = packOf(a);
      const std::vector<int> other = packOf(b);
      if (!other.empty()) {
        group.pack.insert(group.pack.end(), other.begin(), other.end());
        std::sort(group.pack.begin(), group.pack.end());
        keep(group);
      }
      // Each side's recipes against the other side's game recipes.
      for (const auto& [side, games] : {std::pair{packOf(a), gameOf(b)}, {other, gameOf(a)}}) {
        if (side.empty()) continue;
        for (int g : games) {
          Group withGame;
          withGame.pack = side;
          withGame.game = g;
          withGame.how = c_.clash(c_.all[side.front()], c_.all[g]);
          withGame.sharedItem = group.sharedItem;
          keep(withGame);
        }
      }
    }
    std::stable_sort(made.begin(), made.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [at, finding] : made) findings_.push_back(std::move(finding));
  }

  static How HowOfClass(Family family) {
    switch (family) {
      case Family::Shaped:
        return How::SamePlaces;
      case Family::Shapeless:
        return How::SameIngredients;
      case Family::Cooking:
        return How::SameInput;
      case Family::Stonecutting:
        return How::SameChoice;
      case Family::Smithing:
        return How::SameSlots;
    }
    return How::None;
  }

  QString howText(const Group& group, bool many) const {
    const Candidate& first = c_.all[group.pack.front()];
    switch (group.how) {
      case How::SamePlaces:
        return QStringLiteral("take the same ingredients in the same places");
      case How::Mirrored:
        return many ? QStringLiteral(
                          "take the same ingredients in the same places (some of them "
                          "mirrored)")
                    : QStringLiteral(
                          "take the same ingredients in the same places (one of them "
                          "mirrored)");
      case How::SameIngredients:
      case How::None:
        return QStringLiteral("take the same ingredients");
      case How::SameInput:
        return QStringLiteral("%1 %2 in %3")
            .arg(many ? QStringLiteral("all take") : QStringLiteral("both take"),
                 Spoken(c_.itemName(group.sharedItem)), Place(c_.kindName(first)));
      case How::SameChoice:
        return QStringLiteral("%1 %2 in a stonecutter")
            .arg(many ? QStringLiteral("all cut") : QStringLiteral("both cut"),
                 Spoken(c_.itemName(group.sharedItem)));
      case How::SameSlots:
        return c_.kindName(first) == QLatin1String("smithing")
                   ? QStringLiteral("take the same base and addition on a smithing table")
                   : QStringLiteral(
                         "take the same template, base and addition on a smithing table");
    }
    return QString();
  }

  // "a, b, c and 243 more"
  QString listed(const std::vector<int>& members) const {
    constexpr std::size_t kShown = 5;
    QStringList ids;
    for (std::size_t i = 0; i < members.size() && i < kShown; ++i) {
      ids << c_.id(c_.all[members[i]]);
    }
    if (members.size() <= kShown) {
      const QString last = ids.takeLast();
      return ids.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    }
    return ids.join(QStringLiteral(", ")) +
           QStringLiteral(" and %1 more").arg(members.size() - kShown);
  }

  void describe(const Group& group, std::vector<Finding>& out) const {
    const Candidate& first = c_.all[group.pack.front()];
    const CheckedRecipe& own = context_.recipes[first.pack];
    auto names = [&](const std::vector<int>& members) {
      QStringList list;
      for (int i : members) list << c_.name(c_.all[i]);
      return list;
    };
    if (group.game < 0) {
      bool same = true;
      for (int i : group.pack) same = same && SameResult(*first.recipe, *c_.all[i].recipe, false);
      Finding f;
      f.check = QStringLiteral("duplicate");
      f.recipe = own.name;
      f.path = own.path;
      f.recipes = names(group.pack);
      f.level = same ? FindingLevel::Warning : FindingLevel::Error;
      if (first.family == Family::Stonecutting) {
        // The stonecutter offers each of them: the player sees one choice several times.
        f.message =
            group.pack.size() == 2
                ? QStringLiteral(
                      "%1 and %2 %3 and make the same thing: the stonecutter "
                      "offers the same choice twice")
                      .arg(c_.id(first), c_.id(c_.all[group.pack[1]]), howText(group, false))
                : QStringLiteral(
                      "These %1 recipes %2 and make the same thing: %3. The "
                      "stonecutter offers the same choice %1 times")
                      .arg(QString::number(group.pack.size()), howText(group, true),
                           listed(group.pack));
      } else if (group.pack.size() == 2) {
        const QString a = c_.id(first);
        const QString b = c_.id(c_.all[group.pack[1]]);
        const QString how = howText(group, false);
        f.message = same ? QStringLiteral(
                               "%1 and %2 %3 and make the same thing: the game uses only one of "
                               "them, so the other is never used")
                               .arg(a, b, how)
                         : QStringLiteral(
                               "%1 and %2 %3: the game cannot tell them apart and uses only "
                               "one, so the other never works")
                               .arg(a, b, how);
      } else {
        const QString how = howText(group, true);
        const QString count = QString::number(group.pack.size());
        f.message = same ? QStringLiteral(
                               "These %1 recipes %2 and make the same thing: %3. The "
                               "game uses only one of them, so the others are never "
                               "used")
                               .arg(count, how, listed(group.pack))
                         : QStringLiteral(
                               "These %1 recipes %2: %3. The game cannot tell them "
                               "apart and uses only one, so the others never work")
                               .arg(count, how, listed(group.pack));
      }
      out.push_back(std::move(f));
      return;
    }
    // Against a recipe of the game: a recipe making exactly what the game's makes changes
    // nothing; one of the minecraft namespace replaces the game's recipe of its name, and the
    // catalogue's names of the game's recipes are those of one release (and partly made up
    // where the public data has none), so it may well be the same recipe under another name.
    const Candidate& game = c_.all[group.game];
    const QString gameId = c_.id(game);
    enum Kind { kRedundant, kOverride, kClash };
    std::array<std::vector<int>, 3> byKind;
    for (int i : group.pack) {
      const Candidate& c = c_.all[i];
      const Kind kind = SameResult(*c.recipe, *game.recipe, true)          ? kRedundant
                        : c_.id(c).startsWith(QLatin1String("minecraft:")) ? kOverride
                                                                           : kClash;
      byKind[kind].push_back(i);
    }
    for (int kind : {kClash, kOverride, kRedundant}) {
      const std::vector<int>& members = byKind[kind];
      if (members.empty()) continue;
      const Candidate& lead = c_.all[members.front()];
      const CheckedRecipe& leadOwn = context_.recipes[lead.pack];
      const bool one = members.size() == 1;
      Group part = group;
      part.pack = members;
      const QString how = howText(part, !one);
      const QString subject =
          one ? c_.id(lead)
              : QStringLiteral("These %1 recipes (%2)").arg(members.size()).arg(listed(members));
      Finding f;
      f.recipe = leadOwn.name;
      f.path = leadOwn.path;
      f.recipes = names(members);
      f.recipes << gameId;
      switch (kind) {
        case kRedundant:
          f.level = FindingLevel::Info;
          f.check = QStringLiteral("redundant");
          f.message = QStringLiteral(
                          "%1 and the game's own recipe %2 %3 and make the same "
                          "thing: %4 nothing to the game")
                          .arg(subject, gameId, how,
                               one ? QStringLiteral("it adds") : QStringLiteral("they add"));
          break;
        case kOverride:
          f.level = FindingLevel::Warning;
          f.check = QStringLiteral("game-clash");
          f.message = QStringLiteral(
                          "%1 and the game's own recipe %2 %3: unless %5 replaces it "
                          "(its name in Minecraft %4 may differ from %2), the game "
                          "uses only one of them")
                          .arg(subject, gameId, how, context_.row->label,
                               one ? QStringLiteral("this recipe") : QStringLiteral("one of them"));
          break;
        default:
          f.level = FindingLevel::Error;
          f.check = QStringLiteral("game-clash");
          f.message = one ? QStringLiteral(
                                "%1 and the game's own recipe %2 %3: the game uses only one of "
                                "them. Name this recipe %2 to replace the game's, or change "
                                "its ingredients")
                                .arg(subject, gameId, how)
                          : QStringLiteral(
                                "%1 and the game's own recipe %2 %3: the game uses only one of "
                                "them. Change their ingredients, or name one of them %2 to "
                                "replace the game's")
                                .arg(subject, gameId, how);
          break;
      }
      out.push_back(std::move(f));
    }
  }

  const Context& context_;
  std::vector<Finding>& findings_;
  Candidates c_;
  std::vector<Class> classes_;
  std::vector<int> next_;  // the next candidate of the same class, or -1
  std::vector<Entry> entries_;
};

}  // namespace

void CheckClashes(const Context& context, std::vector<Finding>& findings) {
  Clashes(context, findings).run();
}

std::vector<std::pair<QString, QString>> ClashingPairsComparingAll(const Context& context) {
  Candidates c(context, nullptr);
  c.build();
  std::vector<std::pair<QString, QString>> pairs;
  for (std::size_t i = 0; i < c.all.size(); ++i) {
    if (c.all[i].pack < 0) continue;
    for (std::size_t j = i + 1; j < c.all.size(); ++j) {
      if (c.clash(c.all[i], c.all[j]) != How::None) {
        pairs.push_back({c.name(c.all[i]), c.name(c.all[j])});
      }
    }
  }
  return pairs;
}

}  // namespace check
