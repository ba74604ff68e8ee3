#include "HangBar.h"

#include <gtk/gtk.h>

#include "../view/WebKitHtmlView.h"

HangBar::HangBar(WebKitHtmlView& view) : bar_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6)) {
  gtk_widget_add_css_class(bar_, "toolbar");
  gtk_widget_add_css_class(bar_, "background");
  gtk_widget_set_valign(bar_, GTK_ALIGN_START);
  GtkWidget* label = gtk_label_new("This page is not responding");
  gtk_widget_set_hexpand(label, TRUE);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  GtkWidget* wait = gtk_button_new_with_mnemonic("_Wait");
  GtkWidget* stop = gtk_button_new_with_mnemonic("_Stop");
  gtk_box_append(GTK_BOX(bar_), gtk_image_new_from_icon_name("dialog-warning-symbolic"));
  gtk_box_append(GTK_BOX(bar_), label);
  gtk_box_append(GTK_BOX(bar_), wait);
  gtk_box_append(GTK_BOX(bar_), stop);
  gtk_widget_set_visible(bar_, FALSE);

  g_signal_connect_swapped(wait, "clicked",
                           G_CALLBACK(+[](WebKitHtmlView* v) { v->keepWaiting(); }), &view);
  g_signal_connect_swapped(stop, "clicked", G_CALLBACK(+[](WebKitHtmlView* v) { v->stopPage(); }),
                           &view);
  GtkWidget* bar = bar_;
  view.setNotRespondingHandler(
      [bar](bool notResponding) { gtk_widget_set_visible(bar, notResponding); });
}

bool HangBar::isShown() const { return gtk_widget_get_visible(bar_); }
