// Editor wiring: plugs the slot drawing, the slot interactions and the draft into the
// editor's controls. Nothing here runs before the window has built the controls.
#pragma once

struct Editor;

// Binds the paint and mouse hooks of the three slot canvases, hands the count's stepping to
// its arrow handlers, connects every field to the draft and measures L. Running it again
// binds the same hooks again, never twice.
void BindEditorControls(const Editor& e);
