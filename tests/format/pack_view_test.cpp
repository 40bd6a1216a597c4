// What a game of each version reads from a pack with overlays: range edges, a file in both
// the base and an overlay, two overlays for one game (the later wins), and games before 1.20.2,
// which ignore overlays even when their number lies in an overlay's range.
#include "format/pack_view.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const QByteArray kMeta = R"({
  "pack": {"description": "o", "pack_format": 15, "supported_formats": [15, 121],
           "min_format": 15, "max_format": 121},
  "overlays": {"entries": [
    {"directory": "o_121", "formats": [15, 61]},
    {"directory": "o_late", "formats": [61, 121], "min_format": 61, "max_format": [121, 0]}
  ]}
})";

const QStringList kPaths = {
    "pack.mcmeta",
    "data/ns/recipe/a.json",
    "o_121/pack.mcmeta",
    "o_121/data/ns/recipe/a.json",
    "o_121/data/ns/recipe/b.json",
    "o_late/data/ns/recipe/a.json",
    "o_late/data/",
};

TEST(PackView, WhatEachVersionReads) {
  using Seen = std::map<QString, QString>;  // path -> overlay ("" for the base)
  const std::pair<const char*, Seen> cases[] = {
      {"1.19.4", {{"data/ns/recipe/a.json", ""}}},
      {"1.20", {{"data/ns/recipe/a.json", ""}}},  // 15 is in o_121's range: still ignored
      {"1.20.2", {{"data/ns/recipe/a.json", "o_121"}, {"data/ns/recipe/b.json", "o_121"}}},
      {"1.21.2", {{"data/ns/recipe/a.json", "o_121"}, {"data/ns/recipe/b.json", "o_121"}}},
      {"1.21.4", {{"data/ns/recipe/a.json", "o_late"}, {"data/ns/recipe/b.json", "o_121"}}},
      {"1.21.5", {{"data/ns/recipe/a.json", "o_late"}}},
      {"1.21.9", {{"data/ns/recipe/a.json", "o_late"}}},  // reads min_format / max_format
      {"26.3", {{"data/ns/recipe/a.json", "o_late"}}},
  };
  for (const auto& [key, expected] : cases) {
    SCOPED_TRACE(key);
    const FormatRow& game = *RowByKey(QString::fromLatin1(key));
    Seen seen;
    for (const ReadEntry& entry : EntriesReadBy(game, kPaths, kMeta)) {
      seen[entry.path] = entry.overlay;
      EXPECT_EQ(entry.forms, &game);
      EXPECT_EQ(entry.storedAt,
                entry.overlay.isEmpty() ? entry.path : entry.overlay + u'/' + entry.path);
    }
    EXPECT_EQ(seen, expected);
  }
}

TEST(PackView, OverlayRangesOfEitherForm) {
  const std::vector<PackOverlay> overlays = ReadOverlays(kMeta);
  ASSERT_EQ(overlays.size(), 2u);
  EXPECT_EQ(overlays[0].directory, QStringLiteral("o_121"));
  EXPECT_EQ(overlays[0].formats, (std::pair{15, 61}));
  EXPECT_FALSE(overlays[0].minFormat.has_value());
  // 1.21.9 (format 88) lies beyond o_121.
  EXPECT_FALSE(overlays[0].AppliesTo(*RowByKey("1.21.9")));
  EXPECT_EQ(overlays[1].maxFormat, (PackFormatNumber{121, 0}));
  EXPECT_TRUE(ReadOverlays("{\"pack\": {}}").empty());
  EXPECT_TRUE(ReadOverlays("not json").empty());
  const std::vector<PackOverlay> object =
      ReadOverlays(R"({"overlays": {"entries": [{"directory": "x",
                   "formats": {"min_inclusive": 18, "max_inclusive": 26}}, {"formats": 18}]}})");
  ASSERT_EQ(object.size(), 1u);
  EXPECT_TRUE(object[0].AppliesTo(*RowByKey("1.20.3")));
  EXPECT_FALSE(object[0].AppliesTo(*RowByKey("1.20.5")));
}

}  // namespace

namespace {

// The rows a pack is for, from each form of pack.mcmeta's range.
TEST(PackView, RowsOfThePacksRange) {
  auto keys = [](const QByteArray& meta) {
    QStringList list;
    for (const FormatRow* row : RowsOfPackRange(meta)) list << row->key;
    return list;
  };
  EXPECT_EQ(keys(R"({"pack": {"pack_format": 15}})"), QStringList{"1.20"});
  EXPECT_EQ(keys(R"({"pack": {"pack_format": 48, "supported_formats": [41, 61]}})"),
            (QStringList{"1.20.5", "1.21", "1.21.2", "1.21.4"}));
  EXPECT_EQ(keys(R"({"pack": {"pack_format": 61, "supported_formats": [61, 200],
                   "min_format": [94, 1], "max_format": 107}})"),
            (QStringList{"1.21.11", "26.1", "26.2"}));
  EXPECT_TRUE(keys(R"({"pack": {}})").isEmpty());
  EXPECT_TRUE(keys("[]").isEmpty());
}

}  // namespace
