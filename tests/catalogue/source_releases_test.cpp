// The archive's release record and each item's first release, as start-up reads them.
#include "catalogue/archive_fixture.h"
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

namespace {

// Each case gives the five releases in the order of the comment on `releases`, with the one line
// expected from them. Names and icons are named only where they differ from items, and tags only
// where it differs from recipes. Named parts that share a release are joined with "and", and parts
// with an empty release drop out. For example, {"26.3", "26.3", "26.1", "26.1", "26.1"} names
// items, then icons (not items' release), then recipes, and leaves out names and tags.
TEST(SourceReleasesLine, PartsOfOneReleaseShareItAndFollowersAreNamedOnlyWhereTheyDiffer) {
  struct Case {
    SourceReleases releases;  // items, names, icons, recipes, tags
    const char* line;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{"26.3", "26.3", "26.3", "26.1", "26.1"}, "Items 26.3, recipes 26.1"},
      {{"1.21.4", "1.21.4", "1.21.4", "1.21.4", "1.21.4"}, "Items and recipes 1.21.4"},
      {{"26.3", "26.3", "26.1", "26.1", "26.1"}, "Items 26.3, icons and recipes 26.1"},
      {{"26.3", "26.3", "26.3", "26.1", "1.20.2"}, "Items 26.3, recipes 26.1, tags 1.20.2"},
      {{"1.20", "1.21", "1.21", "1.21", "1.22"},
       "Items 1.20, names, icons and recipes 1.21, tags 1.22"},
      {{"", "", "", "26.1", ""}, "Recipes 26.1"},
  };
  // The expected line is streamed with the failure, so a failing case shows which one it was.
  for (const Case& c : cases) EXPECT_EQ(SourceReleasesLine(c.releases), c.line) << c.line;
}

// The registry is read first and the tags after it. A firstRelease that is a number
// ("minecraft:odd") or is missing ("minecraft:plain") reads as empty. So do ids the catalogue
// lacks: an unknown item, a tag id and the empty id.
TEST(LoadItemRegistry, ReadsTheReleaseRecordAndEachItemsFirstRelease) {
  OpenArchive resources{
      {"releases.json", R"({"items": "26.3", "names": "26.3", "icons": "26.2", "recipes": "26.1",
                            "tags": "26.1"})"},
      {"minecraft-ids.json", R"({"minecraft:stone": {"category": "b", "firstRelease": "1.13"},
                                 "minecraft:poplar_planks": {"firstRelease": "26.3"},
                                 "minecraft:odd": {"firstRelease": 5}, "minecraft:plain": {}})"},
      {"tags/planks.json", R"({"values": ["minecraft:poplar_planks"]})"}};
  // A fresh catalogue, so the record seen can only come from releases.json.
  Catalogue catalogue;
  LoadItemRegistry(catalogue, resources.archive, resources.json);
  // The tag file names an item already in the registry, and the size check below shows that
  // loading tags adds no item.
  LoadItemTags(catalogue, resources.archive, resources.json);
  EXPECT_EQ(catalogue.sourceReleases, (SourceReleases{"26.3", "26.3", "26.2", "26.1", "26.1"}));
  // One item for each entry of minecraft-ids.json, including the two without a readable release.
  ASSERT_EQ(catalogue.items.size(), 4u);
  const std::map<QString, QString> expected = {{"minecraft:stone", "1.13"},
                                               {"minecraft:poplar_planks", "26.3"},
                                               {"minecraft:odd", ""},
                                               {"minecraft:plain", ""},
                                               {"minecraft:unknown", ""},
                                               {"#minecraft:planks", ""},
                                               {"", ""}};
  for (const auto& [id, release] : expected) {
    EXPECT_EQ(catalogue.FirstRelease(id), release) << id.toStdString();
  }
}

// An archive built before releases were recorded, or a damaged record: the items load as
// before, and nothing is left of a record read earlier.
TEST(LoadItemRegistry, WithoutAReadableRecordNoReleaseIsKnown) {
  // There are four records: none (a null QByteArray, so no entry is written), text that is not
  // JSON, JSON that is not an object, and an object whose parts are not strings.
  for (const QByteArray& record : {QByteArray(), QByteArray("{broken"), QByteArray("[1]"),
                                   QByteArray(R"({"items": 26, "recipes": ["26.1"]})")}) {
    std::vector<fixtures::ZipItem> entries = {
        {"minecraft-ids.json", R"({"minecraft:stone": {"firstRelease": "1.13"}})"}};
    // The null check tells "no record" apart from the bytes given. The record goes first in the
    // archive.
    if (!record.isNull()) entries.insert(entries.begin(), {"releases.json", record});
    OpenArchive resources(entries);
    Catalogue catalogue;
    // A release set before loading must be gone afterwards. This shows that a failed read clears
    // an earlier record rather than keeping it.
    catalogue.sourceReleases.items = "26.3";
    LoadItemRegistry(catalogue, resources.archive, resources.json);
    EXPECT_EQ(catalogue.sourceReleases, SourceReleases()) << record.toStdString();
    EXPECT_EQ(SourceReleasesLine(catalogue.sourceReleases), "");
    // The item's own first release is still read when the record is not.
    EXPECT_EQ(catalogue.FirstRelease("minecraft:stone"), "1.13");
  }
}

}  // namespace
