#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../shell/Unit1.h"

// Runs the main loop until the condition holds; false when it did not within the time.
bool waitFor(const std::function<bool()>& condition, double seconds = 20);

// Runs a function body in the page and returns its result as text ("error: ..." on failure).
std::string evaluate(WebKitHtmlView& view, const std::string& functionBody);

// The text of the error box shown over the window, or "" when there is none.
std::string errorBoxText();
std::string errorBoxTitle();
void closeErrorBoxes();

// A label with this text is shown in one of the program's windows.
bool labelShown(const std::string& text);

// Sends real input to the program's window through the X server: xdotool's commands, e.g.
// "key F5", "type apple", "click 8".
void xdotool(const std::string& commands);
// The same to the window of the program with this title.
void xdotoolTo(const std::string& title, const std::string& commands);
// Clicks, with real input, the button of the program's windows whose label reads label.
bool clickButton(const std::string& label);
// Clicks, with real input, the middle of this widget of one of the program's windows.
bool clickWidget(GtkWidget* widget);

// The processes below this one, the engine's among them; those whose command name starts with
// name when one is given.
std::vector<pid_t> descendants(const std::string& name = "");
// The processes below that one, whatever their name.
std::vector<pid_t> descendantsOf(pid_t ancestor);
// The process has ended: gone, or a zombie nobody has reaped.
bool processEnded(pid_t pid);
// Resident memory of this process and all below it, in KiB: in all, and by command name.
long treeResidentKiB();
std::map<std::string, long> treeResidentKiBByCommand();

// Saves what the window shows, for a person to look at, and returns the spread of its pixels'
// values (0 for a blank window).
double screenshot(const std::string& name);
// The same, and how many of its pixels are of this colour (an ImageMagick colour name), give or
// take the blending of their edges.
long screenshotPixelsOfColour(const std::string& name, const std::string& colour);
