#pragma once

#include <string>
#include <vector>

// Gives this process, and the programs it starts, a home of its own whose desktop opens web and
// mail addresses and zip files with a script that writes down each address it is given. Call
// before GTK starts, since GLib reads the user's folders once.
void installDesktopRecorder();

// What the desktop was asked to open since the last clear, in order.
std::vector<std::string> desktopReceived();
void clearDesktopReceived();
