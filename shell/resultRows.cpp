#include "resultRows.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <utility>

#include "../text/GlibText.h"
#include "accessibleText.h"
#include "resultList.h"

namespace {

// More than the list's height holds of the lowest rows, a title and a name.
constexpr guint kRowsAtOnce = 12;
// Out of sight, each frame: about as many as are in view.
constexpr size_t kRowsPerFrame = 12;

std::string escaped(const std::string& text) {
  const GlibText markup(g_markup_escape_text(text.c_str(), -1));
  return markup.get();
}

std::string snippetMarkup(const std::vector<SnippetPart>& parts) {
  std::string markup;
  for (const SnippetPart& part : parts) {
    markup += part.match ? "<b>" + escaped(part.text) + "</b>" : escaped(part.text);
  }
  return markup;
}

std::string snippetText(const std::vector<SnippetPart>& parts) {
  std::string text;
  for (const SnippetPart& part : parts) text += part.text;
  return text;
}

GtkWidget* label(const char* cssClass) {
  GtkWidget* widget = gtk_label_new(nullptr);
  gtk_label_set_xalign(GTK_LABEL(widget), 0);
  gtk_label_set_wrap(GTK_LABEL(widget), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(widget), 60);
  // As wide at least as at most: measuring a label's width then takes one layout of its text, not
  // another with a line for each word. At the usual sizes of text the panel is wider than that.
  gtk_label_set_width_chars(GTK_LABEL(widget), 60);
  if (cssClass) gtk_widget_add_css_class(widget, cssClass);
  return widget;
}

GtkWidget* newRow() {
  GtkWidget* shown = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  gtk_widget_set_margin_top(shown, 4);
  gtk_widget_set_margin_bottom(shown, 4);
  gtk_widget_set_margin_start(shown, 6);
  gtk_widget_set_margin_end(shown, 6);
  gtk_box_append(GTK_BOX(shown), label(nullptr));
  gtk_box_append(GTK_BOX(shown), label("dim-label"));
  gtk_box_append(GTK_BOX(shown), label(nullptr));
  // Read as its title, with the text around the match after it; its labels would only say the
  // same again.
  gtk_accessible_update_state(GTK_ACCESSIBLE(shown), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
  return shown;
}

// The widget the list view holds the row in.
GtkWidget* rowWidget(GtkListItem* item) {
  return gtk_widget_get_parent(gtk_list_item_get_child(item));
}

void fill(GtkListItem* item) {
  const SearchResult& result = ResultList::resultOf(gtk_list_item_get_item(item));
  GtkWidget* title = gtk_widget_get_first_child(gtk_list_item_get_child(item));
  GtkWidget* name = gtk_widget_get_next_sibling(title);
  GtkWidget* snippet = gtk_widget_get_next_sibling(name);
  gtk_label_set_markup(GTK_LABEL(title), ("<b>" + escaped(result.title) + "</b>").c_str());
  gtk_label_set_text(GTK_LABEL(name), result.name.c_str());
  gtk_label_set_markup(GTK_LABEL(snippet), snippetMarkup(result.snippet).c_str());
  gtk_widget_set_visible(snippet, !result.snippet.empty());
  // GTK 4.8 lets a row be named only on that widget.
  setAccessibleName(rowWidget(item), result.title.c_str());
  setAccessibleDescription(rowWidget(item), snippetText(result.snippet).c_str());
}

void setUp(GtkListItemFactory*, GtkListItem* item) {
  GtkWidget* row = newRow();
  // A click opens the row at once, as Enter does: the list view's own waits for a second one.
  GtkGesture* click = gtk_gesture_click_new();
  g_signal_connect(
      click, "released",
      G_CALLBACK(+[](GtkGestureClick* click, int presses, double, double, GtkListItem* item) {
        if (presses != 1) return;
        gtk_widget_activate_action(gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(click)),
                                   "list.activate-item", "u", gtk_list_item_get_position(item));
      }),
      item);
  gtk_widget_add_controller(row, GTK_EVENT_CONTROLLER(click));
  gtk_list_item_set_child(item, row);
}

void erase(std::vector<GtkListItem*>& items, GtkListItem* item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

}  // namespace

ResultRows::ResultRows(ResultList& results)
    : results_(results), factory_(gtk_signal_list_item_factory_new()) {
  g_signal_connect(factory_, "setup", G_CALLBACK(setUp), nullptr);
  g_signal_connect_swapped(
      factory_, "bind", G_CALLBACK(+[](ResultRows* rows, GtkListItem* item) { rows->bound(item); }),
      this);
  g_signal_connect_swapped(
      factory_, "unbind",
      G_CALLBACK(+[](ResultRows* rows, GtkListItem* item) { rows->unbound(item); }), this);
}

ResultRows::~ResultRows() {
  if (list_) {
    if (tick_) gtk_widget_remove_tick_callback(list_, tick_);
    g_object_remove_weak_pointer(G_OBJECT(list_), reinterpret_cast<gpointer*>(&list_));
  }
  g_object_unref(factory_);
}

void ResultRows::attach(GtkWidget* list) {
  list_ = list;
  g_object_add_weak_pointer(G_OBJECT(list_), reinterpret_cast<gpointer*>(&list_));
}

GtkListItemFactory* ResultRows::factory() const {
  return GTK_LIST_ITEM_FACTORY(g_object_ref(factory_));
}

void ResultRows::bound(GtkListItem* item) {
  bound_.push_back(item);
  fill(item);
}

void ResultRows::unbound(GtkListItem* item) {
  erase(bound_, item);
  erase(waiting_, item);
}

bool ResultRows::inView(GtkListItem* item) const {
  // The list view gives the rows out of view no size.
  GtkWidget* row = rowWidget(item);
  graphene_rect_t bounds;
  return gtk_widget_get_height(row) > 0 && gtk_widget_compute_bounds(row, list_, &bounds) &&
         bounds.origin.y + bounds.size.height > 0 &&
         bounds.origin.y < static_cast<float>(gtk_widget_get_height(list_));
}

void ResultRows::show(std::vector<SearchResult> results) {
  results_.assign(std::move(results), kRowsAtOnce);
  waiting_.clear();
  for (GtkListItem* item : bound_) {
    if (gtk_list_item_get_position(item) < kRowsAtOnce || inView(item)) {
      fill(item);
    } else {
      waiting_.push_back(item);
    }
  }
  if (done()) return;
  skipFrame_ = true;
  if (!tick_) {
    tick_ = gtk_widget_add_tick_callback(
        list_, tick, this, [](void* rows) { static_cast<ResultRows*>(rows)->tick_ = 0; });
  }
}

void ResultRows::reveal(size_t position) {
  if (position >= results_.shown()) results_.showMore(position + 1 - results_.shown());
}

int ResultRows::tick(GtkWidget*, GdkFrameClock*, void* data) {
  auto* rows = static_cast<ResultRows*>(data);
  if (std::exchange(rows->skipFrame_, false)) return G_SOURCE_CONTINUE;
  rows->fillWaiting(kRowsPerFrame);
  rows->addPlaces();
  return rows->done() ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

void ResultRows::fillWaiting(size_t others) {
  std::vector<GtkListItem*> later;
  for (GtkListItem* item : waiting_) {
    if (inView(item)) {
      fill(item);
    } else if (others > 0) {
      fill(item);
      --others;
    } else {
      later.push_back(item);
    }
  }
  waiting_ = std::move(later);
}

void ResultRows::addPlaces() {
  if (results_.shown() == results_.size()) return;
  const size_t rows = bound_.size();
  results_.showMore(kRowsPerFrame);
  // Past the places the list view makes rows for, the others cost it nothing.
  if (bound_.size() - rows < kRowsPerFrame) results_.showMore(results_.size());
}
