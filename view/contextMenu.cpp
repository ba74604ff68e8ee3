/*
 * Edits the engine's context menu in place, in a single pass that drops some stock entries and
 * swaps one.
 */
#include "contextMenu.h"

#include <webkit/webkit.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::array kUnworkable = {
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT,
};

}  // namespace

void adaptContextMenu(WebKitContextMenu* menu, GAction* refresh) {
  // Runs from the last entry to the first, so that a removal or insertion at i shifts only entries
  // already visited; with an empty menu the test ends the loop before i is used.
  for (guint i = webkit_context_menu_get_n_items(menu); i-- > 0;) {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, i);
    const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
    if (std::ranges::find(kUnworkable, action) != kUnworkable.end()) {
      webkit_context_menu_remove(menu, item);
    } else if (action == WEBKIT_CONTEXT_MENU_ACTION_RELOAD) {
      webkit_context_menu_remove(menu, item);
      // Inserted at i, the position just freed, the new entry keeps the old one's place in the
      // menu.
      webkit_context_menu_insert(
          menu, webkit_context_menu_item_new_from_gaction(refresh, "Reload", nullptr), i);
    }
  }
}
