#include <adwaita.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "../check/checkCourse.h"
#include "../text/GlibText.h"
#include "../text/folderPaths.h"
#include "../view/rendering.h"
#include "Unit1.h"
#include "commandLine.h"
#include "runtimeFolder.h"
#include "workingFolder.h"

namespace {

// The executable's own name without its extension: the title of every error box.
std::string applicationTitle() {
  const std::string executable = programPath();
  std::string title =
      GlibText(g_path_get_basename(executable.empty() ? "vastrel" : executable.c_str())).get();
  const size_t dot = title.rfind('.');
  if (dot != std::string::npos && dot > 0) title.erase(dot);
  return title;
}

// The one window of this process and what closes it.
struct MainWindow {
  std::optional<TForm1> form;
  std::vector<guint> signalSources;
};

void openWindow(GtkApplication* application, MainWindow* opened) {
  TForm1& form = *opened->form;
  gtk_window_set_application(form.window(), application);
  // A session ending or a terminal's Ctrl+C closes the window properly, so the engine can remove
  // what it keeps while it runs.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    opened->signalSources.push_back(g_unix_signal_add(signal, G_SOURCE_FUNC(+[](gpointer window) {
                                                        gtk_window_close(GTK_WINDOW(window));
                                                        return G_SOURCE_CONTINUE;
                                                      }),
                                                      form.window()));
  }
  gtk_window_present(form.window());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string title = applicationTitle();
  g_set_prgname(title.c_str());
  g_set_application_name(title.c_str());
  // Before anything needs a display, so that the command line's answers need none.
  const StartUp startUp = parseCommandLine(argc, argv);
  std::fputs(startUp.output.c_str(), stdout);
  std::fputs(startUp.error.c_str(), stderr);
  if (startUp.exitStatus) return *startUp.exitStatus;
  if (!startUp.courseFolder.empty() && chdir(startUp.courseFolder.c_str()) != 0) {
    std::fprintf(stderr, "%s: %s: %s\n", title.c_str(), startUp.courseFolder.c_str(),
                 std::strerror(errno));
    return kExitUsage;
  }
  if (startUp.check) {
    fixWorkingFolder();
    const CheckReport report = checkCourse();
    const Listing listing = startUp.quiet ? Listing::ErrorsOnly : Listing::Everything;
    std::fputs((startUp.json ? formatJson(report) : formatText(report, listing)).c_str(), stdout);
    return exitStatusOf(report);
  }

  const RuntimeFolder runtimeFolder;
  chooseRenderers();
  // Without a display gtk_init() would end the process itself and leave the runtime folder behind.
  if (!gtk_init_check()) {
    const char* display = g_getenv("WAYLAND_DISPLAY");
    if (!display) display = g_getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open display: %s\n", title.c_str(), display ? display : "");
    return 1;
  }
  // The window, and with it the first page's load, before the application starts: the engine
  // starts its processes meanwhile, where it would wait for the application otherwise.
  MainWindow mainWindow;
  mainWindow.form.emplace();
  // The desktop knows the window by this id, the name of its launcher and icon. Not unique: every
  // course is a process of its own, and nothing waits for a name on the session bus or needs one.
  // The application object also brings the desktop's style, dark or high contrast, to the window
  // and the pages.
  AdwApplication* application = adw_application_new(VASTREL_APP_ID, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(application, "activate", G_CALLBACK(openWindow), &mainWindow);
  // The command line is ours and has been read: the application is given none.
  const int status = g_application_run(G_APPLICATION(application), 0, nullptr);
  for (const guint source : mainWindow.signalSources) g_source_remove(source);
  mainWindow.form.reset();
  g_object_unref(application);
  return status;
}
