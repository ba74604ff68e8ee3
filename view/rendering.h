#pragma once

// Where the machine has no graphics processor, the only GL is a software rasteriser, which draws
// slower and with more memory than plain software drawing. Such a machine draws the window with
// cairo and the page without the engine's GL compositing; a machine with one keeps the defaults.
bool machineHasGpu();

// Before GTK and the engine start: on a machine without a GPU, picks cairo drawing for the window,
// the engine's shared-memory renderer for the page, and leaves GL unloaded, unless the user chose
// otherwise.
void chooseRenderers();
