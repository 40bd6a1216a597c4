/*
 * Builds a launcher-shaped game folder for tests. ClientJar lists the entries of a small client
 * jar as in-memory zip items. Install writes that jar beside its version file under
 * versions/<id>/, and AddLanguages stores two language files under hash-named paths and writes an
 * asset index that names them. Every file goes through the local Put helper, which makes parent
 * folders first. Install and AddLanguages check each write with gtest assertions, so they must run
 * inside a test; a failed assertion returns from the helper at once and leaves the folder partly
 * written.
 */
#include "support/launcher_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace launcher {

namespace {

// Joins `relative` onto `root` with '/', creates every missing folder above the result, then
// writes the file. Because of the &&, nothing is written when the folders cannot be made.
// `relative` may hold subfolders: "assets/objects/3f/3f…" makes objects/3f/ first.
bool Put(const QString& root, const QString& relative, const QByteArray& bytes) {
  const QString path = root + QLatin1Char('/') + relative;
  return QDir().mkpath(QFileInfo(path).path()) && fixtures::WriteFile(path, bytes);
}

}  // namespace

// A 26.1 client: recipes of every kind in recipe/, item tags in tags/item/ (one nested, one in a
// subfolder, one naming a tag the jar has only among its block tags).
std::vector<fixtures::ZipItem> ClientJar(const QString& release, bool plural) {
  // `plural` changes only the folder names. The same files are listed in both layouts, so tests of
  // either layout read identical recipes and tags.
  const QString recipes = plural ? "data/minecraft/recipes/" : "data/minecraft/recipe/";
  const QString tags = plural ? "data/minecraft/tags/items/" : "data/minecraft/tags/item/";
  // Block tags get their own folder. Item tag sand_like.json names #minecraft:sand_blocks, which
  // exists only here, and unused_block_tag.json is named by nothing.
  const QString blockTags = plural ? "data/minecraft/tags/blocks/" : "data/minecraft/tags/block/";
  // version.json carries `release` as its id. The recipes cover shaped, shapeless, four cooking
  // kinds, stonecutting, smithing transform and trim, transmute and one special kind. stick.json
  // uses #minecraft:planks, which expands to oak_planks plus the nested #minecraft:soft_planks,
  // whose one entry (birch_planks) is marked not required.
  std::vector<fixtures::ZipItem> items = {
      {"version.json", R"({"id": ")" + release.toUtf8() + R"(", "stable": true})"},
      {recipes + "stick.json",
       R"({"type": "minecraft:crafting_shaped", "key": {"#": "#minecraft:planks"},
           "pattern": ["#", "#"], "result": {"id": "minecraft:stick", "count": 4}})"},
      {recipes + "torch.json",
       R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:coal",
           "minecraft:stick"], "result": {"id": "minecraft:torch", "count": 4}})"},
      {recipes + "glass.json",
       R"({"type": "minecraft:smelting", "ingredient": "minecraft:sand",
           "result": {"id": "minecraft:glass"}, "experience": 0.1, "cookingtime": 200})"},
      {recipes + "glass_from_blasting.json",
       R"({"type": "minecraft:blasting", "ingredient": "minecraft:sand",
           "result": {"id": "minecraft:glass"}, "experience": 0.1, "cookingtime": 100})"},
      {recipes + "cooked_beef_from_smoking.json",
       R"({"type": "minecraft:smoking", "ingredient": "minecraft:beef",
           "result": {"id": "minecraft:cooked_beef"}, "experience": 0.35, "cookingtime": 100})"},
      {recipes + "cooked_beef_from_campfire_cooking.json",
       R"({"type": "minecraft:campfire_cooking", "ingredient": "minecraft:beef",
           "result": {"id": "minecraft:cooked_beef"}, "experience": 0.35, "cookingtime": 600})"},
      {recipes + "stick_from_stonecutting.json",
       R"({"type": "minecraft:stonecutting", "ingredient": "#minecraft:planks",
           "result": {"id": "minecraft:stick", "count": 2}})"},
      {recipes + "torch_smithing.json",
       R"({"type": "minecraft:smithing_transform", "template": "minecraft:coal",
           "base": "minecraft:stick", "addition": "#minecraft:coals",
           "result": {"id": "minecraft:torch", "count": 1}})"},
      {recipes + "sand_trim.json",
       R"({"type": "minecraft:smithing_trim", "template": "minecraft:coal",
           "base": "minecraft:sand", "addition": "minecraft:coal", "pattern": "minecraft:bolt"})"},
      {recipes + "sand_transmute.json",
       R"({"type": "minecraft:crafting_transmute", "input": "minecraft:sand",
           "material": "minecraft:coal", "result": {"id": "minecraft:glass"}})"},
      {recipes + "armor_dye.json",
       R"({"type": "minecraft:crafting_special_armordye", "category": "misc"})"},
      {tags + "planks.json", R"({"values": ["minecraft:oak_planks", "#minecraft:soft_planks"]})"},
      {tags + "soft_planks.json",
       R"({"values": [{"id": "minecraft:birch_planks", "required": false}]})"},
      {tags + "coals.json", R"({"values": ["minecraft:coal"]})"},
      {tags + "enchantable/fire_aspect.json", R"({"values": ["minecraft:stick"]})"},
      {tags + "sand_like.json", R"({"values": ["#minecraft:sand_blocks"]})"},
      {blockTags + "sand_blocks.json", R"({"values": ["minecraft:sand"]})"},
      {blockTags + "unused_block_tag.json", R"({"values": ["minecraft:glass"]})"},
      {"assets/minecraft/lang/en_us.json",
       R"({"language.name": "English", "language.region": "United States",
           "item.minecraft.stick": "Stick", "block.minecraft.oak_planks": "Oak Planks",
           "block.minecraft.birch_planks": "Birch Planks", "block.minecraft.glass": "Glass",
           "block.minecraft.sand": "Sand", "item.minecraft.coal": "Coal",
           "block.minecraft.torch": "Torch", "item.minecraft.beef": "Raw Beef",
           "item.minecraft.cooked_beef": "Steak"})"},
  };
  // One texture for each of the nine items translated in en_us.json, all 2 x 2 solid grey PNGs.
  // "item/stick" becomes assets/minecraft/textures/item/stick.png. MakeSolidPng is deterministic,
  // so two jars built from the same arguments are byte-identical.
  for (const char* name :
       {"item/stick", "block/oak_planks", "block/birch_planks", "block/glass", "block/sand",
        "item/coal", "block/torch", "item/beef", "item/cooked_beef"}) {
    items.push_back({QStringLiteral("assets/minecraft/textures/") + name + ".png",
                     fixtures::MakeSolidPng(2, 2, 9, 9, 9)});
  }
  return items;
}

// versions/<id>/<id>.jar and <id>.json as the launcher keeps them.
void Install(const QString& game, const QString& id, const QString& type, const QString& time,
             const QString& assetIndex, bool plural) {
  // The folder and both files take the name `id`: "26.1" gives versions/26.1/26.1.json and
  // versions/26.1/26.1.jar.
  const QString folder = game + "/versions/" + id;
  // The version file is pieced together without escaping, so `id`, `type`, `time` and `assetIndex`
  // must not hold quotes or backslashes.
  ASSERT_TRUE(Put(folder, id + ".json",
                  (R"({"id": ")" + id + R"(", "type": ")" + type + R"(", "releaseTime": ")" + time +
                   R"(", "assetIndex": {"id": ")" + assetIndex + R"(", "url": "x"}})")
                      .toUtf8()));
  // The jar gets `id` as its release, so the version.json inside it names the same id as its
  // folder.
  ASSERT_TRUE(fixtures::WriteZipFile(folder + "/" + id + ".jar", ClientJar(id, plural)));
}

// assets/indexes/<index>.json naming German and French by hash, stored under objects/.
void AddLanguages(const QString& game, const QString& index) {
  // Collects the inside of the index's "objects" map, one member per language.
  QByteArray objects;
  // A std::map walks its keys in order, so de_de always comes before fr_fr and the index bytes are
  // the same on every run.
  for (const auto& [code, strings] : std::map<QString, QByteArray>{
           {"de_de", R"({"language.name": "Deutsch", "language.region": "Deutschland",
                         "item.minecraft.stick": "Stock", "block.minecraft.glass": "Glas"})"},
           {"fr_fr", R"({"language.name": "Français", "language.region": "France",
                         "item.minecraft.stick": "Bâton"})"}}) {
    // Each object is named by the hex SHA-1 of its content and stored in a folder named by the
    // first two hex digits; a hash starting "3f" lands at assets/objects/3f/<hash>.
    const QByteArray hash = QCryptographicHash::hash(strings, QCryptographicHash::Sha1).toHex();
    ASSERT_TRUE(Put(game, "assets/objects/" + hash.left(2) + "/" + hash, strings));
    // The separator goes only between members, so one language gives valid JSON.
    if (!objects.isEmpty()) objects += ", ";
    objects += "\"minecraft/lang/" + code.toUtf8() + ".json\": {\"hash\": \"" + hash + "\"}";
  }
  // The index is named `index`; pass the same string given to Install as `assetIndex` so the
  // version file points at this index.
  ASSERT_TRUE(Put(game, "assets/indexes/" + index + ".json", "{\"objects\": {" + objects + "}}"));
}

}  // namespace launcher
