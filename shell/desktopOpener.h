#pragma once

#include <string>

typedef struct _GtkWindow GtkWindow;

// Hands an address to the desktop's default application for it: a browser for web pages, the
// mail program for mail addresses, the application for a file's type. When there is none, one
// error box over parent says so.
void openOnDesktop(GtkWindow* parent, const std::string& address);
