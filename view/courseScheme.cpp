/*
 * Answers the engine's requests for course addresses with files of the working folder.
 * registerCourseScheme ties serveCourseFile to the scheme; a request then passes a check of the
 * asking page, the lookup of the path and a check of the opened file. It ends either in refuse or
 * in a response that streams the file, so that each way out finishes the request once.
 */
#include "courseScheme.h"

#include <fcntl.h>
#include <gio/gunixinputstream.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webkit/webkit.h>

#include <string>
#include <string_view>

#include "../pages/courseAddress.h"
#include "GObjectRef.h"

namespace {

// Only documents of the course may read its files: written about:blank pages and the scheme's own.
// A web page the view may show gets nothing, whatever it asks.
bool isCourseDocument(const char* address) {
  if (!address) return false;
  const std::string_view page(address);
  // The colon ends the scheme's name, so that a longer scheme beginning with the same letters does
  // not match.
  const std::string course = std::string(kCourseScheme) + ":";
  return page == "about:blank" || page.starts_with("about:blank?") || page.starts_with(course);
}

void refuse(WebKitURISchemeRequest* request, GIOErrorEnum code, const char* message) {
  GError* error = g_error_new_literal(G_IO_ERROR, code, message);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void serveCourseFile(WebKitURISchemeRequest* request, gpointer) {
  WebKitWebView* requester = webkit_uri_scheme_request_get_web_view(request);
  if (!requester || !isCourseDocument(webkit_web_view_get_uri(requester))) {
    refuse(request, G_IO_ERROR_PERMISSION_DENIED, "Not a document of the course");
    return;
  }
  const auto path = courseFilePath(webkit_uri_scheme_request_get_uri(request), workingFolder());
  if (!path) {
    refuse(request, G_IO_ERROR_NOT_FOUND, "Not a file of the course");
    return;
  }
  // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer. fstat then asks
  // about the file just opened, not about whatever the path names by that time.
  const int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) close(fd);
    refuse(request, G_IO_ERROR_NOT_FOUND, "Not a file of the course");
    return;
  }

  // TRUE hands the descriptor to the stream, which closes it; nothing else may close it from here
  // on.
  const GObjectRef<GInputStream> stream(g_unix_input_stream_new(fd, TRUE));
  const GObjectRef<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), info.st_size));
  webkit_uri_scheme_response_set_content_type(response.get(), courseFileMimeType(*path).c_str());

  // The course's written pages have the origin "null"; allowing exactly that origin lets their
  // scripts fetch page-set files, while a web page's origin never matches.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  const char* origin =
      soup_message_headers_get_one(webkit_uri_scheme_request_get_http_headers(request), "Origin");
  if (origin && std::string_view(origin) == "null") {
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "null");
  }
  // The response takes over the headers, so they are not released here.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void registerCourseScheme(WebKitWebContext* context) {
  const std::string scheme(kCourseScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serveCourseFile, nullptr,
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Lets pages of another origin ask for the scheme's files at all; the header set in
  // serveCourseFile then decides which of them may read the answer.
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}
