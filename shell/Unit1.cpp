#include "Unit1.h"

#include <gtk/gtk.h>

#include <exception>
#include <utility>

#include "desktopOpener.h"
#include "errorBox.h"
#include "heapTrim.h"
#include "scriptDialog.h"
#include "workingFolder.h"

namespace {

constexpr int kClientWidth = 723;
constexpr int kClientHeight = 567;
constexpr double kZoomStep = 1.1;

// A container that only lays out: the toolkit would give it its class name as the name a screen
// reader speaks, where a group without a name is passed over.
GtkWidget* group(GType type) {
  return GTK_WIDGET(g_object_new(type, "accessible-role", GTK_ACCESSIBLE_ROLE_GROUP, nullptr));
}

GtkWidget* placed(GtkWidget* fixed, GtkWidget* child, int x, int y) {
  gtk_fixed_put(GTK_FIXED(fixed), child, x, y);
  gtk_widget_set_visible(child, FALSE);
  return child;
}

}  // namespace

TForm1::TForm1()
    : htmlDoc(*this),
      pages(htmlDoc, [this](const std::string& text) { setTrace(text); }),
      findBar(htmlDoc),
      hangBar(htmlDoc),
      courseSearch(htmlDoc, findBar),
      launchCourse([this](const std::string& folder) { launchCourseProcess(window_, folder); }) {
  window_ = GTK_WINDOW(gtk_window_new());
  g_object_ref(window_);
  gtk_window_set_title(window_, "Kendrow");
  gtk_window_set_resizable(window_, TRUE);
  gtk_window_set_default_size(window_, kClientWidth, kClientHeight);

  // The trace line and the refresh image lie on the window itself; the page control is laid over
  // them.
  client_ = group(GTK_TYPE_OVERLAY);
  GtkWidget* beneath = gtk_fixed_new();
  // Its children are hidden: a reader walking the window's tree finds nothing there.
  gtk_accessible_update_state(GTK_ACCESSIBLE(beneath), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
  gtk_overlay_set_child(GTK_OVERLAY(client_), beneath);
  Label2 = placed(beneath, gtk_label_new("Label2"), 8, 538);
  btnRefresh = placed(beneath, gtk_picture_new_for_resource("/org/vastrel/refresh.png"), 674, 536);
  gtk_widget_set_size_request(btnRefresh, 32, 32);
  gtk_widget_set_cursor_from_name(btnRefresh, "pointer");
  GtkGesture* click = gtk_gesture_click_new();
  g_signal_connect_swapped(click, "released",
                           G_CALLBACK(+[](TForm1* form) { form->btnRefreshClick(); }), this);
  gtk_widget_add_controller(btnRefresh, GTK_EVENT_CONTROLLER(click));

  Pages = gtk_notebook_new();
  gtk_widget_set_focusable(Pages, FALSE);
  TabSheet1 = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  // Never shown, so no reader meets it either.
  gtk_widget_set_visible(TabSheet1, FALSE);
  // The find bar in a row of its own above the view while finding, so that it hides no match; the
  // bar that tells of a page that does not answer, and the course search, over the view's top.
  TabSheet2 = group(GTK_TYPE_BOX);
  gtk_orientable_set_orientation(GTK_ORIENTABLE(TabSheet2), GTK_ORIENTATION_VERTICAL);
  gtk_notebook_append_page(GTK_NOTEBOOK(Pages), TabSheet1, gtk_label_new("1"));
  gtk_notebook_append_page(GTK_NOTEBOOK(Pages), TabSheet2, gtk_label_new("2"));
  // Newer toolkits keep the hidden page's own entry in the tree, as an empty "Page 1".
  GtkWidget* pageStack = gtk_widget_get_parent(TabSheet1);
  if (GTK_IS_STACK(pageStack)) {
    gtk_accessible_update_state(GTK_ACCESSIBLE(gtk_stack_get_page(GTK_STACK(pageStack), TabSheet1)),
                                GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
  }
  GtkWidget* pageArea = group(GTK_TYPE_OVERLAY);
  gtk_box_append(GTK_BOX(TabSheet2), findBar.widget());
  gtk_box_append(GTK_BOX(TabSheet2), pageArea);
  gtk_overlay_set_child(GTK_OVERLAY(pageArea), htmlDoc.widget());
  gtk_overlay_add_overlay(GTK_OVERLAY(pageArea), hangBar.widget());
  gtk_overlay_add_overlay(GTK_OVERLAY(pageArea), courseSearch.widget());
  gtk_window_set_child(window_, client_);

  htmlDoc.setRefreshCommand([this] { btnRefreshClick(); });
  htmlDoc.setDesktopOpener([this](const std::string& address) { openOnDesktop(window_, address); });
  commands_ = {.refresh = [this] { btnRefreshClick(); },
               .back = [this] { htmlDoc.goBack(); },
               .forward = [this] { htmlDoc.goForward(); },
               .find = [this] { findBar.open(); },
               .findNext = [this] { findBar.next(); },
               .findPrevious = [this] { findBar.previous(); },
               .searchCourse = [this] { courseSearch.open(); },
               .zoomIn = [this] { htmlDoc.setZoomLevel(htmlDoc.zoomLevel() * kZoomStep); },
               .zoomOut = [this] { htmlDoc.setZoomLevel(htmlDoc.zoomLevel() / kZoomStep); },
               .zoomReset = [this] { htmlDoc.setZoomLevel(1); },
               .print = [this] { htmlDoc.print(window_); },
               .openCourse = [this] { chooseCourse(window_, launchCourse); },
               .nextPane = [this] { movePaneFocus(window_, panes(), 1); },
               .previousPane = [this] { movePaneFocus(window_, panes(), -1); }};
  installReaderControls(GTK_WIDGET(window_), htmlDoc.widget(), commands_);
  htmlDoc.setScriptDialogs([this](const ScriptDialogRequest& request, auto answered) {
    return showScriptDialog(window_, commands_, request, std::move(answered));
  });
  // Before the window goes, so that the page's process goes with it whatever the page does.
  g_signal_connect_swapped(window_, "close-request", G_CALLBACK(+[](WebKitHtmlView* view) {
                             view->close();
                             return FALSE;
                           }),
                           &htmlDoc);

  FormCreate();
}

TForm1::~TForm1() {
  htmlDoc.close();
  // Closing the window has destroyed it already unless it is still a toplevel.
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
    auto* window = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, i));
    g_object_unref(window);
    if (window == window_) {
      gtk_window_destroy(window_);
      break;
    }
  }
  g_object_unref(window_);
}

void TForm1::FormCreate() {
  fixWorkingFolder();

  // Over the whole client area. A GTK notebook without tabs or border draws no frame, so it needs
  // none of the overhang a framed page control would.
  gtk_widget_set_halign(Pages, GTK_ALIGN_FILL);
  gtk_widget_set_valign(Pages, GTK_ALIGN_FILL);
  gtk_overlay_add_overlay(GTK_OVERLAY(client_), Pages);

  gtk_notebook_set_show_tabs(GTK_NOTEBOOK(Pages), FALSE);
  gtk_notebook_set_show_border(GTK_NOTEBOOK(Pages), FALSE);
  gtk_notebook_set_current_page(GTK_NOTEBOOK(Pages), 1);

  htmlDoc.navigate("about:blank");

  gtk_widget_set_hexpand(htmlDoc.widget(), TRUE);
  gtk_widget_set_vexpand(htmlDoc.widget(), TRUE);
}

void TForm1::htmlDocBeforeNavigate2(const std::string& URL) { pages.htmlDocBeforeNavigate2(URL); }

void TForm1::htmlDocNavigateComplete2(const std::string& URL) {
  pages.htmlDocNavigateComplete2(URL);
}

void TForm1::htmlDocDocumentComplete(const std::string& URL) { pages.htmlDocDocumentComplete(URL); }

void TForm1::btnRefreshClick() { pages.btnRefreshClick(); }

std::vector<FocusPane> TForm1::panes() {
  return {{findBar.widget(), [this] { return findBar.isOpen(); }, [this] { findBar.open(); }},
          {courseSearch.widget(), [this] { return courseSearch.isOpen(); },
           [this] { gtk_widget_grab_focus(courseSearch.entry()); }},
          {hangBar.widget(), [this] { return hangBar.isShown(); },
           [this] { gtk_widget_child_focus(hangBar.widget(), GTK_DIR_TAB_FORWARD); }},
          {htmlDoc.widget(), [] { return true; }, [this] { htmlDoc.focusPage(); }}};
}

void TForm1::setTrace(const std::string& text) {
  gtk_label_set_text(GTK_LABEL(Label2), text.c_str());
}

template <typename Handler>
void TForm1::guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    showErrorBox(window_, error.what());
  }
}

void TForm1::beforeNavigate(const std::string& address) {
  guarded([&] { htmlDocBeforeNavigate2(address); });
}

void TForm1::documentComing(const std::string& address, std::shared_ptr<HtmlDocument> ahead) {
  pages.htmlDocWriteAhead(address, std::move(ahead));
}

void TForm1::navigateComplete(const std::string& address) {
  guarded([&] { htmlDocNavigateComplete2(address); });
}

void TForm1::documentComplete(const std::string& address) {
  guarded([&] { htmlDocDocumentComplete(address); });
  courseSearch.documentComplete(address);
  returnFreedHeapWhenIdle();
}

void TForm1::documentFailed(const std::string& message) { showErrorBox(window_, message); }
