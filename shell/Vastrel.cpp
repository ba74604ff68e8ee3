#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../check/checkCourse.h"
#include "../view/rendering.h"
#include "Unit1.h"
#include "commandLine.h"
#include "runtimeFolder.h"
#include "workingFolder.h"

namespace {

// The executable's own name without its extension: the title of every error box.
std::string applicationTitle() {
  gchar* executable = g_file_read_link("/proc/self/exe", nullptr);
  gchar* base = g_path_get_basename(executable ? executable : "vastrel");
  std::string title(base);
  g_free(base);
  g_free(executable);
  const size_t dot = title.rfind('.');
  if (dot != std::string::npos && dot > 0) title.erase(dot);
  return title;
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
  gtk_init();

  // No application object: every start is a course of its own, with no single-instance
  // activation, and nothing waits for a session bus.
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  {
    TForm1 Form1;
    g_signal_connect(Form1.window(), "close-request", G_CALLBACK(+[](GtkWindow*, GMainLoop* l) {
                       g_main_loop_quit(l);
                       return FALSE;
                     }),
                     loop);
    // A session ending or a terminal's Ctrl+C closes the window properly, so the engine can
    // remove what it keeps while it runs.
    std::vector<guint> signalSources;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      signalSources.push_back(g_unix_signal_add(signal, G_SOURCE_FUNC(+[](gpointer window) {
                                                  gtk_window_close(GTK_WINDOW(window));
                                                  return G_SOURCE_CONTINUE;
                                                }),
                                                Form1.window()));
    }
    gtk_window_present(Form1.window());
    g_main_loop_run(loop);
    for (const guint source : signalSources) g_source_remove(source);
  }
  g_main_loop_unref(loop);
  return 0;
}
