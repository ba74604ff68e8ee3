#pragma once

#include <functional>
#include <string>

// Where a navigation of the view goes. The view shows the course's pages and the course files it
// can show itself; everything else belongs to the desktop, and only when the reader asked for it,
// so that a page cannot open browser windows by itself.
enum class Route {
  Show,           // the view goes there
  OpenOnDesktop,  // the desktop's default application opens the target instead
  Refuse,         // nothing happens
  NotInCourse,    // a course address that names no file of the course: the reader is told
  JumpInPage,     // a section of the page shown: the view scrolls to it
};

struct RouteDecision {
  Route route;
  // For OpenOnDesktop: the address, or the file:// address of a course file. For NotInCourse: the
  // path the address names, for the reader. For JumpInPage: the section's name.
  std::string target;
};

using ShowsMimeType = std::function<bool(const std::string& mimeType)>;

// fromReader: a click or key of the reader started it. courseRoot: the folder the course scheme
// serves.
RouteDecision routeNavigation(const std::string& address, bool fromReader,
                              const std::string& courseRoot, const ShowsMimeType& viewShows);
