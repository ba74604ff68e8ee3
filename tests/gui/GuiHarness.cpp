/*
 * Drives the program's window from within its own process, while mouse and keyboard input comes
 * from outside through the X server. The waiting rests on waitFor, which turns the main loop until
 * a condition holds. Input that xdotool has sent is handled only when that loop turns again, so
 * callers follow it with a wait. Widgets are found by walking down from GTK's list of toplevels,
 * process figures are read from /proc, and pictures are taken and measured by command-line tools
 * that are run to their end.
 */
#include "GuiHarness.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

// The condition is tested before the deadline, so one that already holds succeeds even with no
// time left. A condition that is never true makes a pause during which the window stays alive.
bool waitFor(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // FALSE keeps this from blocking when no event is ready, so the deadline is still looked at;
    // the short sleep keeps the loop from spinning.
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  return true;
}

std::string evaluate(WebKitHtmlView& view, const std::string& functionBody) {
  // Shared with the callback, which may come after this gives up.
  auto answer = std::make_shared<std::optional<std::string>>();
  view.evaluate(functionBody, [answer](const std::string& result, const std::string& error) {
    *answer = error.empty() ? result : "error: " + error;
  });
  // The engine drops a call that a navigation overtakes; the callers ask again.
  if (!waitFor([&] { return answer->has_value(); }, 5)) return "error: no answer";
  return **answer;
}

namespace {

// Texts are joined in tree order with nothing between them, so labels "Failed" and "OK" give
// "FailedOK".
std::string labelsOf(GtkWidget* widget) {
  std::string text;
  if (GTK_IS_LABEL(widget)) text += gtk_label_get_text(GTK_LABEL(widget));
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
       child = gtk_widget_get_next_sibling(child)) {
    text += labelsOf(child);
  }
  return text;
}

// A hidden widget ends the search below it, since its children are not on screen whatever their
// own flag says. The text must match whole.
bool hasVisibleLabel(GtkWidget* widget, const std::string& text) {
  if (!gtk_widget_get_visible(widget)) return false;
  if (GTK_IS_LABEL(widget) && text == gtk_label_get_text(GTK_LABEL(widget))) return true;
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
       child = gtk_widget_get_next_sibling(child)) {
    if (hasVisibleLabel(child, text)) return true;
  }
  return false;
}

template <typename Visit>
void forEachErrorBox(Visit visit) {
  GListModel* toplevels = gtk_window_get_toplevels();
  // Goes from the last to the first because visit may destroy the window, which takes it off this
  // list; only places already passed then shift.
  for (guint i = g_list_model_get_n_items(toplevels); i-- > 0;) {
    auto* window = static_cast<GtkWidget*>(g_list_model_get_item(toplevels, i));
    if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_visible(window)) visit(window);
    // The model hands out a reference of its own, which keeps the window valid until visit is
    // done, even when visit destroys it.
    g_object_unref(window);
  }
}

}  // namespace

std::string errorBoxText() {
  std::string text;
  forEachErrorBox([&](GtkWidget* box) { text += labelsOf(box); });
  return text;
}

bool labelShown(const std::string& text) {
  bool found = false;
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(toplevels) && !found; ++i) {
    auto* window = static_cast<GtkWidget*>(g_list_model_get_item(toplevels, i));
    found = hasVisibleLabel(window, text);
    g_object_unref(window);
  }
  return found;
}

std::string errorBoxTitle() {
  std::string title;
  // With several boxes open, the one visited last, lowest in the list, gives the title.
  forEachErrorBox([&](GtkWidget* box) { title = gtk_window_get_title(GTK_WINDOW(box)); });
  return title;
}

void closeErrorBoxes() {
  forEachErrorBox([](GtkWidget* box) { gtk_window_destroy(GTK_WINDOW(box)); });
  waitFor([] { return errorBoxText().empty(); }, 2);
}

double screenshot(const std::string& name) {
  // What is complete in the page is drawn with the next frames.
  waitFor([] { return false; }, 0.5);
  const std::string file = std::string(SCREENSHOT_DIR) + "/" + name;
  const std::string capture = "import -window root -crop 723x567+0+0 +repage " + file;
  g_spawn_command_line_sync(capture.c_str(), nullptr, nullptr, nullptr, nullptr);
  gchar* spread = nullptr;
  const std::string measure = "convert " + file + " -format %[fx:standard_deviation] info:";
  g_spawn_command_line_sync(measure.c_str(), &spread, nullptr, nullptr, nullptr);
  // A command that fails without output gives 0, the same as a blank picture.
  const double deviation = spread ? g_ascii_strtod(spread, nullptr) : 0;
  g_free(spread);
  return deviation;
}

long screenshotPixelsOfColour(const std::string& name, const std::string& colour) {
  screenshot(name);
  const std::string file = std::string(SCREENSHOT_DIR) + "/" + name;
  // All but the wanted colour turns transparent, and the extracted alpha is 1 where it matched and
  // 0 elsewhere. Its mean times the area is the count: 0.25 over 20 by 20 pixels gives 100. The
  // quotes keep the # of a colour from starting a comment.
  const std::string count = "convert " + file + " -fuzz 8% +transparent '" + colour + "'" +
                            " -alpha extract -format %[fx:round(mean*w*h)] info:";
  gchar* pixels = nullptr;
  g_spawn_command_line_sync(count.c_str(), &pixels, nullptr, nullptr, nullptr);
  // -1 marks a command that could not be started, as against 0 for no matching pixel.
  const long found = pixels ? std::atol(pixels) : -1;
  g_free(pixels);
  return found;
}

void xdotool(const std::string& commands) { xdotoolTo("Kendrow", commands); }

void xdotoolTo(const std::string& title, const std::string& commands) {
  // The search takes a pattern, so the anchors keep out windows whose titles merely contain this
  // one. Focus comes first for the keys that follow, and the pointer is put inside the window for
  // clicks and scrolling; %1 is the first window found.
  const std::string command = "xdotool search --name '^" + title +
                              "$' windowfocus --sync mousemove --window %1 300 300 " + commands;
  g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, nullptr, nullptr);
}

namespace {

GtkWidget* findButton(GtkWidget* widget, const std::string& label) {
  if (!gtk_widget_get_visible(widget)) return nullptr;
  // The label is null for a button that was given some other child, so it is tested before the
  // comparison.
  if (GTK_IS_BUTTON(widget) && gtk_button_get_label(GTK_BUTTON(widget)) &&
      label == gtk_button_get_label(GTK_BUTTON(widget))) {
    return widget;
  }
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
       child = gtk_widget_get_next_sibling(child)) {
    if (GtkWidget* found = findButton(child, label)) return found;
  }
  return nullptr;
}

}  // namespace

bool clickButton(const std::string& label) {
  GListModel* toplevels = gtk_window_get_toplevels();
  GtkWidget* button = nullptr;
  for (guint i = 0; i < g_list_model_get_n_items(toplevels) && !button; ++i) {
    auto* window = static_cast<GtkWidget*>(g_list_model_get_item(toplevels, i));
    button = findButton(window, label);
    // The button found is borrowed: its window, still held by GTK, keeps it alive after this.
    g_object_unref(window);
  }
  return button && clickWidget(button);
}

bool clickWidget(GtkWidget* widget) {
  GtkWidget* window = GTK_WIDGET(gtk_widget_get_root(widget));
  if (!GTK_IS_WINDOW(window)) return false;
  // A widget just shown is placed with the next frame.
  graphene_rect_t bounds;
  if (!waitFor(
          [&] {
            // The condition itself fills bounds, so after success they are those of the last turn,
            // when the widget had a size and a place.
            return gtk_widget_get_mapped(widget) && gtk_widget_get_width(widget) > 0 &&
                   gtk_widget_compute_bounds(widget, window, &bounds) && bounds.origin.x >= 0 &&
                   bounds.origin.y >= 0;
          },
          5)) {
    return false;
  }
  double surfaceX = 0;
  double surfaceY = 0;
  // The bounds count from the window widget, xdotool from the corner of its surface, which may
  // include a shadow. With an offset of 10, an origin of 40 and a width of 60, x is 10 + 40 + 30 =
  // 80.
  gtk_native_get_surface_transform(GTK_NATIVE(window), &surfaceX, &surfaceY);
  const int x = static_cast<int>(surfaceX + bounds.origin.x + bounds.size.width / 2);
  const int y = static_cast<int>(surfaceY + bounds.origin.y + bounds.size.height / 2);
  xdotoolTo(gtk_window_get_title(GTK_WINDOW(window)),
            "mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  // True means that the click was sent, not that the program has handled it.
  return true;
}

namespace {

pid_t parentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name stands in parentheses and may hold spaces or parentheses itself, so the
  // fields are read after the last one: "7 (a) b) S 1" gives state S and parent 1.
  const size_t close = line.rfind(')');
  char state = 0;
  pid_t parent = 0;
  if (close == std::string::npos ||
      sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2) {
    return 0;
  }
  return parent;
}

bool isBelow(pid_t pid, pid_t ancestor) {
  // Starts at the parent, so a process is not below itself. A process that has gone has parent 0,
  // which ends the walk as process 1 does.
  for (pid_t up = parentOf(pid); up > 1; up = parentOf(up)) {
    if (up == ancestor) return true;
  }
  return false;
}

long residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The number is read past the blanks and up to the unit: "VmRSS:  5120 kB" gives 5120. A
    // zombie has no such line and counts as 0.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

namespace {

std::vector<pid_t> below(pid_t ancestor, const std::string& name) {
  std::vector<pid_t> found;
  GDir* proc = g_dir_open("/proc", 0, nullptr);
  while (const char* entry = g_dir_read_name(proc)) {
    // Entries that are not processes, such as "self", read as 0 and are passed over.
    const auto pid = static_cast<pid_t>(g_ascii_strtoll(entry, nullptr, 10));
    if (pid <= 0 || !isBelow(pid, ancestor)) continue;
    std::ifstream comm("/proc/" + std::string(entry) + "/comm");
    std::string command;
    // An empty name matches every command. Linux keeps only 15 characters of a command name, so a
    // longer name given here finds nothing.
    if (std::getline(comm, command) && command.rfind(name, 0) == 0) found.push_back(pid);
  }
  g_dir_close(proc);
  return found;
}

}  // namespace

std::vector<pid_t> descendants(const std::string& name) { return below(getpid(), name); }

std::vector<pid_t> descendantsOf(pid_t ancestor) { return below(ancestor, ""); }

bool processEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t close = line.rfind(')');
  return close != std::string::npos && line.compare(close, 4, ") Z ") == 0;
}

std::map<std::string, long> treeResidentKiBByCommand() {
  std::map<std::string, long> byCommand;
  std::vector<pid_t> tree = descendants();
  // The list of descendants leaves out this process, so it is added here.
  tree.push_back(getpid());
  for (const pid_t pid : tree) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string command;
    std::getline(comm, command);
    byCommand[command] += residentKiB(pid);
  }
  return byCommand;
}

// Memory shared between processes is counted once for each of them.
long treeResidentKiB() {
  long total = 0;
  for (const auto& [command, kib] : treeResidentKiBByCommand()) total += kib;
  return total;
}
