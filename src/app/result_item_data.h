// The result's item data from the window: a double click on the result slot opens the form
// (through Dialogs), and what it gives back becomes the draft's, one undo step.
#pragma once

#include <QStringList>

struct AppState;

// Makes the result slot's double click open the form. Called once by InstallEditor.
void InstallResultItemData(AppState& state);
// Opens the form for the draft's result; nothing for a kind without a result.
void EditResultItemData(AppState& state);
// The enchantments the form offers: the game's, by id.
QStringList OfferedEnchantments();
