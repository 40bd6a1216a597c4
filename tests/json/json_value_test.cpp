// The value model: member hash and order, duplicates, and the object built by the parser.
#include "json/json_value.h"

#include <gtest/gtest.h>

#include "json/json_test_print.h"

#include <QStringList>

#include <random>

namespace {

// Names come in the order members() iterates, which is the order every test below compares
// against.
QStringList Names(const JsonObject& object) {
  QStringList names;
  for (const JsonMember& m : object.members()) names.append(m.name);
  return names;
}

// The expectations fix the hash as h = h * 65599 + unit over UTF-16 units, starting from 0 and
// wrapping modulo 2^32. For example, "ab" gives 97 * 65599 + 98 = 6363201.
TEST(JsonNameHash, MultipliesBy65599OverUtf16Units) {
  EXPECT_EQ(JsonNameHash(""), 0u);
  EXPECT_EQ(JsonNameHash("A"), 65u);
  EXPECT_EQ(JsonNameHash("ab"), 97u * 65599u + 98u);
  EXPECT_EQ(JsonNameHash("values"), 3488027202u);  // wraps modulo 2^32
  // A character beyond the BMP is hashed as its two surrogate units.
  EXPECT_EQ(JsonNameHash(QString::fromUtf16(u"\U0001F600")), 0xD83Du * 65599u + 0xDE00u);
}

struct BucketCase {
  const char* name;
  int bucket;
};

class JsonBucketTable : public ::testing::TestWithParam<BucketCase> {};

// Each row's bucket is the name's hash modulo 64. For example, "A" hashes to 65 and lands in 1,
// "Z" to 90 and lands in 26, and "ab" to 6363201 = 64 * 99425 + 1 and lands in 1 as well.
TEST_P(JsonBucketTable, BucketIsHashMod64) {
  EXPECT_EQ(JsonBucket(JsonNameHash(GetParam().name)), GetParam().bucket) << GetParam().name;
}

// Some rows share a bucket ("type" and "tag" both give 58), and the order tests rely on these
// values.
INSTANTIATE_TEST_SUITE_P(Table, JsonBucketTable,
                         ::testing::Values(BucketCase{"values", 2}, BucketCase{"replace", 52},
                                           BucketCase{"cookingtime", 7}, BucketCase{"type", 58},
                                           BucketCase{"experience", 10},
                                           BucketCase{"ingredient", 17}, BucketCase{"item", 19},
                                           BucketCase{"group", 31}, BucketCase{"ingredients", 34},
                                           BucketCase{"count", 47}, BucketCase{"pattern", 48},
                                           BucketCase{"tag", 58}, BucketCase{"result", 61},
                                           BucketCase{"key", 63}, BucketCase{"A", 1},
                                           BucketCase{"Z", 26}, BucketCase{"", 0}));

// The names in the order they are set, and the order the object must then iterate them.
struct OrderCase {
  const char* label;
  std::vector<const char*> added;
  std::vector<const char*> iterated;
};

class JsonMemberOrder : public ::testing::TestWithParam<OrderCase> {};

// Iteration runs by ascending bucket, and within a bucket the most recently added new name comes
// first.
TEST_P(JsonMemberOrder, BucketsAscendingLastAddedFirst) {
  JsonObject object;
  for (const char* name : GetParam().added) object.set(name, JsonValue::Integer(1));
  QStringList expected;
  for (const char* name : GetParam().iterated) expected.append(name);
  EXPECT_EQ(Names(object), expected);
}

// Trace of "recipe writer order": the buckets are group 31, pattern 48, type 58, result 61 and key
// 63, so ascending buckets give group, pattern, type, result, key whatever the order of adding.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonMemberOrder,
    ::testing::Values(OrderCase{"tag file", {"replace", "values"}, {"values", "replace"}},
                      OrderCase{"smelting", {"type", "cookingtime"}, {"cookingtime", "type"}},
                      OrderCase{"letters alphabetical", {"C", "A", "I", "B"}, {"A", "B", "C", "I"}},
                      // "A", "ab" and "cd" all fall in bucket 1: the member added last comes first.
                      OrderCase{"one bucket", {"A", "ab", "cd"}, {"cd", "ab", "A"}},
                      OrderCase{"one bucket reversed", {"cd", "ab", "A"}, {"A", "ab", "cd"}},
                      OrderCase{"duplicate keeps place", {"A", "ab", "cd", "A"}, {"cd", "ab", "A"}},
                      // "type" and "tag" share bucket 58.
                      OrderCase{
                          "shared bucket 58", {"type", "result", "tag"}, {"tag", "type", "result"}},
                      OrderCase{"recipe writer order",
                                {"type", "group", "pattern", "key", "result"},
                                {"group", "pattern", "type", "result", "key"}},
                      OrderCase{"empty name first", {"Z", ""}, {"", "Z"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) {
      // gtest accepts only letters, digits and underscores in parameter names, so "shared bucket
      // 58" becomes "shared_bucket_58". The labels must stay distinct after this replacement.
      std::string s = info.param.label;
      for (char& c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return s;
    });

// "cd" and "ab" share bucket 1 and "values" is in 2, so "ab" (added later) precedes "cd". Setting
// "cd" again must change neither that order nor the member's address.
TEST(JsonObject, DuplicateReplacesValueInPlace) {
  JsonObject object;
  object.set("cd", JsonValue::Integer(1));
  object.set("ab", JsonValue::Integer(2));
  object.set("values", JsonValue::Integer(3));
  JsonValue* before = object.find("cd");
  object.set("cd", JsonValue::String("new"));
  EXPECT_EQ(object.size(), 3u);
  EXPECT_EQ(Names(object), (QStringList{"ab", "cd", "values"}));
  ASSERT_NE(object.find("cd"), nullptr);
  EXPECT_EQ(object.find("cd"), before);  // same box: pointers to it stay valid
  EXPECT_EQ(object.find("cd")->asString(), "new");
}

// Lookup compares names exactly: three spellings give two members and one miss.
TEST(JsonObject, NamesAreCaseSensitive) {
  JsonObject object;
  object.set("Item", JsonValue::Integer(1));
  object.set("item", JsonValue::Integer(2));
  EXPECT_EQ(object.size(), 2u);
  EXPECT_EQ(object.find("Item")->asInteger(), 1);
  EXPECT_EQ(object.find("item")->asInteger(), 2);
  EXPECT_EQ(object.find("ITEM"), nullptr);
}

// Changes to the copy, by replacing a value or adding a name, must not reach the original, and
// assignment must carry the copy's members over.
TEST(JsonObject, CopyIsDeep) {
  JsonObject object;
  object.set("a", JsonValue::Integer(1));
  JsonObject copy(object);
  copy.set("a", JsonValue::Integer(2));
  copy.set("b", JsonValue::Integer(3));
  EXPECT_EQ(object.find("a")->asInteger(), 1);
  EXPECT_EQ(object.size(), 1u);
  JsonObject assigned;
  assigned = copy;
  EXPECT_EQ(assigned.find("b")->asInteger(), 3);
}

// Added A, ab, cd, the object iterates cd, ab, A. The second "ab" only replaces the value (4), so
// it stays between the other two.
TEST(JsonParse, DuplicateMemberKeepsLaterValueInEarlierPlace) {
  // "A", "ab" and "cd" share bucket 1: the first "ab" decides the place.
  std::optional<JsonValue> v = ParseJson(QByteArray(R"({"A":1,"ab":2,"cd":3,"ab":4})"));
  ASSERT_TRUE(v);
  const JsonObject& o = v->asObject();
  EXPECT_EQ(Names(o), (QStringList{"cd", "ab", "A"}));
  EXPECT_EQ(o.find("ab")->asInteger(), 4);
}

// The parser builds large objects in one pass; the result must be what adding the members
// one by one gives, duplicates included.
TEST(JsonParse, LargeObjectMatchesMembersAddedOneByOne) {
  // A fixed seed makes every run test the same twenty objects.
  std::mt19937 random(1234);
  for (int round = 0; round < 20; ++round) {
    const int count = 1 + static_cast<int>(random() % 3000);
    // distinct ranges from 1 to count + 1: small values make most names repeat, while large ones
    // leave nearly all of them distinct.
    const int distinct = 1 + static_cast<int>(random() % (count + 1));
    QByteArray text = "{";
    JsonObject expected;
    for (int i = 0; i < count; ++i) {
      // Names are drawn with repetition, so the text holds duplicates spread anywhere in the
      // object.
      QString name = QStringLiteral("item.minecraft.n%1").arg(random() % distinct);
      if (i > 0) text += ',';
      text += '"' + name.toUtf8() + "\":" + QByteArray::number(i);
      // Setting in text order gives the reference: a repeated name takes its later value (i) but
      // keeps its first place.
      expected.set(name, JsonValue::Integer(i));
    }
    text += '}';
    std::optional<JsonValue> parsed = ParseJson(text);
    ASSERT_TRUE(parsed);
    const JsonObject& got = parsed->asObject();
    ASSERT_EQ(got.size(), expected.size());
    // Comparing position by position checks the order as well as the contents, with the values
    // showing which duplicate won.
    for (std::size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got.members()[i].name, expected.members()[i].name) << "round " << round;
      ASSERT_EQ(got.members()[i].value->asInteger(), expected.members()[i].value->asInteger());
    }
  }
}

// The buckets are type 58, result 61 and cookingtime 7, so cookingtime comes first although it is
// last in the text.
TEST(JsonParse, ObjectsIterateInMemberOrderNotFileOrder) {
  std::optional<JsonValue> v =
      ParseJson(QByteArray(R"({"type":"smelting","result":"x","cookingtime":200})"));
  ASSERT_TRUE(v);
  EXPECT_EQ(Names(v->asObject()), (QStringList{"cookingtime", "type", "result"}));
}

TEST(JsonParse, FindInLargeObject) {
  QByteArray text = "{";
  // 1300 distinct names in 64 buckets gives about 20 per bucket, so find must search crowded
  // buckets.
  for (int i = 0; i < 1300; ++i) {
    if (i > 0) text += ',';
    text += "\"item.minecraft.x" + QByteArray::number(i) + "\":" + QByteArray::number(i);
  }
  text += '}';
  std::optional<JsonValue> v = ParseJson(text);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->asObject().size(), 1300u);
  for (int i = 0; i < 1300; ++i) {
    const JsonValue* m = v->asObject().find(QStringLiteral("item.minecraft.x%1").arg(i));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->asInteger(), i);
  }
  // Index 1300 was never added, so this name must miss.
  EXPECT_EQ(v->asObject().find("item.minecraft.x1300"), nullptr);
}

}  // namespace
