#pragma once

#include <glib.h>

#include <memory>

// Owns a string GLib allocated, so that no path leaks it.
struct GFreeText {
  void operator()(gchar* text) const { g_free(text); }
};

using GlibText = std::unique_ptr<gchar, GFreeText>;
