#pragma once

#include <string>
#include <vector>

// Gives this process, and the programs it starts, a throw-away home of its own, with all its XDG
// folders in it, whose desktop opens web and mail addresses and zip files with a script that
// writes down each address it is given. Call before GTK starts, since GLib reads the user's
// folders once.
void installDesktopRecorder();

// The files in that home other than the recorder's own, which the program promises never to
// write: listed, then removed, so that each is blamed once.
std::vector<std::string> takeFilesLeftInHome();

// What the desktop was asked to open since the last clear, in order.
std::vector<std::string> desktopReceived();
void clearDesktopReceived();
