#include "workingFolder.h"

#include <glib.h>
#include <unistd.h>

bool endsInDebug(std::string_view path) { return path.ends_with("Debug"); }

void fixWorkingFolder() {
  gchar* current = g_get_current_dir();
  const bool move = endsInDebug(current);
  g_free(current);
  if (move && chdir("../..") != 0) {
    // Left as it is: the page files are then looked for here and a missing one is reported.
  }
}
