#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <memory>
#include <string>

#include "../view/rendering.h"
#include "Unit1.h"
#include "runtimeFolder.h"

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

int main() {
  const RuntimeFolder runtimeFolder;
  chooseWindowRenderer();
  const std::string title = applicationTitle();
  g_set_prgname(title.c_str());
  g_set_application_name(title.c_str());

  // Every start is a course of its own: no single-instance activation.
  GtkApplication* application = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
  std::unique_ptr<TForm1> Form1;
  g_signal_connect(application, "activate", G_CALLBACK(+[](GtkApplication* app, gpointer data) {
                     auto& form = *static_cast<std::unique_ptr<TForm1>*>(data);
                     form = std::make_unique<TForm1>(app);
                     gtk_window_present(form->window());
                   }),
                   &Form1);
  // A session ending or a terminal's Ctrl+C closes the window properly, so the engine can remove
  // what it keeps while it runs.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    g_unix_signal_add(signal, G_SOURCE_FUNC(+[](gpointer app) {
                        g_application_quit(G_APPLICATION(app));
                        return G_SOURCE_CONTINUE;
                      }),
                      application);
  }
  const int status = g_application_run(G_APPLICATION(application), 0, nullptr);
  Form1.reset();
  g_object_unref(application);
  return status;
}
