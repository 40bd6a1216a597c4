// The checker on the datapacks other people made (../shared/real-packs, read where they are):
// what it finds there is what is really wrong with them, nothing more.
#include "check/datapack_check.h"

#include "check_fixtures.h"
#include "library/datapack_load.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString Pack(const char* name) {
  return QDir(QStringLiteral(TESSALINE_REAL_PACKS))
      .absoluteFilePath(QStringLiteral("datapacks/") + QLatin1String(name));
}

struct RealCase {
  const char* zip;
  QStringList expected;  // errors and warnings, without a catalogue
};

TEST(CheckRealPacks, FindExactlyTheRealMistakes) {
  const RealCase cases[] = {
      // Its minecraft:*_boat files have the result air: they switch the game's boats off.
      {"beboats_1.20.zip", {}},
      {"recipe_plus_plus.zip",
       {// Smithing recipes kept for games before 1.20, which a 1.20.1 game skips.
        "error kind-missing rpp:inspiration/anvil_repair/chipped_anvil_repair_in_1.19.3-.json",
        "error kind-missing rpp:inspiration/anvil_repair/damaged_anvil_repair_in_1.19.3-.json",
        "error kind-missing rpp:inspiration/petrified_oak_slab_in_1.19.3-.json",
        // The recipes are at condensation/conversion/break_down/string_from_cobweb and at
        // …/stripped_cherrylog_from_cutting_cherry_log: these advancements unlock nothing.
        "error advancement-recipe data/rpp/advancements/condensation/conversion/"
        "string_from_cobweb.json",
        "error advancement-recipe data/rpp/advancements/cutting/woodcutting/log/cherry/"
        "stripping/stripped_cherry_log_from_cutting_cherry_log.json"}},
      // Two blasting recipes with the same input and result under two names.
      {"survival_reimagined.zip",
       {"warning duplicate minecraft:iron_ingot_from_blasting_raw_iron.json"}},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.zip);
    if (!QFileInfo(Pack(c.zip)).isFile()) GTEST_SKIP() << "no real packs beside the project";
    ResourceArchive archive;
    const Result<DatapackContent> loaded = LoadDatapack(archive, Pack(c.zip));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(checktest::Summary(CheckDatapack(*loaded)), c.expected);
  }
}

}  // namespace
