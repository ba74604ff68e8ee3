#pragma once

#include <string>
#include <vector>

// Gives this process, and the programs it starts, a home of its own, with every XDG folder in it,
// whose desktop opens web and mail addresses and course files of the kinds below with a script that
// writes down each address it is given. Call before GTK starts, since GLib reads the user's folders
// once.
void installDesktopRecorder();

// The files the desktop opens with it, by type.
inline constexpr const char* kRecordedFileTypes[] = {"application/zip",
                                                     "application/vnd.oasis.opendocument.text",
                                                     "image/tiff", "application/octet-stream"};

// What the desktop was asked to open since the last clear, in order.
std::vector<std::string> desktopReceived();
void clearDesktopReceived();

// Files under that home that neither the recorder made nor its script wrote, relative to the home.
std::vector<std::string> filesWrittenInHome();
// The same, then removed, so that each is blamed on one test alone.
std::vector<std::string> takeFilesLeftInHome();
