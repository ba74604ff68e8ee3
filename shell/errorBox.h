#pragma once

#include <string>

typedef struct _GtkWindow GtkWindow;

// The standard error box: modal over parent, the error icon, the message, the application title
// as its title. Returns at once; the program carries on while it is shown.
void showErrorBox(GtkWindow* parent, const std::string& message);
