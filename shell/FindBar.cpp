/*
 * Runs finding in the page from a bar above the view, in one of two modes. Typed text goes to the
 * view's own find, while a query handed over by a course search has its words highlighted instead.
 * shownWords_ holds that query and tells the modes apart: next and previous ask it which way to
 * move, and an edit of the entry empties it. Counts come back from the view through callbacks and
 * end in showMatches. Closing only switches the search mode off, and the change of that property
 * then runs the clean-up in closed.
 */
#include "FindBar.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "../course/query.h"
#include "../view/WebKitHtmlView.h"
#include "accessibleText.h"

namespace {

// Gives "No matches" for 0, "1 match" for 1 and "7 matches" for 7.
std::string matchesText(unsigned count) {
  if (count == 0) return "No matches";
  return count == 1 ? "1 match" : std::to_string(count) + " matches";
}

GtkWidget* iconButton(const char* icon, const char* name, const char* tooltip) {
  GtkWidget* button = gtk_button_new_from_icon_name(icon);
  gtk_widget_set_tooltip_text(button, tooltip);
  nameButton(button, name);
  return button;
}

// The search bar's own close button, which it gives no name.
void nameCloseButton(GtkWidget* widget, GtkWidget* ours) {
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
       child = gtk_widget_get_next_sibling(child)) {
    // The row is skipped whole, or its previous and next buttons would be renamed "Close" too.
    if (child == ours) continue;
    if (GTK_IS_BUTTON(child)) {
      nameButton(child, "Close");
      gtk_widget_set_tooltip_text(child, "Close (Esc)");
    } else {
      // The close button need not be a direct child of the bar, so the search goes down through
      // the containers.
      nameCloseButton(child, ours);
    }
  }
}

}  // namespace

FindBar::FindBar(WebKitHtmlView& view)
    : view_(view),
      bar_(gtk_search_bar_new()),
      entry_(gtk_search_entry_new()),
      matches_(gtk_label_new("")) {
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  GtkWidget* previousButton =
      iconButton("go-up-symbolic", "Previous match", "Previous match (Shift+Enter)");
  GtkWidget* nextButton = iconButton("go-down-symbolic", "Next match", "Next match (Enter)");
  setAccessibleName(bar_, "Find in page");
  setAccessibleName(entry_, "Find in page");
  g_object_set(entry_, "placeholder-text", "Find in page", nullptr);
  gtk_widget_set_visible(matches_, FALSE);
  gtk_box_append(GTK_BOX(row), entry_);
  gtk_box_append(GTK_BOX(row), previousButton);
  gtk_box_append(GTK_BOX(row), nextButton);
  gtk_box_append(GTK_BOX(row), matches_);
  gtk_search_bar_set_child(GTK_SEARCH_BAR(bar_), row);
  gtk_search_bar_set_show_close_button(GTK_SEARCH_BAR(bar_), TRUE);
  // The entry sits inside a box, not directly in the bar, so the bar has to be told which entry is
  // its own.
  gtk_search_bar_connect_entry(GTK_SEARCH_BAR(bar_), GTK_EDITABLE(entry_));
  nameCloseButton(bar_, row);
  gtk_widget_set_visible(bar_, FALSE);

  g_signal_connect_swapped(entry_, "search-changed",
                           G_CALLBACK(+[](FindBar* bar) { bar->search(); }), this);
  g_signal_connect_swapped(entry_, "activate", G_CALLBACK(+[](FindBar* bar) { bar->next(); }),
                           this);
  g_signal_connect_swapped(previousButton, "clicked",
                           G_CALLBACK(+[](FindBar* bar) { bar->previous(); }), this);
  g_signal_connect_swapped(nextButton, "clicked", G_CALLBACK(+[](FindBar* bar) { bar->next(); }),
                           this);
  // The close button, Escape and close() all meet here. The property also changes on opening,
  // hence the test.
  g_signal_connect_swapped(bar_, "notify::search-mode-enabled", G_CALLBACK(+[](FindBar* bar) {
                             if (!bar->isOpen()) bar->closed();
                           }),
                           this);

  // The entry can take the focus only once the opening bar has shown it.
  g_signal_connect(entry_, "map", G_CALLBACK(gtk_widget_grab_focus), nullptr);

  GtkEventController* keys = gtk_event_controller_key_new();
  // Capture sees the key before the entry does. Otherwise the entry could take Shift+Enter as its
  // own activation, which moves to the next match.
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed",
                   G_CALLBACK(+[](GtkEventControllerKey*, guint key, guint, GdkModifierType state,
                                  FindBar* bar) -> gboolean {
                     const bool enter = key == GDK_KEY_Return || key == GDK_KEY_KP_Enter;
                     // Plain Enter passes through and reaches next() by the entry's "activate".
                     if (!enter || !(state & GDK_SHIFT_MASK)) return FALSE;
                     bar->previous();
                     return TRUE;
                   }),
                   this);
  gtk_widget_add_controller(entry_, keys);
  // Escape closes the bar from any of its controls, not only from the entry.
  GtkEventController* escape = gtk_event_controller_key_new();
  g_signal_connect(escape, "key-pressed",
                   G_CALLBACK(+[](GtkEventControllerKey*, guint key, guint, GdkModifierType,
                                  FindBar* bar) -> gboolean {
                     if (key != GDK_KEY_Escape) return FALSE;
                     bar->close();
                     return TRUE;
                   }),
                   this);
  gtk_widget_add_controller(bar_, escape);
}

bool FindBar::isOpen() const { return gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar_)); }

void FindBar::open() {
  gtk_widget_set_visible(bar_, TRUE);
  realizeForScreenReader(entry_);
  gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_), TRUE);
  // When the bar is open already, the entry is not mapped again, so the "map" handler does not
  // bring the focus back.
  gtk_widget_grab_focus(entry_);
  gtk_editable_select_region(GTK_EDITABLE(entry_), 0, -1);
}

void FindBar::showWords(const std::string& query, const std::vector<std::string>& otherForms) {
  open();
  // Set before the text, so that the "search-changed" this text causes finds it equal and leaves
  // the highlights alone.
  shownWords_ = query;
  gtk_editable_set_text(GTK_EDITABLE(entry_), query.c_str());
  gtk_editable_set_position(GTK_EDITABLE(entry_), -1);
  std::vector<HighlightWord> words;
  for (const QueryWord& word : queryWords(query)) words.push_back({word.word, word.prefix});
  // Other forms match as they stand, never as a beginning: the form "tests" is added with false,
  // whatever prefix flag "testing" got from the query.
  for (const std::string& form : otherForms) words.push_back({form, false});
  view_.highlightWords(words, [this](unsigned count) { showMatches(matchesText(count)); });
}

void FindBar::close() { gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar_), FALSE); }

void FindBar::next() {
  if (!isOpen()) return;
  if (shownWords_) {
    view_.moveHighlight(1);
  } else {
    view_.findNext();
  }
}

void FindBar::previous() {
  if (!isOpen()) return;
  if (shownWords_) {
    view_.moveHighlight(-1);
  } else {
    view_.findPrevious();
  }
}

// Does nothing when no words are shown, so search and closed can call it each time.
void FindBar::stopShowingWords() {
  if (!shownWords_) return;
  shownWords_.reset();
  view_.clearHighlights();
}

void FindBar::search() {
  // An empty optional equals no string, not even "", so without shown words the search always goes
  // on. With "tests" shown, "tests" stops here and "test" starts a find.
  const std::string text = gtk_editable_get_text(GTK_EDITABLE(entry_));
  // The words shown stay until the reader changes them; then the bar finds what is typed.
  if (text == shownWords_) return;
  stopShowingWords();
  // Nothing typed finds nothing, and says so by saying nothing.
  view_.find(text, [this, typed = !text.empty()](unsigned count) {
    // Without the flag, a count of 0 for an emptied entry would read "No matches".
    showMatches(typed ? matchesText(count) : "");
  });
}

// Ends both modes, whichever was in use, and clears the count so that the next opening does not
// start with an old one.
void FindBar::closed() {
  view_.findFinish();
  stopShowingWords();
  showMatches("");
  // Out of the window's tree while closed, where a screen reader would still find its controls.
  gtk_widget_set_visible(bar_, FALSE);
  gtk_widget_grab_focus(view_.widget());
}

// Shown beside the entry, and given to the entry as its description so that a screen reader
// reads the count with it and hears it change.
void FindBar::showMatches(const std::string& text) {
  gtk_label_set_text(GTK_LABEL(matches_), text.c_str());
  gtk_widget_set_visible(matches_, !text.empty());
  setAccessibleDescription(entry_, text.c_str());
}
