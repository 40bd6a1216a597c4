// The window's view of the datapack document: the recipe list with its headings, the
// namespace and title fields. The fields write into the document; every change of the
// document redraws what shows it.
#pragma once

class Datapack;
class QComboBox;
class QLineEdit;
class QMainWindow;
struct AppState;

// Connects the document's change signals to the views and the title field to the document.
// Running it again, once the window exists, binds the same again, never twice.
void BindDatapackView(AppState& state);

// The open datapack's own item tags join the catalogue (and the item browser) while it is open.
void JoinPackTags(AppState& state);
// The "Game version" chooser shows the document's target.
void ShowGameVersion(QComboBox* combo, const Datapack& datapack);
// The user picked a game version: the document targets it, and the status bar says the pack
// is converted on the next save.
void OnGameVersionChosen(AppState& state);
// The window title: the datapack's file name, the program's name, and "*" in front while
// there are unsaved changes.
void ShowWindowTitle(QMainWindow* window, const Datapack& datapack);
// The recipe list: "-- minecraft --" over the recipes named "namespace:name", then
// "-- own namespace --" over those without a ":"; only the names holding the text of the
// filter field above it (any case). Every row is made again: a change of the whole document.
void RefreshRecipeList(AppState& state);
// The filter's text changed: the rows already made, picked again.
void FilterRecipeList(AppState& state);
// Drops every character of the namespace field that is not "a".."z", "0".."9" or "_", then
// hands the text to the document.
void OnNamespaceChanged(QLineEdit* field, Datapack& datapack);
