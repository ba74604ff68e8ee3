/*
 * Finds the pane that holds the focus and walks from it, round the ends of the list, to an open
 * one.
 */
#include "paneFocus.h"

#include <gtk/gtk.h>

namespace {

bool holdsFocus(const FocusPane& pane, GtkWidget* focus) {
  return focus && (focus == pane.area || gtk_widget_is_ancestor(focus, pane.area));
}

}  // namespace

void movePaneFocus(GtkWindow* window, const std::vector<FocusPane>& panes, int step) {
  const int count = static_cast<int>(panes.size());
  GtkWidget* focus = gtk_window_get_focus(window);
  int from = -1;
  for (int i = 0; i < count; ++i) {
    if (holdsFocus(panes[static_cast<size_t>(i)], focus)) from = i;
  }
  if (from < 0) {
    if (count > 0) panes.back().focus();
    return;
  }
  for (int next = from, tried = 0; tried < count; ++tried) {
    // The second modulo wraps negative values: with 3 panes, stepping -1 from 0 gives -1, then 2.
    next = ((next + step) % count + count) % count;
    if (panes[static_cast<size_t>(next)].isOpen()) {
      panes[static_cast<size_t>(next)].focus();
      return;
    }
  }
}
