// InstallEditor: plugs the item browser, the slot drawing, the slot interactions and the
// editor state into the program. Called on a fresh AppState before StartUp, which then runs
// the handlers at their moments of start-up; the slot canvases and the count field are bound
// as soon as they exist (at once when the window is already built, otherwise when
// start-up empties the editor).
#pragma once

struct AppState;

void InstallEditor(AppState& state);
// Binds the paint and mouse hooks of the three slot canvases, hands the count's stepping to
// its arrow handlers and measures L; does nothing before the window is built. Running it
// again binds the same hooks again.
void BindEditorControls(AppState& state);
