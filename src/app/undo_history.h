// Undo and redo of everything the user does: every change of the recipe under edit (a slot
// filled or cleared, the kind, a field) and of the library (new, overwrite, delete, load,
// import) is one step on the document's undo stack, named after what it undoes. Typing in one
// field is one step. The Edit menu's Undo and Redo run them.
#pragma once

#include <QString>

struct AppState;

// Connects the editor's change reports to the undo stack. Called once by InstallEditor.
void InstallUndoHistory(AppState& state);
// The draft was replaced by a command (a recipe opened, shown or imported): one undo step
// named `what`.
void RecordDraftChange(AppState& state, const QString& what);
// Forgets every step: the state as it is now is where undo stops (start-up).
void ForgetHistory(AppState& state);
