// Replays every input the fuzzers were seeded with or have found through the same entry points
// the fuzz targets call, so a fault once found stays fixed in every normal test run.
#include "hostile/hostile_entries.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

// tests/data is the test data folder; the corpora sit beside it in the source tree.
QString SourceFolder(const char* relative) {
  return QDir::cleanPath(QStringLiteral(TESSALINE_TEST_DATA "/../../") + QLatin1String(relative));
}

QStringList FilesIn(const QString& folder) {
  QStringList files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) files << dir.filePath(name);
  return files;
}

class Replay : public testing::TestWithParam<hostile::Target> {
 protected:
  void ReplayAll(const QStringList& files) {
    for (const QString& path : files) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
      const QByteArray bytes = file.readAll();
      EXPECT_TRUE(GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())))
          << path.toStdString();
    }
  }
  QString Folder(const char* parent) const {
    return SourceFolder(parent) + QLatin1Char('/') +
           QString::fromUtf8(GetParam().name.data(),
                             static_cast<qsizetype>(GetParam().name.size()));
  }
};

TEST_P(Replay, SeedsKeepEveryProperty) {
  const QStringList seeds = FilesIn(Folder("fuzz/corpus"));
  EXPECT_FALSE(seeds.isEmpty()) << "no seeds in " << Folder("fuzz/corpus").toStdString();
  ReplayAll(seeds);
}

TEST_P(Replay, FoundInputsKeepEveryProperty) {
  ReplayAll(FilesIn(Folder("tests/hostile/regressions")));
}

INSTANTIATE_TEST_SUITE_P(Hostile, Replay, testing::ValuesIn(hostile::kTargets),
                         [](const testing::TestParamInfo<hostile::Target>& info) {
                           return std::string(info.param.name);
                         });

// A regression file in a folder no target reads would never be replayed.
TEST(Replay, EveryRegressionFolderNamesATarget) {
  const QDir regressions(SourceFolder("tests/hostile/regressions"));
  for (const QString& folder : regressions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    EXPECT_NE(hostile::FindTarget(folder.toStdString()), nullptr) << folder.toStdString();
  }
}

}  // namespace
