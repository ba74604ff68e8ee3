/*
 * Sets what a screen reader hears of a GTK control, by updating accessible properties and states
 * on the widget itself.
 */
#include "accessibleText.h"

#include <gtk/gtk.h>

void setAccessibleName(GtkWidget* widget, const char* name) {
  // The -1 ends the list of properties and values; without it GTK would read on past the
  // arguments.
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name, -1);
}

void setAccessibleDescription(GtkWidget* widget, const char* description) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                 description, -1);
}

void nameButton(GtkWidget* button, const char* name) {
  setAccessibleName(button, name);
  // Reaches only the children present now, so the button must have its icon or label before it is
  // named.
  for (GtkWidget* child = gtk_widget_get_first_child(button); child;
       child = gtk_widget_get_next_sibling(child)) {
    gtk_accessible_update_state(GTK_ACCESSIBLE(child), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
  }
}

void nameMnemonicButton(GtkWidget* button) {
  gtk_accessible_reset_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL);
}

void realizeForScreenReader(GtkWidget* entry) {
  // The entry's text, which holds the focus; realizing it realizes the entry around it.
  gtk_widget_realize(GTK_WIDGET(gtk_editable_get_delegate(GTK_EDITABLE(entry))));
}
