// Release order and the first release of each item, from item lists made here.
#include "build_resources/first_release.h"
#include "build_fixtures.h"
#include "build_resources/release_order.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Releases compare numerically, one dot-separated field at a time: 1.9 comes before 1.13 because 9
// < 13, and 1.21.11 before 26.1 because 1 < 26. Each pair is checked both ways, so neither order
// may count as earlier in both directions.
TEST(ReleaseOrder, NumbersCompareFieldByFieldAndSnapshotsAreNoReleases) {
  struct Case {
    const char* earlier;
    const char* later;
  };
  for (const Case& c : {Case{"1.9", "1.13"}, Case{"1.13", "1.13.1"}, Case{"1.21", "1.21.1"},
                        Case{"1.21.9", "1.21.10"}, Case{"1.21.11", "26.1"}, Case{"26.1", "26.3"}}) {
    EXPECT_TRUE(ReleaseBefore(c.earlier, c.later)) << c.earlier << " < " << c.later;
    EXPECT_FALSE(ReleaseBefore(c.later, c.earlier)) << c.later << " < " << c.earlier;
  }
  // An extra zero field does not make a release later.
  EXPECT_FALSE(ReleaseBefore("1.20", "1.20.0"));
  // SortedReleases drops ids that are not plain releases (a snapshot, a release candidate, one
  // with a letter suffix) and the repeated 1.13, then sorts the rest by ReleaseBefore.
  EXPECT_EQ(SortedReleases({"26.1", "20w13b", "1.16-rc1", "1.21.10", "1.13", "1.21.9", "1.13",
                            "0.30c", "1.9"}),
            (QStringList{"1.9", "1.13", "1.21.9", "1.21.10", "26.1"}));
}

TEST(FirstReleases, TheOldestReleaseListingAnItemWhateverTheOrderOfTheLists) {
  const std::vector<ReleaseItemList> lists = {
      {"1.20.3", {"stone", "short_grass", "grass_block"}},
      {"1.13", {"stone", "grass", "grass_block"}},
      {"20w13b", {"netherite_ingot", "short_grass"}},  // a snapshot says nothing
      {"1.16", {"stone", "grass", "netherite_ingot", "grass_block"}},
      {"1.17", {"stone", "netherite_ingot", "grass_block"}},  // grass gone for a while
      {"1.19", {"stone", "grass", "netherite_ingot", "grass_block"}},
  };
  const std::map<QString, QString> expected = {{"stone", "1.13"},
                                               {"grass", "1.13"},
                                               {"grass_block", "1.13"},
                                               {"netherite_ingot", "1.16"},
                                               {"short_grass", "1.20.3"}};
  EXPECT_EQ(FirstReleases(lists), expected);
}

// dataPaths.json maps each release to folders under data/. Only releases with an "items" folder
// within the range give a list. 1.15 has blocks only and gives none.
TEST(ReadDataItemLists, EachReleaseFromItsMappedFolderWithinTheRange) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString data = dir.path() + "/data/";
  // 1.13.1 shares the folder of 1.13; 1.12 and 1.21 lie outside the range; the snapshot
  // is no release.
  build_fixtures::Put(data, "dataPaths.json", R"({"pc": {
      "1.12": {"items": "pc/1.12"}, "1.13": {"items": "pc/1.13"},
      "1.13.1": {"items": "pc/1.13"}, "18w43a": {"items": "pc/snapshot"},
      "1.14": {"items": "pc/1.14", "blocks": "pc/1.14"}, "1.15": {"blocks": "pc/1.15"},
      "1.21": {"items": "pc/1.21"}}})");
  build_fixtures::Put(data, "pc/1.12/items.json", R"([{"name": "old"}])");
  // An entry without "name" is skipped, so 1.13 lists only stone.
  build_fixtures::Put(data, "pc/1.13/items.json", R"([{"name": "stone"}, {"id": 3}])");
  build_fixtures::Put(data, "pc/1.14/items.json", R"([{"name": "stone"}, {"name": "bell"}])");
  const auto dataPaths = ParseJson(fixtures::ReadFile(data + "dataPaths.json"));
  ASSERT_TRUE(dataPaths);

  QString error;
  // The range includes its start, 1.13. The lists come back in release order, each under its own
  // release id, even when two releases share a folder.
  const auto lists = ReadDataItemLists(dir.path(), *dataPaths, "1.13", "1.20.2", &error);
  ASSERT_TRUE(lists) << error.toStdString();
  ASSERT_EQ(lists->size(), 3u);
  EXPECT_EQ((*lists)[0].release, "1.13");
  EXPECT_EQ((*lists)[0].names, QStringList{"stone"});
  EXPECT_EQ((*lists)[1].release, "1.13.1");
  EXPECT_EQ((*lists)[1].names, QStringList{"stone"});
  EXPECT_EQ((*lists)[2].release, "1.14");
  EXPECT_EQ((*lists)[2].names, (QStringList{"stone", "bell"}));

  // A mapped list that cannot be read stops the build rather than dating items wrongly.
  EXPECT_FALSE(ReadDataItemLists(dir.path(), *dataPaths, "1.13", "1.21", &error));
  EXPECT_TRUE(error.contains("pc/1.21/items.json")) << error.toStdString();
}

}  // namespace
