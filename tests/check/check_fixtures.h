// Fixtures of the checker tests: small packs written as zips and loaded as the window loads
// them, recipe files of the 1.21.4 forms, and a catalogue with a handful of items, one tag and
// two recipes of the game.
#pragma once

#include "check/datapack_check.h"
#include "library/datapack_content.h"
#include "support/fixtures.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace checktest {

// {"pack": {"pack_format": n, "description": "test"}}
QByteArray Meta(int packFormat);
// Recipe files in the forms of 1.21.2 on (string ingredients, "id" results).
QByteArray Shaped(const QStringList& pattern, const std::vector<std::pair<QString, QString>>& key,
                  const QString& result);
QByteArray Shapeless(const QStringList& ingredients, const QString& result);
QByteArray Cooking(const QString& kind, const QString& ingredient, const QString& result);

// The entries written as a zip and loaded with LoadDatapack.
DatapackContent LoadPack(const std::vector<fixtures::ZipItem>& entries);

// stone, stick, oak and birch planks, cobblestone, iron ore and ingot, diamond, furnace (all
// from 1.13) and mace (from 1.21); the tag #minecraft:planks; the game's recipes furnace
// (shaped, a ring of cobblestone) and iron_ingot (smelting iron ore).
struct Game {
  GameReference reference;
  CheckOptions options(const QString& target = QString()) const {
    return {&reference.catalogue, &reference.recipes, target};
  }
};
std::unique_ptr<Game> MakeGame();

// "error duplicate p:a.json" for every finding at `level` or more serious; the recipe, or else
// the path, names what it is about.
QStringList Summary(const std::vector<Finding>& findings,
                    FindingLevel level = FindingLevel::Warning);

}  // namespace checktest

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
