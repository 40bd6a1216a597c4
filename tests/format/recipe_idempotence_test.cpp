// Saving is idempotent: what the writer wrote, read back and written again unedited, is the same
// bytes, in the oldest and the newest row. A pack kept in git shows no change for a recipe
// nobody touched.
#include "format/recipe_reader.h"
#include "format/recipe_writer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// The written text, for a failure to show.
static void PrintTo(const QString& text, std::ostream* out) {
  *out << text.toStdString();
}

namespace {

// The file's bytes written for `row`, read back and written again; "" when the file is no
// recipe the reader takes or the row cannot write it (a tag among alternatives without a
// resolver, a kind the row lacks): those say why elsewhere.
struct Twice {
  QByteArray first;
  QByteArray second;
};
Twice WriteTwice(const QByteArray& file, const FormatRow& row) {
  const Result<Recipe> read = ReadRecipeBytes(file);
  if (!read) return {};
  const Result<QByteArray> first = ComposeRecipeJson(*read, row);
  if (!first) return {};
  const Result<Recipe> back = ReadRecipeBytes(*first);
  if (!back) return {*first, QByteArray("(not read back: ") + back.error().toUtf8() + ')'};
  const Result<QByteArray> second = ComposeRecipeJson(*back, row);
  return {*first, second ? *second : QByteArray("(not written again)")};
}

// Two member names that share a bucket of the program's member order: the ones a parse
// reverses.
std::pair<QString, QString> SameBucket(const QString& prefix) {
  for (int i = 0;; ++i) {
    const QString a = prefix + QString::number(i);
    for (int j = i + 1; j < i + 200; ++j) {
      const QString b = prefix + QString::number(j);
      if (JsonBucket(JsonNameHash(a)) == JsonBucket(JsonNameHash(b))) return {a, b};
    }
  }
}

TEST(RecipeIdempotence, KeptMembersSharingABucketStayWhereTheAuthorHadThem) {
  const auto [a, b] = SameBucket(QStringLiteral("mod_"));
  const auto [x, y] = SameBucket(QStringLiteral("part_"));
  // Kept members of the recipe and of the result, with nested objects of their own.
  const QString text =
      QStringLiteral(
          "{\"type\": \"minecraft:crafting_shapeless\", \"%1\": {\"%3\": 1, \"%4\": 2}, \"%2\": "
          "[{\"%3\": 3, \"%4\": 4}], \"ingredients\": [\"minecraft:stick\"], \"result\": {\"id\": "
          "\"minecraft:stone\", \"components\": {\"%3\": 5, \"%4\": 6}, \"%1\": 7, \"%2\": 8}}")
          .arg(a, b, x, y);
  // The result carries components: from 1.20.5, the oldest row whose result can hold them
  // (older rows refuse the recipe rather than drop its item data).
  for (const FormatRow* row : {RowByKey(QStringLiteral("1.20.5")), &NewestRow()}) {
    SCOPED_TRACE(row->key.toStdString());
    const Twice written = WriteTwice(text.toUtf8(), *row);
    ASSERT_FALSE(written.first.isEmpty());
    EXPECT_EQ(QString::fromUtf8(written.second), QString::fromUtf8(written.first));
    // The first write keeps the author's order of the members it does not own: each pair
    // stands as in the file wherever it occurs (recipe, result, components, list).
    const QString first = QString::fromUtf8(written.first);
    for (const auto& [before, after] : {std::pair{a, b}, std::pair{x, y}}) {
      QString sequence;
      for (qsizetype at = 0; (at = first.indexOf(u'"', at)) >= 0; ++at) {
        if (first.mid(at + 1).startsWith(before + u'"')) sequence += u'<';
        if (first.mid(at + 1).startsWith(after + u'"')) sequence += u'>';
      }
      EXPECT_FALSE(sequence.isEmpty());
      EXPECT_EQ(sequence, QString(sequence.size() / 2, u'x').replace(u'x', QStringLiteral("<>")))
          << first.toStdString();
    }
  }
}

// tests/format is beside the fuzz corpora in the source tree.
QString SourceFolder(const char* relative) {
  return QDir::cleanPath(QStringLiteral(TESSALINE_TEST_DATA "/../../") + QLatin1String(relative));
}

// Every file of the folder written twice in the oldest and the newest row; returns how many
// writes there were, so a test sees it looked at something.
int CheckFolder(const QString& folder, const QString& filter) {
  int writes = 0;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({filter}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray bytes = file.readAll();
    for (const FormatRow* row : {&OldestRow(), &NewestRow()}) {
      const Twice written = WriteTwice(bytes, *row);
      if (written.first.isEmpty()) continue;
      ++writes;
      EXPECT_EQ(QString::fromUtf8(written.second), QString::fromUtf8(written.first))
          << name.toStdString() << " in " << row->key.toStdString();
    }
  }
  return writes;
}

TEST(RecipeIdempotence, EveryInputOfTheRecipeFuzzCorpusWritesTheSameBytesTwice) {
  EXPECT_GT(CheckFolder(SourceFolder("fuzz/corpus/recipe"), QStringLiteral("*")), 0);
  CheckFolder(SourceFolder("tests/hostile/regressions/recipe"), QStringLiteral("*"));
}

TEST(RecipeIdempotence, EveryRealRecipeFileWritesTheSameBytesTwice) {
  const QString folder = QStringLiteral(TESSALINE_REAL_PACKS "/recipes");
  if (!QDir(folder).exists()) GTEST_SKIP() << "no shared real recipe files here";
  EXPECT_GT(CheckFolder(folder, QStringLiteral("*.json")), 400);
}

}  // namespace
