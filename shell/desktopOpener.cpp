/*
 * Opens an address with the desktop's default application, without blocking. An Opening record
 * carries the window and the address to the callback, which reports a failure and frees the
 * record.
 */
#include "desktopOpener.h"

#include <gtk/gtk.h>

#include <memory>

#include "errorBox.h"
#include "ownVariables.h"

namespace {

struct Opening {
  GtkWindow* parent;
  std::string address;
};

void opened(GObject*, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Opening> opening(static_cast<Opening*>(data));
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
    showErrorBox(opening->parent, "No application could open " + opening->address + "\n\n" +
                                      (error ? error->message : ""));
    if (error) g_error_free(error);
  }
  g_object_unref(opening->parent);
}

}  // namespace

void openOnDesktop(GtkWindow* parent, const std::string& address) {
  GdkAppLaunchContext* context =
      gdk_display_get_app_launch_context(gtk_widget_get_display(GTK_WIDGET(parent)));
  // Has to come before the launch, which takes the child's environment from this context.
  leaveOutOwnVariables(G_APP_LAUNCH_CONTEXT(context));
  // Keeps the window object in memory until the answer arrives; opened() drops this reference on
  // success and failure alike.
  g_object_ref(parent);
  g_app_info_launch_default_for_uri_async(address.c_str(), G_APP_LAUNCH_CONTEXT(context), nullptr,
                                          opened, new Opening{parent, address});
  g_object_unref(context);
}
