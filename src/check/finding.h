// Finding: one thing the datapack checker noticed, for a window's list and a command-line
// report alike: how serious it is, which recipe of the library (or which file of the pack) it
// is about, a stable name of the check that found it, and a sentence a player understands.
#pragma once

#include <QString>
#include <QStringList>

enum class FindingLevel {
  Error,    // the game refuses or ignores something, or one recipe hides another
  Warning,  // probably a mistake, but the game may still do what was meant
  Info,     // worth knowing; nothing is wrong
};

struct Finding {
  FindingLevel level = FindingLevel::Error;
  QString check;    // which check: "duplicate", "unknown-item", … (stable, for scripts and tests)
  QString recipe;   // the library entry's name ("mypack:wand.json", "wand.json"); "" otherwise
  QString path;     // the entry of the pack it is about ("data/mypack/recipe/wand.json"), or ""
  QString message;  // for the player
  // A finding about several recipes (recipes the game cannot tell apart): every one of them,
  // `recipe` first, the game's own recipes by their ids ("minecraft:furnace"); else empty.
  QStringList recipes;
  bool operator==(const Finding&) const = default;
};

// "error", "warning", "info".
QString FindingLevelName(FindingLevel level);
// The recipe as the game names it, for people: "mypack:wand" (the entry name without ".json").
QString FindingRecipeId(const Finding& finding);
