#include "FindBar.h"

#include <gtk/gtk.h>

#include <string>

#include "../view/WebKitHtmlView.h"

namespace {

std::string matchesText(unsigned count) {
  if (count == 0) return "No matches";
  return count == 1 ? "1 match" : std::to_string(count) + " matches";
}

GtkWidget* iconButton(const char* icon, const char* tooltip) {
  GtkWidget* button = gtk_button_new_from_icon_name(icon);
  gtk_widget_set_tooltip_text(button, tooltip);
  return button;
}

}  // namespace

FindBar::FindBar(WebKitHtmlView& view)
    : view_(view),
      bar_(gtk_search_bar_new()),
      entry_(gtk_search_entry_new()),
      matches_(gtk_label_new("")) {
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  GtkWidget* previousButton = iconButton("go-up-symbolic", "Previous match (Shift+Enter)");
  GtkWidget* nextButton = iconButton("go-down-symbolic", "Next match (Enter)");
  gtk_box_append(GTK_BOX(row), entry_);
  gtk_box_append(GTK_BOX(row), previousButton);
  gtk_box_append(GTK_BOX(row), nextButton);
  gtk_box_append(GTK_BOX(row), matches_);
  gtk_search_bar_set_child(GTK_SEARCH_BAR(bar_), row);
  gtk_search_bar_set_show_close_button(GTK_SEARCH_BAR(bar_), TRUE);
  gtk_search_bar_connect_entry(GTK_SEARCH_BAR(bar_), GTK_EDITABLE(entry_));
  gtk_widget_set_valign(bar_, GTK_ALIGN_START);

  g_signal_connect_swapped(entry_, "search-changed",
                           G_CALLBACK(+[](FindBar* bar) { bar->search(); }), this);
  g_signal_connect_swapped(entry_, "activate", G_CALLBACK(+[](FindBar* bar) { bar->next(); }),
                           this);
  g_signal_connect_swapped(previousButton, "clicked",
                           G_CALLBACK(+[](FindBar* bar) { bar->previous(); }), this);
  g_signal_connect_swapped(nextButton, "clicked", G_CALLBACK(+[](FindBar* bar) { bar->next(); }),
                           this);
  g_signal_connect_swapped(bar_, "notify::search-mode-enabled", G_CALLBACK(+[](FindBar* bar) {
                             if (!bar->isOpen()) bar->closed();
                           }),
                           this);

  // The entry can take the focus only once the opening bar has shown it.
  g_signal_connect(entry_, "map", G_CALLBACK(gtk_widget_grab_focus), nullptr);

  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed",
                   G_CALLBACK(+[](GtkEventControllerKey*, guint key, guint, GdkModifierType state,
                                  FindBar* bar) -> gboolean {
                     const bool enter = key == GDK_KEY_Return || key == GDK_KEY_KP_Enter;
                     if (!enter || !(state & GDK_SHIFT_MASK)) return FALSE;
                     bar->previous();
                     return TRUE;
                   }),
                   this);
  gtk_widget_add_controller(entry_, keys);
}

bool FindBar::isOpen() const { return gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar_)); }

void FindBar::open() {
  gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_), TRUE);
  gtk_widget_grab_focus(entry_);
  gtk_editable_select_region(GTK_EDITABLE(entry_), 0, -1);
}

void FindBar::open(const std::string& text) {
  open();
  gtk_editable_set_text(GTK_EDITABLE(entry_), text.c_str());
  gtk_editable_set_position(GTK_EDITABLE(entry_), -1);
  search();
}

void FindBar::close() { gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_), FALSE); }

void FindBar::next() {
  if (isOpen()) view_.findNext();
}

void FindBar::previous() {
  if (isOpen()) view_.findPrevious();
}

void FindBar::search() {
  GtkWidget* label = matches_;
  view_.find(gtk_editable_get_text(GTK_EDITABLE(entry_)), [label](unsigned count) {
    gtk_label_set_text(GTK_LABEL(label), matchesText(count).c_str());
  });
}

void FindBar::closed() {
  view_.findFinish();
  gtk_label_set_text(GTK_LABEL(matches_), "");
  gtk_widget_grab_focus(view_.widget());
}
