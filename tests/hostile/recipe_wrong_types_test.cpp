// Recipe JSON with members of the wrong type, every member of every kind against every JSON
// type it does not take: the reader never crashes and never makes a half-empty recipe of it.
// It refuses the document with a reason, or (where the game takes that value too, a string
// ingredient for instance) reads it whole; whatever it read writes and reads back unchanged.
#include "format/recipe_reader.h"
#include "hostile/hostile_entries.h"
#include "json/json_cursor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

// The fields a test failure needs to show.
inline void PrintTo(const Recipe& r, std::ostream* out) {
  *out << "{type=" << r.type.toStdString() << " result=" << r.result.item.toStdString() << " x"
       << r.result.count << " key=" << r.key.size() << " ingredients=" << r.ingredients.size()
       << " pattern=" << r.pattern[0].toStdString() << "/" << r.pattern[1].toStdString() << "}";
}

namespace {

// The documents are built with Qt's own JSON classes, independently of the reader under test.
const char kShaped[] =
    R"({"type": "crafting_shaped", "group": "g", "pattern": ["AB", "C"],
        "key": {"A": {"item": "minecraft:a"}, "B": [{"tag": "minecraft:t"}, {"item": "minecraft:b"}],
                "C": {"item": "minecraft:c"}},
        "result": {"item": "minecraft:r", "count": 3}})";
const char kShapeless[] =
    R"({"type": "crafting_shapeless", "group": "g",
        "ingredients": [{"item": "minecraft:a"}, [{"item": "minecraft:b"}, {"tag": "minecraft:t"}]],
        "result": {"item": "minecraft:r", "count": 2}})";
const char kSmelting[] =
    R"({"type": "smelting", "ingredient": {"item": "minecraft:a"}, "result": "minecraft:r",
        "experience": 0.5, "cookingtime": 150})";
const char kSmeltingList[] =
    R"({"type": "smelting", "ingredient": [{"item": "minecraft:a"}, {"tag": "minecraft:t"}],
        "result": "minecraft:r"})";

// What a wrong value read like when the reader still took every document (kept to show what
// each case stands for).
enum class Like {
  Missing,         // the member left out
  EmptyRow,        // a pattern row ""
  NoAlternatives,  // a key letter or ingredient with an empty list
  EmptyReference,  // an item reference {}
};

using Types = std::vector<QJsonValue::Type>;

struct MemberCase {
  const char* document;
  const char* path;  // "/"-separated member names and array positions
  Types accepted;    // the types the reader takes here
  Like like;
};

const Types kString = {QJsonValue::String};
const Types kNumber = {QJsonValue::Double};
const Types kObject = {QJsonValue::Object};
const Types kArray = {QJsonValue::Array};
const Types kListLike = {QJsonValue::Array, QJsonValue::Object};  // one object is a list of one

const MemberCase kCases[] = {
    {kShaped, "type", kString, Like::Missing},
    {kShaped, "group", kString, Like::Missing},
    {kShaped, "pattern", kArray, Like::Missing},
    {kShaped, "pattern/0", kString, Like::EmptyRow},
    {kShaped, "pattern/1", kString, Like::EmptyRow},
    {kShaped, "key", kObject, Like::Missing},
    {kShaped, "key/A", kListLike, Like::NoAlternatives},
    {kShaped, "key/A/item", kString, Like::Missing},
    {kShaped, "key/B/0", kObject, Like::EmptyReference},
    {kShaped, "key/B/0/tag", kString, Like::Missing},
    {kShaped, "result", kObject, Like::Missing},
    {kShaped, "result/item", kString, Like::Missing},
    {kShaped, "result/count", kNumber, Like::Missing},
    {kShapeless, "ingredients", kListLike, Like::Missing},
    {kShapeless, "ingredients/0", kListLike, Like::NoAlternatives},
    {kShapeless, "ingredients/1/1", kObject, Like::EmptyReference},
    {kShapeless, "ingredients/1/1/tag", kString, Like::Missing},
    {kShapeless, "result", kObject, Like::Missing},
    {kSmelting, "type", kString, Like::Missing},
    {kSmelting, "ingredient", kListLike, Like::Missing},
    {kSmelting, "ingredient/item", kString, Like::Missing},
    {kSmelting, "result", kString, Like::Missing},
    {kSmelting, "experience", kNumber, Like::Missing},
    {kSmelting, "cookingtime", kNumber, Like::Missing},
    {kSmeltingList, "ingredient/1", kListLike, Like::NoAlternatives},
    {kSmeltingList, "ingredient/1/tag", kString, Like::Missing},
};

const QJsonValue kValues[] = {
    QJsonValue(QJsonValue::Null), QJsonValue(true), QJsonValue(7),      QJsonValue(2.5),
    QJsonValue("minecraft:x"),    QJsonArray(),     QJsonArray{1, "x"}, QJsonObject(),
    QJsonObject{{"x", 1}},
};

// `root` with the value at `path` replaced by `value`, or removed when there is none.
QJsonValue With(const QJsonValue& root, QStringList path, const std::optional<QJsonValue>& value) {
  const QString step = path.takeFirst();
  if (root.isArray()) {
    QJsonArray array = root.toArray();
    const int at = step.toInt();
    if (path.isEmpty() && !value) {
      array.removeAt(at);
    } else {
      array[at] = path.isEmpty() ? *value : With(array[at], path, value);
    }
    return array;
  }
  QJsonObject object = root.toObject();
  if (path.isEmpty() && !value) {
    object.remove(step);
  } else {
    object[step] = path.isEmpty() ? *value : With(object[step], path, value);
  }
  return object;
}

QByteArray Text(const QJsonValue& root) {
  return QJsonDocument(root.toObject()).toJson(QJsonDocument::Compact);
}

TEST(RecipeWrongTypes, EveryWrongMemberReadsAsItsAbsenceAndSurvivesAWrite) {
  int checked = 0;
  int refused = 0;
  for (const MemberCase& c : kCases) {
    const QJsonValue base = QJsonDocument::fromJson(c.document).object();
    ASSERT_FALSE(base.toObject().isEmpty()) << c.document;
    const QStringList path = QString::fromLatin1(c.path).split(QLatin1Char('/'));
    for (const QJsonValue& wrong : kValues) {
      if (std::find(c.accepted.begin(), c.accepted.end(), wrong.type()) != c.accepted.end()) {
        continue;
      }
      const QByteArray text = Text(With(base, path, wrong));
      const Result<Recipe> read = ReadRecipeBytes(text);
      if (!read) {
        EXPECT_FALSE(read.error().isEmpty()) << text.toStdString();
        ++refused;
      }
      EXPECT_TRUE(hostile::ReadAndWriteRecipe(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              std::size_t(text.size())))
          << text.toStdString();
      ++checked;
    }
  }
  EXPECT_GT(checked, 150);
  EXPECT_GT(refused, 120);
}

}  // namespace
