// Unlock advancements: the program's own advancement beside a recipe, which gives the player
// the recipe as soon as they hold the trigger item. Written in the row's item-predicate form;
// read in all three forms. An advancement of any other shape is not the program's and stays in
// a pack untouched.
#pragma once

#include "format/version_table.h"
#include "json/json_value.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The parent of the unlock advancements ("<ns>:recipes/root"); it can never be earned itself.
QByteArray RootAdvancementText();

// The unlock advancement of the recipe `recipeId` ("mypack:wand") for the trigger item
// ("minecraft:stone" or "#minecraft:logs"), with parent "<parentNamespace>:recipes/root".
QByteArray ComposeUnlockAdvancement(const FormatRow& row, const QString& parentNamespace,
                                    const QString& recipeId, const QString& triggerItem);

struct UnlockAdvancement {
  QString recipeId;     // the one recipe of rewards.recipes
  QString triggerItem;  // "minecraft:stone" / "#minecraft:logs"
};
// The advancement read as the program's own unlock advancement; nullopt when it has any other
// shape (more criteria, more conditions, a predicate with more than the item). `evidence`
// learns which predicate form it used.
std::optional<UnlockAdvancement> ReadUnlockAdvancement(const JsonValue& document,
                                                       FormEvidence* evidence = nullptr);
// True for the root advancement as RootAdvancementText() writes it (in any text form).
bool IsRootAdvancement(const JsonValue& document);
