// InstallEditor: plugs the item browser, the slot drawing, the slot interactions and the
// editor state into the program. Called on a fresh AppState before StartUp, which then runs
// the handlers at their moments of start-up; the three slot canvases get their paint and mouse
// hooks as soon as they exist (at once when the window is already built, otherwise when
// start-up empties the editor).
#pragma once

struct AppState;

void InstallEditor(AppState& state);
// Binds the paint and mouse hooks of the three slot canvases and measures L; does nothing
// before the window is built. Running it again binds the same hooks again.
void BindEditorCanvases(AppState& state);
