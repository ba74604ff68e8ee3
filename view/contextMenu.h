#pragma once

typedef struct _WebKitContextMenu WebKitContextMenu;
typedef struct _GAction GAction;

// Keeps the engine's own context menu, without the entries that cannot work in a single window
// that keeps nothing (new windows, downloads, the inspector); its reload entry runs refresh.
void adaptContextMenu(WebKitContextMenu* menu, GAction* refresh);
