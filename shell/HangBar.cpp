#include "HangBar.h"

#include <gtk/gtk.h>

#include "../view/WebKitHtmlView.h"
#include "accessibleText.h"

namespace {

GtkWidget* barButton(const char* label, const char* description) {
  GtkWidget* button = gtk_button_new_with_mnemonic(label);
  nameMnemonicButton(button);
  setAccessibleDescription(button, description);
  return button;
}

bool holds(GtkWidget* area, GtkWidget* focus) {
  return focus == area || gtk_widget_is_ancestor(focus, area);
}

}  // namespace

HangBar::HangBar(WebKitHtmlView& view)
    : view_(view),
      bar_(GTK_WIDGET(g_object_new(GTK_TYPE_BOX, "orientation", GTK_ORIENTATION_HORIZONTAL,
                                   "spacing", 6, "accessible-role", GTK_ACCESSIBLE_ROLE_ALERT,
                                   nullptr))),
      wait_(barButton("_Wait", "Give the page more time")) {
  gtk_widget_add_css_class(bar_, "toolbar");
  gtk_widget_add_css_class(bar_, "background");
  gtk_widget_set_valign(bar_, GTK_ALIGN_START);
  GtkWidget* label = gtk_label_new("This page is not responding");
  gtk_widget_set_hexpand(label, TRUE);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_accessible_update_relation(GTK_ACCESSIBLE(bar_), GTK_ACCESSIBLE_RELATION_LABELLED_BY, label,
                                 nullptr, -1);
  setAccessibleDescription(bar_, "Wait for it, or stop it and go back to the page before");
  GtkWidget* stop = barButton("_Stop", "Stop the page and go back to the page before");
  // The message says what the icon shows.
  GtkWidget* icon = GTK_WIDGET(g_object_new(GTK_TYPE_IMAGE, "icon-name", "dialog-warning-symbolic",
                                            "accessible-role", GTK_ACCESSIBLE_ROLE_NONE, nullptr));
  gtk_box_append(GTK_BOX(bar_), icon);
  gtk_box_append(GTK_BOX(bar_), label);
  gtk_box_append(GTK_BOX(bar_), wait_);
  gtk_box_append(GTK_BOX(bar_), stop);
  gtk_widget_set_visible(bar_, FALSE);

  g_signal_connect_swapped(wait_, "clicked",
                           G_CALLBACK(+[](WebKitHtmlView* v) { v->keepWaiting(); }), &view);
  g_signal_connect_swapped(stop, "clicked", G_CALLBACK(+[](WebKitHtmlView* v) { v->stopPage(); }),
                           &view);
  view.setNotRespondingHandler([this](bool notResponding) { show(notResponding); });
}

bool HangBar::isShown() const { return gtk_widget_get_visible(bar_); }

// The toolkit tells a screen reader nothing of a bar that appears, only of the focus that moves.
// The focus moves only from the page, which takes no keys while it does not answer, and never
// from the reader's typing in the window's own entries; it goes back once the bar has gone.
void HangBar::show(bool notResponding) {
  GtkRoot* root = gtk_widget_get_root(bar_);
  GtkWidget* focus = GTK_IS_WINDOW(root) ? gtk_window_get_focus(GTK_WINDOW(root)) : nullptr;
  const bool inPage = !focus || holds(view_.widget(), focus);
  const bool inBar = focus && holds(bar_, focus);
  gtk_widget_set_visible(bar_, notResponding);
  if (notResponding && inPage) {
    gtk_widget_grab_focus(wait_);
  } else if (!notResponding && inBar) {
    view_.focusPage();
  }
}
