/*
 * Lets the reader pick a course folder and opens it through a launcher supplied by the caller.
 * chooseCourse shows the chooser and returns; chosen() receives the answer later and passes the
 * path to openChosenCourse, which either launches the course or shows an error box.
 * launchCourseProcess starts this same program again with the folder as its argument.
 */
#include "openCourse.h"

#include <gtk/gtk.h>

#include <memory>

#include "../text/GlibText.h"
#include "../text/folderPaths.h"
#include "courseFolder.h"
#include "errorBox.h"
#include "ownVariables.h"

namespace {

// Holds what chosen() needs once chooseCourse has returned. The parent is a counted reference,
// taken and dropped by hand.
struct Choosing {
  GtkWindow* parent;
  CourseLauncher launch;
};

void chosen(GtkNativeDialog* chooser, int response, gpointer data) {
  const std::unique_ptr<Choosing> choosing(static_cast<Choosing*>(data));
  GFile* file = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    // With no folder selected, Open means the folder the chooser is in.
    file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(chooser));
    if (!file) file = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
  }
  // Null after Cancel, and also for a place that has no local path; nothing opens then.
  const GlibText path(file ? g_file_get_path(file) : nullptr);
  if (path) openChosenCourse(choosing->parent, path.get(), choosing->launch);
  if (file) g_object_unref(file);
  g_object_unref(choosing->parent);
  g_object_unref(chooser);
}

}  // namespace

void openChosenCourse(GtkWindow* parent, const std::string& chosen, const CourseLauncher& launch) {
  const CourseLookup course = findCourse(chosen);
  if (course.folder.empty()) {
    showErrorBox(parent, "Cannot open " + chosen + ": " + course.problem);
  } else {
    launch(course.folder);
  }
}

void chooseCourse(GtkWindow* parent, CourseLauncher launch) {
  // The chooser would record the folder among the recent files: the program writes nothing.
  g_object_set(gtk_settings_get_for_display(gtk_widget_get_display(GTK_WIDGET(parent))),
               "gtk-recent-files-enabled", FALSE, nullptr);
  // The reference this returns is kept while the chooser is on screen and dropped at the end of
  // chosen().
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      "Open Course", parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Open", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  g_object_ref(parent);
  auto* choosing = new Choosing{parent, std::move(launch)};
  g_signal_connect(chooser, "response", G_CALLBACK(chosen), choosing);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

void launchCourseProcess(GtkWindow* parent, const std::string& folder) {
  const std::string program = programPath();
  gchar* argv[] = {const_cast<gchar*>(program.c_str()), const_cast<gchar*>(folder.c_str()),
                   nullptr};
  gchar** environment = givenEnvironment();
  // Stays null if the program's path is empty, as no spawn is tried then; the message goes without
  // a reason in that case.
  GError* error = nullptr;
  // Spawned through an intermediate process, so the course's window lives on after this one.
  if (program.empty() || !g_spawn_async(nullptr, argv, environment, G_SPAWN_DEFAULT, nullptr,
                                        nullptr, nullptr, &error)) {
    showErrorBox(parent, "The course in " + folder + " cannot be opened" +
                             (error ? std::string(": ") + error->message : std::string()));
  }
  g_strfreev(environment);
  if (error) g_error_free(error);
}
