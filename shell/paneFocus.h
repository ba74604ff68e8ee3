#pragma once

#include <functional>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

// A part of the window that F6 moves the focus to: a bar while it is open, or the page.
struct FocusPane {
  GtkWidget* area;
  std::function<bool()> isOpen;
  std::function<void()> focus;
};

// Moves the focus to the next open pane after the one that holds it (step 1), or the one before
// (step -1), as F6 and Shift+F6 do between a GNOME application's panes. With the focus in none of
// them, lost past the page's last link say, it goes to the last pane, the page.
void movePaneFocus(GtkWindow* window, const std::vector<FocusPane>& panes, int step);
