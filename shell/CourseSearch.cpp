#include "CourseSearch.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "../course/query.h"
#include "../course/searchIndex.h"
#include "../pages/pageSet.h"
#include "../view/WebKitHtmlView.h"
#include "FindBar.h"
#include "accessibleText.h"

namespace {

constexpr size_t kShownResults = 50;
constexpr int kPanelWidth = 520;
constexpr int kListHeight = 360;
constexpr const char* kHint = "Typing finds pages; Down chooses one, Enter opens it";

std::string pagesText(size_t pages) {
  return (pages == 1 ? "1 page" : std::to_string(pages) + " pages") + ". " + kHint;
}

std::string resultsText(size_t count) {
  if (count == 0) return "No results";
  if (count == 1) return "1 result";
  if (count == kShownResults) return "The first " + std::to_string(count) + " results";
  return std::to_string(count) + " results";
}

// The toolkit would name the scroll bars by their class. The list never scrolls sideways, so
// its horizontal bar, never shown, is kept out of the reader's way.
void nameScrollBars(GtkWidget* scroller, const char* name) {
  GtkWidget* vertical = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scroller));
  setAccessibleName(vertical, name);
  for (GtkWidget* part = gtk_widget_get_first_child(vertical); part;
       part = gtk_widget_get_next_sibling(part)) {
    setAccessibleName(part, name);
  }
  gtk_accessible_update_state(
      GTK_ACCESSIBLE(gtk_scrolled_window_get_hscrollbar(GTK_SCROLLED_WINDOW(scroller))),
      GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
}

std::string bodyFileOf(const std::string& address) {
  return pageTarget(pagePart(address)).bodyFile;
}

}  // namespace

CourseSearch::CourseSearch(WebKitHtmlView& view, FindBar& findBar)
    : view_(view),
      findBar_(findBar),
      panel_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 6)),
      entry_(gtk_search_entry_new()),
      status_(gtk_label_new("")),
      // The status beside it says the same in words.
      spinner_(GTK_WIDGET(
          g_object_new(GTK_TYPE_SPINNER, "accessible-role", GTK_ACCESSIBLE_ROLE_NONE, nullptr))),
      selection_(gtk_single_selection_new(G_LIST_MODEL(g_object_ref(results_.model())))),
      list_(gtk_list_view_new(GTK_SELECTION_MODEL(selection_), rows_.factory())),
      scroller_(gtk_scrolled_window_new()),
      alive_(std::make_shared<CourseSearch*>(this)),
      builder_([this](std::shared_ptr<const SearchIndex> index) { indexBuilt(std::move(index)); }) {
  gtk_widget_add_css_class(panel_, "background");
  gtk_widget_set_halign(panel_, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(panel_, GTK_ALIGN_START);
  gtk_widget_set_size_request(panel_, kPanelWidth, -1);
  for (auto* margin : {gtk_widget_set_margin_top, gtk_widget_set_margin_start,
                       gtk_widget_set_margin_end, gtk_widget_set_margin_bottom}) {
    margin(panel_, 8);
  }
  gtk_editable_set_width_chars(GTK_EDITABLE(entry_), 40);
  g_object_set(entry_, "placeholder-text", "Search the course", nullptr);
  setAccessibleName(entry_, "Search the course");
  setAccessibleName(list_, "Results");
  rows_.attach(list_);
  GtkWidget* statusRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_append(GTK_BOX(statusRow), spinner_);
  gtk_box_append(GTK_BOX(statusRow), status_);
  // Nothing is chosen until the reader chooses.
  gtk_single_selection_set_autoselect(selection_, FALSE);
  gtk_single_selection_set_can_unselect(selection_, TRUE);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller_), list_);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_), GTK_POLICY_NEVER,
                                 GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(scroller_), kListHeight);
  gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scroller_), TRUE);
  nameScrollBars(scroller_, "Results");
  gtk_box_append(GTK_BOX(panel_), entry_);
  gtk_box_append(GTK_BOX(panel_), statusRow);
  gtk_box_append(GTK_BOX(panel_), scroller_);
  gtk_widget_set_visible(panel_, FALSE);

  // Every key typed, at once: the index answers faster than the entry's usual delay.
  g_signal_connect_swapped(entry_, "changed",
                           G_CALLBACK(+[](CourseSearch* search) { search->showResults(); }), this);
  g_signal_connect_swapped(entry_, "activate",
                           G_CALLBACK(+[](CourseSearch* search) { search->openResult(-1); }), this);
  g_signal_connect_swapped(entry_, "stop-search",
                           G_CALLBACK(+[](CourseSearch* search) { search->close(); }), this);
  // Enter on a row, a double click, and the single click of each row.
  g_signal_connect(list_, "activate",
                   G_CALLBACK(+[](GtkListView*, guint position, CourseSearch* search) {
                     search->openResult(static_cast<int>(position));
                   }),
                   this);

  // Up and Down in the entry choose a result while the entry keeps the keys. In the list they are
  // the list's own, which moves the focus with the selection, so that the result a reader hears is
  // the one Enter opens.
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed",
                   G_CALLBACK(+[](GtkEventControllerKey*, guint key, guint, GdkModifierType,
                                  CourseSearch* search) -> gboolean {
                     switch (key) {
                       case GDK_KEY_Down:
                       case GDK_KEY_KP_Down:
                         if (search->listHasFocus()) return FALSE;
                         search->moveSelection(1);
                         return TRUE;
                       case GDK_KEY_Up:
                       case GDK_KEY_KP_Up:
                         if (search->listHasFocus()) return FALSE;
                         search->moveSelection(-1);
                         return TRUE;
                       case GDK_KEY_Escape:
                         search->close();
                         return TRUE;
                       default:
                         return FALSE;
                     }
                   }),
                   this);
  gtk_widget_add_controller(panel_, keys);
}

bool CourseSearch::isOpen() const { return gtk_widget_get_visible(panel_); }

bool CourseSearch::listHasFocus() const {
  GtkRoot* root = gtk_widget_get_root(list_);
  GtkWidget* focus = GTK_IS_WINDOW(root) ? gtk_window_get_focus(GTK_WINDOW(root)) : nullptr;
  return focus && (focus == list_ || gtk_widget_is_ancestor(focus, list_));
}

void CourseSearch::open() {
  // Both lie over the top of the view.
  findBar_.close();
  gtk_widget_set_visible(panel_, TRUE);
  gtk_widget_grab_focus(entry_);
  gtk_editable_select_region(GTK_EDITABLE(entry_), 0, -1);
  builder_.start(index_);
  showStatus();
}

void CourseSearch::close() {
  if (!isOpen()) return;
  gtk_widget_set_visible(panel_, FALSE);
  gtk_widget_grab_focus(view_.widget());
}

void CourseSearch::indexBuilt(std::shared_ptr<const SearchIndex> index) {
  index_ = std::move(index);
  showResults();
}

void CourseSearch::showStatus() {
  const bool building = builder_.building();
  gtk_spinner_set_spinning(GTK_SPINNER(spinner_), building);
  gtk_widget_set_visible(spinner_, building);
  const std::string query = gtk_editable_get_text(GTK_EDITABLE(entry_));
  std::string text;
  if (building) {
    text = "Reading the course…";
  } else if (!query.empty() && results_.empty()) {
    text = "No results";
  }
  gtk_label_set_text(GTK_LABEL(status_), text.c_str());
  gtk_widget_set_visible(gtk_widget_get_parent(status_), !text.empty());
  // The entry's description, so that a screen reader reads the state with it and hears it change.
  const std::string said = !text.empty()   ? text
                           : query.empty() ? pagesText(results_.size())
                                           : resultsText(results_.size());
  setAccessibleDescription(entry_, said.c_str());
}

void CourseSearch::showResults() {
  const std::string query = gtk_editable_get_text(GTK_EDITABLE(entry_));
  // Before a word is typed, the course's pages at a glance, in course order.
  if (!index_) {
    rows_.show({});
  } else if (queryWords(query).empty()) {
    rows_.show(index_->contents());
  } else {
    rows_.show(index_->search(query, kShownResults));
  }
  gtk_single_selection_set_selected(selection_, GTK_INVALID_LIST_POSITION);
  // The new list from its top, where Tab into it goes too.
  if (!results_.empty()) gtk_widget_activate_action(list_, "list.scroll-to-item", "u", 0u);
  gtk_widget_set_visible(scroller_, !results_.empty());
  showStatus();
}

void CourseSearch::moveSelection(int step) {
  const int count = static_cast<int>(results_.size());
  if (count == 0) return;
  const guint selected = gtk_single_selection_get_selected(selection_);
  int row = selected != GTK_INVALID_LIST_POSITION ? static_cast<int>(selected) + step
                                                  : (step > 0 ? 0 : count - 1);
  row = std::clamp(row, 0, count - 1);
  rows_.reveal(static_cast<size_t>(row));
  gtk_single_selection_set_selected(selection_, static_cast<guint>(row));
  // Brought into view while the entry keeps the keys; Tab into the list goes to it.
  gtk_widget_activate_action(list_, "list.scroll-to-item", "u", static_cast<guint>(row));
}

void CourseSearch::openResult(int row) {
  if (row < 0) {
    const guint selected = gtk_single_selection_get_selected(selection_);
    row = selected != GTK_INVALID_LIST_POSITION ? static_cast<int>(selected) : 0;
  }
  if (row < 0 || static_cast<size_t>(row) >= results_.size()) return;
  const SearchResult& result = results_[static_cast<size_t>(row)];
  openingBodyFile_ = bodyFileOf(result.address);
  // A page found by what the links to it call it has none of the words to show.
  openingQuery_ = result.wordsInPage ? gtk_editable_get_text(GTK_EDITABLE(entry_)) : "";
  openingForms_ = result.otherForms;
  const std::string address = result.address;
  close();
  view_.navigate(address);
}

void CourseSearch::documentComplete(const std::string& address) {
  if (openingBodyFile_.empty() || !isPageAddress(address)) return;
  const bool opened = bodyFileOf(address) == openingBodyFile_;
  openingBodyFile_.clear();
  if (!opened || openingQuery_.empty()) return;
  // Answered once the page has run what the assembly sent it before: the written page is there.
  std::weak_ptr<CourseSearch*> alive = alive_;
  view_.evaluate("return 0", [alive, query = openingQuery_, forms = openingForms_](
                                 const std::string&, const std::string&) {
    if (const auto search = alive.lock()) {
      (*search)->findBar_.showWords(query, forms);
    }
  });
}
