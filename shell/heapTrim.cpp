/*
 * Merges requests to trim the heap into a single low-priority idle callback.
 */
#include "heapTrim.h"

#include <glib.h>
#include <malloc.h>

void returnFreedHeapWhenIdle() {
  static guint pending = 0;
  if (pending) return;
  pending = g_idle_add_full(
      G_PRIORITY_LOW,
      [](gpointer) -> gboolean {
        malloc_trim(0);
        // Lets the next call schedule again.
        pending = 0;
        return G_SOURCE_REMOVE;
      },
      nullptr, nullptr);
}
