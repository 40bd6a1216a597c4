/*
 * Checks LoadItemRegistry, which reads "minecraft-ids.json" from the archive into a Catalogue.
 * Each id whose value is an object becomes one Item. The item gets a short name, a place in the
 * category lists, a checked stack size and a PNG icon decoded from Base64. Every test writes its
 * JSON into a temporary zip through OpenArchive and loads a fresh catalogue from it.
 */
#include "catalogue/archive_fixture.h"
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Members such as "size" go before "base64", so a non-empty sizeMember must end with ", ".
QByteArray Icon(const QByteArray& png, const QByteArray& sizeMember) {
  return "{" + sizeMember + "\"base64\": \"" + png.toBase64() + "\"}";
}

// The temporary archive is destroyed on return, after loading has finished.
Catalogue LoadRegistry(const QByteArray& idsJson) {
  OpenArchive resources{{"minecraft-ids.json", idsJson}};
  Catalogue catalogue;
  LoadItemRegistry(catalogue, resources.archive, resources.json);
  return catalogue;
}

TEST(LoadItemRegistry, IdsNamesAndCategories) {
  const Catalogue catalogue = LoadRegistry(R"({
    "minecraft:oak_planks": {"category": "building"},
    "minecraft:stone": {},
    "nocolon": {"category": "all"},
    "minecraft:number": 5,
    "minecraft:list": [],
    "minecraft:odd_category": {"category": 7}
  })");
  // Entries whose value is a number or an array are skipped, which leaves 4 of the 6. A non-string
  // "category" still keeps its item.
  ASSERT_EQ(catalogue.items.size(), 4u);
  Item* planks = catalogue.FindItem("minecraft:oak_planks");
  Item* stone = catalogue.FindItem("minecraft:stone");
  Item* nocolon = catalogue.FindItem("nocolon");
  Item* odd = catalogue.FindItem("minecraft:odd_category");
  ASSERT_TRUE(planks && stone && nocolon && odd);
  EXPECT_EQ(catalogue.FindItem("minecraft:number"), nullptr);
  // The name is the text after the first colon, so an id with no colon gets an empty name.
  EXPECT_EQ(planks->name, "oak_planks");
  EXPECT_EQ(nocolon->name, "");
  // A freshly loaded item is not a tag, craftable or an ingredient, and without an "icon" member
  // its image is null.
  EXPECT_FALSE(planks->isTag || planks->craftable || planks->usedAsIngredient);
  EXPECT_TRUE(planks->icon.isNull());

  const auto& categories = catalogue.categories;
  // The three categories are "building", "collected" and "all".
  EXPECT_EQ(categories.size(), 3u);
  EXPECT_EQ(categories.at("building"), std::vector<Item*>{planks});
  // Without a string "category" an item is "collected"; lists follow registry order.
  std::vector<Item*> collected;
  // Category lists hold pointers into catalogue.items, so the expected lists are built from those
  // same pointers.
  for (const auto& item : catalogue.items) {
    if (item.get() == stone || item.get() == odd) collected.push_back(item.get());
  }
  EXPECT_EQ(categories.at("collected"), collected);
  // "all" holds its own member first, then every item in registry order.
  std::vector<Item*> all{nocolon};
  // nocolon appears twice in "all", once for its own category and once in the full list.
  for (const auto& item : catalogue.items) all.push_back(item.get());
  EXPECT_EQ(categories.at("all"), all);
}

// An archive of an older build records no stack sizes: they are unknown (0), as is a size no
// item of the game can have.
TEST(LoadItemRegistry, StackSizesWhereRecordedAndPlausible) {
  // Only 1 to 99 is kept. 4294967312 is 2^32 + 16, so a conversion that kept only the low 32 bits
  // would give 16 instead of 0.
  const Catalogue catalogue = LoadRegistry(R"({
    "minecraft:ender_pearl": {"stackSize": 16}, "minecraft:diamond_sword": {"stackSize": 1},
    "minecraft:stone": {"stackSize": 99}, "minecraft:old": {}, "minecraft:zero": {"stackSize": 0},
    "minecraft:big": {"stackSize": 100}, "minecraft:text": {"stackSize": "16"},
    "minecraft:half": {"stackSize": 1.5}, "minecraft:huge": {"stackSize": 4294967312}
  })");
  const std::map<QString, int> expected = {
      {"minecraft:ender_pearl", 16}, {"minecraft:diamond_sword", 1}, {"minecraft:stone", 99},
      {"minecraft:old", 0},          {"minecraft:zero", 0},          {"minecraft:big", 0},
      {"minecraft:text", 0},         {"minecraft:half", 0},          {"minecraft:huge", 0}};
  for (const auto& [id, size] : expected) {
    const Item* item = catalogue.FindItem(id);
    ASSERT_NE(item, nullptr) << id.toStdString();
    EXPECT_EQ(item->maxStackSize, size) << id.toStdString();
  }
}

TEST(LoadItemRegistry, MissingEntryOrNonObjectRootLeavesAnEmptyAll) {
  // A root array, unparsable text and empty data all give no items. "all" still exists, empty, as
  // the only category.
  for (const QByteArray& json : {QByteArray("[1, 2]"), QByteArray("{broken"), QByteArray()}) {
    const Catalogue catalogue = LoadRegistry(json);
    EXPECT_TRUE(catalogue.items.empty());
    ASSERT_EQ(catalogue.categories.size(), 1u);
    EXPECT_TRUE(catalogue.categories.at("all").empty());
  }
  // An archive with no "minecraft-ids.json" entry behaves the same.
  OpenArchive resources{{"other.json", "{}"}};
  Catalogue catalogue;
  LoadItemRegistry(catalogue, resources.archive, resources.json);
  EXPECT_TRUE(catalogue.items.empty());
  EXPECT_TRUE(catalogue.categories.at("all").empty());
}

TEST(LoadItemRegistry, IconsAreDecodedWithTheirSizeAndAlpha) {
  QByteArray rgba;
  // The 2x3 pixels alternate between opaque and fully transparent. The transparent literal needs
  // its explicit length of 4 because as a C string its final zero byte would be lost.
  for (int i = 0; i < 6; ++i)
    rgba.append(i % 2 ? QByteArray("\x10\x20\x30\x00", 4) : "\x10\x20\x30\xFF");
  const QByteArray png = fixtures::MakePng(2, 3, rgba);
  const Catalogue catalogue =
      LoadRegistry("{\"minecraft:glass\": {\"icon\": " +
                   Icon(png, "\"size\": " + QByteArray::number(png.size()) + ", ") + "}}");
  const Item* glass = catalogue.FindItem("minecraft:glass");
  ASSERT_NE(glass, nullptr);
  ASSERT_FALSE(glass->icon.isNull());
  EXPECT_EQ(glass->icon.size(), QSize(2, 3));
  EXPECT_EQ(glass->icon.format(), QImage::Format_ARGB32_Premultiplied);
  // The pixels go in row-major order, so (0,0) is pixel 0, which is opaque, and (1,0) is pixel 1,
  // which is transparent.
  EXPECT_EQ(glass->icon.pixel(0, 0), qRgba(0x10, 0x20, 0x30, 0xFF));
  EXPECT_EQ(qAlpha(glass->icon.pixel(1, 0)), 0);
}

// The stored "size" may be missing, zero or wrong: the icon is sized from its Base64 text.
TEST(LoadItemRegistry, IconSizeMemberDoesNotDecideTheBlock) {
  const QByteArray png = fixtures::MakeSolidPng(4, 4, 9, 8, 7);
  // The "size" member matches the PNG, is missing, zero, too small, huge, negative or text.
  const std::pair<const char*, QByteArray> cases[] = {
      {"minecraft:exact", "\"size\": " + QByteArray::number(png.size()) + ", "},
      {"minecraft:absent", ""},
      {"minecraft:zero", "\"size\": 0, "},
      {"minecraft:smaller", "\"size\": 10, "},
      {"minecraft:larger", "\"size\": 2147483647, "},
      {"minecraft:negative", "\"size\": -5, "},
      {"minecraft:text", "\"size\": \"big\", "},
  };
  QByteArray json = "{";
  for (const auto& [id, size] : cases) {
    // json.size() > 1 only once an entry has followed the "{", so commas fall between entries.
    if (json.size() > 1) json += ",";
    json += "\"" + QByteArray(id) + "\": {\"icon\": " + Icon(png, size) + "}";
  }
  const Catalogue catalogue = LoadRegistry(json + "}");
  for (const auto& [id, size] : cases) {
    const Item* item = catalogue.FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    // Every case decodes to 4x4, whatever its "size" says.
    EXPECT_EQ(item->icon.size(), QSize(4, 4)) << id;
  }
}

TEST(LoadItemRegistry, UnusableIconsLeaveTheItemWithoutIcon) {
  const QByteArray png = fixtures::MakeSolidPng(4, 4, 9, 8, 7);
  // The five icons are half a PNG, bytes that are not an image, a '*' in the Base64, no "base64"
  // member, and an icon given as a bare string instead of an object.
  const Catalogue catalogue =
      LoadRegistry("{\"minecraft:truncated\": {\"icon\": " + Icon(png.left(png.size() / 2), "") +
                   "},"
                   " \"minecraft:not_png\": {\"icon\": " +
                   Icon("plain text, not an image", "") +
                   "},"
                   " \"minecraft:bad_base64\": {\"icon\": {\"base64\": \"iVBO*w0K\"}},"
                   " \"minecraft:no_base64\": {\"icon\": {\"size\": 40}},"
                   " \"minecraft:icon_text\": {\"icon\": \"" +
                   png.toBase64() + "\"}}");
  // A bad icon costs the item only its image, not its place in the registry or in "all".
  EXPECT_EQ(catalogue.items.size(), 5u);
  EXPECT_EQ(catalogue.categories.at("all").size(), 5u);
  for (const auto& item : catalogue.items) {
    EXPECT_TRUE(item->icon.isNull()) << item->id.toStdString();
  }
}

TEST(LoadItemRegistry, EachItemIsHeldOnceWhateverItsCategories) {
  // stone names "all" as its category, so it sits in "all" twice, but only one Item object is
  // made.
  const Catalogue catalogue =
      LoadRegistry(R"({"minecraft:stone": {"category": "all"}, "minecraft:dirt": {}})");
  Item* stone = catalogue.FindItem("minecraft:stone");
  EXPECT_EQ(catalogue.FindItem("minecraft:stone"), stone);
  const auto& all = catalogue.categories.at("all");
  EXPECT_EQ(std::count(all.begin(), all.end(), stone), 2);
  EXPECT_EQ(catalogue.items.size(), 2u);
}

}  // namespace
