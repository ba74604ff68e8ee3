/*
 * Builds a modal message dialog, shows it and returns without waiting for an answer.
 */
#include "errorBox.h"

#include <gtk/gtk.h>

void showErrorBox(GtkWindow* parent, const std::string& message) {
  // The message is passed as an argument of "%s", so a percent sign in it, as in "a%20b", is shown
  // as written.
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", message.c_str());
  const char* title = g_get_application_name();
  gtk_window_set_title(GTK_WINDOW(dialog), title ? title : "");
  // GTK 4 message dialogs draw no icon of their own.
  GtkWidget* icon = gtk_image_new_from_icon_name("dialog-error");
  gtk_image_set_icon_size(GTK_IMAGE(icon), GTK_ICON_SIZE_LARGE);
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  gtk_box_prepend(GTK_BOX(area), icon);
  // Any response destroys the dialog, which arrives as the signal's first argument.
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_window_destroy), nullptr);
  gtk_window_present(GTK_WINDOW(dialog));
}
