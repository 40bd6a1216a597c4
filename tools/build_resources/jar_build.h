// Building the archive from a Minecraft client jar the user owns: recipes from
// data/minecraft/recipes/ (recipe/ from 1.21), item tags from data/minecraft/tags/items/
// (tags/item/ from 1.21) with the block tags an item tag names where no item tag of that name
// exists, English names from assets/minecraft/lang/en_us.json and icons from
// assets/minecraft/textures/item|block/. The launcher's assets folder, with the name of an
// asset index, adds every other language the index lists.
//
// Recipes of the kinds the editor edits are rewritten in the program's own recipe format,
// because the game's files spell the kinds with a namespace ("minecraft:crafting_shaped") and
// newer versions write results and ingredients differently; recipes of the other kinds are kept
// in the game's words with the kind's namespace dropped, so every recipe id of the game is
// known. The jar holds no food or durability data, so categories lean on names: an item is food
// when a smoker cooks it or makes it. Every part comes from the jar's own release, which its
// version.json names (from 1.14 on); the jar does not tell when its items arrived, nor how many
// of each one stack holds, so no item records either.
#pragma once

#include "build_resources/resource_set.h"
#include "json/json_value.h"

#include <QString>

#include <optional>

struct JarSources {
  QString jar;
  QString assetsDir;   // launcher "assets" folder (holds indexes/ and objects/), or ""
  QString assetIndex;  // asset index id, such as "8" or "1.20", or ""
  QString version;     // the jar's release where it has no version.json to say it, or ""
};

std::optional<ResourceSet> BuildFromJar(const JarSources& sources, const Progress& progress,
                                        QString* error);

// The game's recipe JSON of any version from 1.13 on, brought into the shape the program's
// reader expects: kind without namespace, result under "item", ingredients as objects.
JsonValue NormaliseGameRecipe(const JsonValue& recipe);
