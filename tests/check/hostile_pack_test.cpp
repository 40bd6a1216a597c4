// Packs shaped to hurt the reader: names that point outside the pack, a second entry of one
// name, entries listing or holding gigabytes, more entries than a pack may hold, JSON nested
// past the parser's depth and pack.mcmeta files of every wrong type. Each shape must give a
// load message and a finding naming the entry, the rest of the pack must still open, and a
// pack with an entry left out is never reported clean.
#include "archive/resource_archive.h"
#include "check/datapack_check.h"
#include "check_fixtures.h"
#include "library/datapack_load.h"
#include "library/datapack_save.h"
#include "library/pack_limits.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using fixtures::RawZipItem;

constexpr std::uint64_t kGigabytes = std::uint64_t{3} << 29;  // 1.5 GiB

QByteArray GoodRecipe() {
  return checktest::Shapeless({QStringLiteral("minecraft:stone")},
                              QStringLiteral("minecraft:cobblestone"));
}

// One entry of a hostile pack: stored bytes, or (with `zeros` above 0) that many deflated zeros;
// `listed` overrides the size its headers claim.
struct Item {
  QString name;
  QByteArray bytes;
  std::optional<std::uint64_t> listed;
  std::uint64_t zeros;
};

// A pack with pack.mcmeta and one good recipe, the hostile items after them, as a zip.
QByteArray PackWith(const std::vector<Item>& hostile) {
  std::vector<RawZipItem> items = {{"pack.mcmeta", checktest::Meta(61), {}},
                                   {"data/x/recipe/good.json", GoodRecipe(), {}}};
  std::vector<std::uint64_t> zeros(2, 0);
  for (const Item& item : hostile) {
    items.push_back({item.name, item.bytes, item.listed});
    zeros.push_back(item.zeros);
  }
  return fixtures::MakeRawZip(items, false, zeros);
}

struct Loaded {
  Result<DatapackContent> content = Result<DatapackContent>::Failure(QString());
  std::vector<Finding> findings;
};

Loaded Load(const QByteArray& zip) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hostile.zip"));
  EXPECT_TRUE(fixtures::WriteFile(path, zip));
  ResourceArchive archive;
  Loaded loaded;
  loaded.content = LoadDatapack(archive, path);
  if (loaded.content) loaded.findings = CheckDatapack(*loaded.content);
  return loaded;
}

struct Shape {
  const char* name;
  std::vector<Item> items;
  QString entry;        // the entry every message names
  const char* message;  // part of the load message about it
  const char* check;    // the finding's check
};

std::vector<Shape> Shapes() {
  const QByteArray recipe = GoodRecipe();
  const QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
  return {
      {"dot-dot segments",
       {{"data/x/recipe/../../../../evil.json", recipe, {}, {}}},
       "data/x/recipe/../../../../evil.json",
       "\"..\" segment",
       "entry-name"},
      {"absolute path",
       {{"/data/x/recipe/evil.json", recipe, {}, {}}},
       "/data/x/recipe/evil.json",
       "absolute path",
       "entry-name"},
      // libarchive would list it as data/x/recipe/evil.json, a recipe it is not.
      {"backslashes",
       {{"data\\x\\recipe\\evil.json", recipe, {}, {}}},
       "data\\x\\recipe\\evil.json",
       "a backslash in the name",
       "entry-name"},
      {"backslash in the last segment",
       {{"data/x/recipe\\evil.json", recipe, {}, {}}},
       "data/x/recipe\\evil.json",
       "a backslash in the name",
       "entry-name"},
      {"dot segment",
       {{"data/x/recipe/./evil.json", recipe, {}, {}}},
       "data/x/recipe/./evil.json",
       "\".\" segment",
       "entry-name"},
      {"duplicate name",
       {{"data/x/loot_table/twice.json", "{}", {}, {}},
        {"data/x/loot_table/twice.json", "[]", {}, {}}},
       "data/x/loot_table/twice.json",
       "a second entry of this name",
       "skipped-entry"},
      {"listed size past the entry limit",
       {{"data/x/recipe/bomb.json", {}, {}, kGigabytes}},
       "data/x/recipe/bomb.json",
       "listed as 1.5 GiB unpacked",
       "skipped-entry"},
      {"data far past its listed size",
       {{"data/x/recipe/bomb.json", {}, 1000, kGigabytes}},
       "data/x/recipe/bomb.json",
       "not the size listed",
       "skipped-entry"},
      {"entries past the pack's bytes",
       // Listed, not real sizes: the budget is spent on what the entries claim.
       {{"data/x/big/a.bin", "a", std::uint64_t{200} << 20, {}},
        {"data/x/big/b.bin", "b", std::uint64_t{200} << 20, {}},
        {"data/x/big/c.bin", "c", std::uint64_t{200} << 20, {}}},
       "data/x/big/c.bin",
       "pass 512 MiB unpacked",
       "skipped-entry"},
      {"JSON nested thousands deep",
       {{"data/x/recipe/deep.json", deep, {}, {}}},
       "data/x/recipe/deep.json",
       "nested more than 512 deep",
       "not-json"},
  };
}

TEST(HostilePack, EveryShapeIsNamedAndTheRestOpens) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const Loaded loaded = Load(PackWith(shape.items));
    ASSERT_TRUE(loaded.content.ok()) << loaded.content.error().toStdString();
    // The load names the entry.
    bool named = false;
    for (const EntryDiagnostic& d : loaded.content.diagnostics) {
      if (d.entry == shape.entry && d.reason.contains(QLatin1String(shape.message))) named = true;
    }
    EXPECT_TRUE(named) << "no load message naming " << shape.entry.toStdString();
    // So does an error of the checker: the pack is not clean.
    bool found = false;
    for (const Finding& f : loaded.findings) {
      if (f.path == shape.entry && f.check == QLatin1String(shape.check) &&
          f.level == FindingLevel::Error)
        found = true;
    }
    EXPECT_TRUE(found) << "no " << shape.check << " error for " << shape.entry.toStdString();
    // The good recipe opens; nothing hostile became a recipe of the library.
    ASSERT_EQ(loaded.content->recipes.entries.size(), 1u);
    EXPECT_EQ(loaded.content->recipes.entries[0].name, QStringLiteral("x:good.json"));
  }
}

// An entry named with backslashes is kept under the name it was stored with, and a save
// writes it back so, beside a real recipe at the path its name would be with slashes.
TEST(HostilePack, ABackslashNameIsKeptAsItWasStored) {
  const QString stored = QStringLiteral("data\\x\\recipe\\good.json");
  const Loaded loaded = Load(PackWith({{stored, "not a recipe", {}, {}}}));
  ASSERT_TRUE(loaded.content.ok());
  const auto& kept = loaded.content->keptEntries;
  const auto found = std::find_if(kept.begin(), kept.end(),
                                  [&](const KeptEntry& entry) { return entry.path == stored; });
  ASSERT_NE(found, kept.end());
  EXPECT_EQ(found->bytes, QByteArray("not a recipe"));
  ASSERT_EQ(loaded.content->recipes.entries.size(), 1u);
  Result<std::vector<DatapackEntry>> saved = BuildDatapackEntries(*loaded.content, {});
  ASSERT_TRUE(saved.ok());
  int named = 0;
  for (const DatapackEntry& entry : *saved) named += entry.path == stored ? 1 : 0;
  EXPECT_EQ(named, 1);
}

TEST(HostilePack, MoreEntriesThanAPackMayHoldAreNamedOnce) {
  std::vector<Item> many;
  for (int i = 0; i < kMaxPackEntries; ++i)
    many.push_back({QStringLiteral("data/x/n/%1").arg(i), "1", {}, 0});
  const Loaded loaded = Load(PackWith(many));
  ASSERT_TRUE(loaded.content.ok());
  const QString first = QStringLiteral("data/x/n/%1").arg(kMaxPackEntries - 2);
  ASSERT_EQ(loaded.content->skippedEntries.size(), 1u);
  EXPECT_EQ(loaded.content->skippedEntries[0].path, first);
  EXPECT_TRUE(loaded.content->skippedEntries[0].reason.contains(QLatin1String("and the 1 after")));
  EXPECT_EQ(loaded.content->recipes.entries.size(), 1u);
  EXPECT_EQ(CountFindings(loaded.findings, FindingLevel::Error), 1);
}

// pack.mcmeta of a wrong type at every level: each is a finding naming pack.mcmeta, an error
// where the game surely refuses the pack.
TEST(HostilePack, PackMetaOfTheWrongTypeAnywhereIsNamed) {
  const char* metas[] = {
      "[]",
      "\"pack\"",
      R"({"pack": 5})",
      R"({"pack": []})",
      R"({"pack": {"pack_format": "61", "description": "x"}})",
      R"({"pack": {"pack_format": 61, "description": 5}})",
      R"({"pack": {"pack_format": 61, "supported_formats": "61"}})",
      R"({"pack": {"pack_format": 61}, "overlays": 5})",
      R"({"pack": {"pack_format": 61}, "overlays": {"entries": {}}})",
      R"({"pack": {"pack_format": 61}, "filter": []})",
      R"({"pack": {"pack_format": 61}, "features": {"enabled": "x"}})",
  };
  for (const char* meta : metas) {
    SCOPED_TRACE(meta);
    const Loaded loaded = Load(fixtures::MakeRawZip(
        {{"pack.mcmeta", meta, {}}, {"data/x/recipe/good.json", GoodRecipe(), {}}}));
    ASSERT_TRUE(loaded.content.ok());
    bool found = false;
    for (const Finding& f : loaded.findings) {
      if (f.path == QLatin1String("pack.mcmeta") && f.level != FindingLevel::Info) found = true;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(loaded.content->recipes.entries.size(), 1u);
  }
}

// The bombs cost no memory worth the name: in a child process whose address space may grow by
// only 64 MiB, loading and checking a pack with both kinds still succeeds.
TEST(HostilePack, ZipBombsLoadWithinAFewMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's shadow memory and quarantine decide the address space there, not the load.
  GTEST_SKIP() << "address space is measured without AddressSanitizer";
#endif
  const QByteArray zip = PackWith({{"data/x/recipe/listed.json", {}, {}, kGigabytes},
                                   {"data/x/recipe/lying.json", {}, 1000, kGigabytes}});
  ASSERT_LT(zip.size(), 4 << 20);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bomb.zip"));
  ASSERT_TRUE(fixtures::WriteFile(path, zip));
  // Warm up what a first load allocates once (tables, locale), so the limit measures the pack.
  {
    ResourceArchive archive;
    (void)LoadDatapack(archive, path);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::ifstream status("/proc/self/statm");
    long pages = 0;
    status >> pages;
    const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{now + (rlim_t{64} << 20), now + (rlim_t{64} << 20)};
    setrlimit(RLIMIT_AS, &limit);
    ResourceArchive archive;
    const Result<DatapackContent> loaded = LoadDatapack(archive, path);
    const bool ok = loaded.ok() && loaded->skippedEntries.size() == 2 &&
                    loaded->recipes.entries.size() == 1 &&
                    CountFindings(CheckDatapack(*loaded), FindingLevel::Error) == 2;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the load was killed (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
