#pragma once

#include <glib-object.h>

#include <memory>

// Owns one GObject reference, so that no path leaks or unrefs twice.
struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;
