#pragma once

#include <functional>

typedef struct _GtkWidget GtkWidget;

// What the reader's keys and mouse buttons do.
struct ReaderCommands {
  std::function<void()> refresh;
  std::function<void()> back;
  std::function<void()> forward;
  std::function<void()> find;
  std::function<void()> findNext;
  std::function<void()> findPrevious;
  std::function<void()> searchCourse;
  std::function<void()> zoomIn;
  std::function<void()> zoomOut;
  std::function<void()> zoomReset;
  std::function<void()> print;
  std::function<void()> openCourse;
  // Between the page and the open bars.
  std::function<void()> nextPane;
  std::function<void()> previousPane;
};

// Binds the commands to the window's keys (ahead of the page, which would otherwise take them),
// to the mouse's back and forward buttons and to Ctrl with the wheel over the view.
void installReaderControls(GtkWidget* window, GtkWidget* view, const ReaderCommands& commands);
// The same keys on another window of the program, such as a page's dialog.
void installReaderKeys(GtkWidget* window, const ReaderCommands& commands);
