#pragma once

#include <functional>
#include <string>

typedef struct _GtkWindow GtkWindow;

// Starts the course in folder in a window of its own.
using CourseLauncher = std::function<void(const std::string& folder)>;

// Asks for a course folder with the desktop's folder chooser. A folder that holds a course goes
// to launch; for any other, a message says why nothing opens.
void chooseCourse(GtkWindow* parent, CourseLauncher launch);

// What the chooser's Open does with the folder chosen.
void openChosenCourse(GtkWindow* parent, const std::string& chosen, const CourseLauncher& launch);

// A new process of this program, started as `vastrel FOLDER`, that outlives this one.
void launchCourseProcess(GtkWindow* parent, const std::string& folder);
