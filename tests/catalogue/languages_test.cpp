/*
 * Checks LoadLanguages and ApplyLanguage. LoadLanguages reads the "id" object of "language.json"
 * into catalogue.languages, after a built-in pseudo language that stands for the raw ids.
 * ApplyLanguage renames items from the "items" object: it tries the full code, then the code's
 * base, then the short id.
 */
#include "catalogue/archive_fixture.h"
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

namespace {

// The file mixes good entries with a non-object language, number and bare-string item names, a tag
// id, and an id that no item has.
const QByteArray kLanguageJson = R"({
  "id": {
    "en_us": {"name": "English", "region": "United States"},
    "de_de": {"name": "Deutsch", "region": "Deutschland"},
    "de_at": {"name": "Deutsch", "region": "Österreich"},
    "en":    {"name": "English"},
    "Zz_zz": {"name": "Upper"},
    "odd":   5
  },
  "items": {
    "minecraft:stone": {"en_us": "  Stone  ", "en": "Rock", "de": "Stein"},
    "minecraft:dirt":  {"en": "Dirt", "de_at": 12},
    "minecraft:glass": {"de_de": 5, "de": "Glas"},
    "minecraft:sand":  "Sand",
    "minecraft:ghost": {"en_us": "Ghost"},
    "#minecraft:planks": {"en_us": "Planks"}
  }
})";

TEST(LoadLanguages, PseudoLanguageFirstThenAscendingByCode) {
  OpenArchive resources{{"language.json", kLanguageJson}};
  Catalogue catalogue;
  // A selection is set beforehand so the test can show that loading resets it.
  catalogue.currentLanguage = 3;
  LoadLanguages(catalogue, resources.archive, resources.json);
  QStringList order;
  for (const Language& language : catalogue.languages) {
    order << language.code + "|" + language.base + "|" + language.name + "|" + language.region;
  }
  // Uppercase sorts before lowercase, so "Zz_zz" comes before "de_at". The base is the text before
  // '_', or the whole code. "odd" is listed even though its value is a number, with an empty name.
  EXPECT_EQ(order, QStringList({
                       "mine_mine|mine|Minecraft IDs|",
                       "Zz_zz|Zz|Upper|",
                       "de_at|de|Deutsch|Österreich",
                       "de_de|de|Deutsch|Deutschland",
                       "en|en|English|",
                       "en_us|en|English|United States",
                       "odd|odd||",
                   }));
  EXPECT_EQ(catalogue.currentLanguage, -1);
}

TEST(LoadLanguages, MissingOrBrokenFileLeavesOnlyThePseudoLanguage) {
  // A missing entry, truncated JSON, an array for "id" and a wrong-case entry name each leave only
  // the pseudo language.
  const std::vector<fixtures::ZipItem> archives[] = {
      {{"other.json", "{}"}},
      {{"language.json", "{\"id\": "}},
      {{"language.json", "{\"id\": [1]}"}},
      {{"Language.json", kLanguageJson}},
  };
  for (const auto& entries : archives) {
    OpenArchive resources(entries);
    Catalogue catalogue;
    LoadLanguages(catalogue, resources.archive, resources.json);
    ASSERT_EQ(catalogue.languages.size(), 1u);
    EXPECT_EQ(catalogue.languages[0].code, "mine_mine");
  }
}

TEST(ApplyLanguage, FullCodeThenBaseThenShortIdWithSpacesTrimmed) {
  OpenArchive resources{{"language.json", kLanguageJson}};
  Catalogue catalogue;
  for (const char* id : {"minecraft:stone", "minecraft:dirt", "minecraft:glass", "minecraft:sand",
                         "minecraft:log"}) {
    catalogue.AddItem(id);
  }
  catalogue.AddTag("#minecraft:planks");
  catalogue.FindItem("minecraft:log")->name = "kept";

  auto names = [&] {
    QStringList list;
    for (const auto& item : catalogue.items) list << item->name;
    return list.join(',');
  };
  // For en_us, stone's padded "Stone" is trimmed, and dirt falls back to its base "en". glass has
  // no name in either, so it gets its short id; sand's value is not an object, so it does too. For
  // de_de, glass's 5 is not text, so the base "de" gives "Glas". log is absent from "items" and
  // keeps "kept" in every language.
  const std::pair<QString, QString> steps[] = {
      {"en_us", "Stone,Dirt,glass,sand,kept"},     {"en_gb", "Rock,Dirt,glass,sand,kept"},
      {"de_de", "Stein,dirt,Glas,sand,kept"},      {"de_at", "Stein,dirt,Glas,sand,kept"},
      {"mine_mine", "stone,dirt,glass,sand,kept"},
  };
  for (const auto& [code, expected] : steps) {
    ApplyLanguage(catalogue, resources.archive, resources.json, code);
    EXPECT_EQ(names(), expected) << code.toStdString();
  }
  // Tags are not renamed even though the file names one, and "ghost" adds no item.
  EXPECT_EQ(catalogue.FindItem("#minecraft:planks")->name, "#planks");
  EXPECT_EQ(catalogue.items.size(), 5u);
}

TEST(ApplyLanguage, WithoutLanguageFileNamesStay) {
  OpenArchive resources{{"other.json", "{}"}};
  Catalogue catalogue;
  catalogue.AddItem("minecraft:stone")->name = "Stein";
  // With no "language.json", existing names are left as they are.
  ApplyLanguage(catalogue, resources.archive, resources.json, "en_us");
  EXPECT_EQ(catalogue.items[0]->name, "Stein");
}

}  // namespace
