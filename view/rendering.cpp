#include "rendering.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <string_view>

namespace {

bool hasRenderNode() {
  GDir* devices = g_dir_open("/dev/dri", 0, nullptr);
  if (!devices) return false;
  bool found = false;
  while (const char* name = g_dir_read_name(devices)) {
    if (std::string_view(name).starts_with("renderD")) found = true;
  }
  g_dir_close(devices);
  return found;
}

}  // namespace

bool machineHasGpu() {
  const char* software = g_getenv("LIBGL_ALWAYS_SOFTWARE");
  const bool forcedSoftware = software && *software && std::string_view(software) != "0";
  return hasRenderNode() && !forcedSoftware;
}

void chooseRenderers() {
  if (machineHasGpu()) return;
  g_setenv("GSK_RENDERER", "cairo", FALSE);
  // Nothing would draw with GL, and loading the software rasteriser is a good part of start-up;
  // the engine's renderer for GPU buffers would load it all the same.
  // GTK 4.16 moved the switch to GDK_DISABLE and warns about the old one, which it ignores: GL
  // would then load, and the software rasteriser write its shader cache into the reader's home.
  g_setenv("GDK_DISABLE", "gl", FALSE);
  if (gtk_get_minor_version() < 16) g_setenv("GDK_DEBUG", "gl-disable", FALSE);
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}
