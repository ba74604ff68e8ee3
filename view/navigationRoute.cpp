/*
 * Sorts a navigation by its scheme, then by who started it. In-page schemes are shown, course
 * addresses go through the course folder's files, and the rest reach the desktop only for the
 * reader. Nothing is opened here: the caller acts on the returned decision.
 */
#include "navigationRoute.h"

#include <glib.h>

#include <string_view>

#include "../pages/courseAddress.h"
#include "../text/GlibText.h"

namespace {

// Schemes whose documents the engine makes without reading anything.
bool isInPageScheme(std::string_view scheme) {
  return scheme == "about" || scheme == "data" || scheme == "blob" || scheme == "javascript";
}

RouteDecision courseFileRoute(const std::string& address, bool fromReader,
                              const std::string& courseRoot, const ShowsMimeType& viewShows) {
  const auto path = courseFilePath(address, courseRoot);
  if (!path) {
    if (!fromReader) return {Route::Refuse, {}};
    return {Route::NotInCourse, coursePathOf(address).value_or(address)};
  }
  // Tested before fromReader, so a page's own script may still move to a course file the view can
  // show.
  if (viewShows(courseFileMimeType(*path))) return {Route::Show, {}};
  if (!fromReader) return {Route::Refuse, {}};
  const GlibText uri(g_filename_to_uri(path->c_str(), nullptr, nullptr));
  if (!uri) return {Route::NotInCourse, *path};
  return {Route::OpenOnDesktop, uri.get()};
}

}  // namespace

RouteDecision routeNavigation(const std::string& address, bool fromReader,
                              const std::string& courseRoot, const ShowsMimeType& viewShows) {
  // GLib gives the scheme in lowercase, so "DATA:" matches as well; null means the address has
  // none.
  const char* scheme = g_uri_peek_scheme(address.c_str());
  if (!scheme || isInPageScheme(scheme)) return {Route::Show, {}};
  if (scheme == kCourseScheme) {
    // A page's "#section" link, resolved against the head's <base href="$prgmURL">, names the
    // course folder: the author meant the page itself.
    const size_t hash = address.find('#');
    // Only the bare course address counts: with "#part" after it the target is "part", while a
    // file's address with a fragment goes on to courseFileRoute.
    if (hash != std::string::npos && address.substr(0, hash) == courseAddressOf(courseRoot)) {
      return {Route::JumpInPage, address.substr(hash + 1)};
    }
    return courseFileRoute(address, fromReader, courseRoot, viewShows);
  }
  if (!fromReader) return {Route::Refuse, {}};
  return {Route::OpenOnDesktop, address};
}
