#pragma once

typedef struct _WebKitWebContext WebKitWebContext;

// Serves the working folder's files, read-only, to the course's own documents through the
// course scheme; once per context.
void registerCourseScheme(WebKitWebContext* context);
