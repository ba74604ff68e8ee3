#pragma once

#include <string_view>

#include "pageContent.h"

// Whether a page is release notes: its headings name versions, newest first ("Version 3.1.2",
// "2.0rc1", "1.4.0 (2023-01-02)", each within its first two words). A book's numbered sections go
// up, and a reference that groups its entries by the version that brought them ("Policies
// Introduced by CMake 3.27") names them later in the heading.
bool isReleaseNotes(const PageContent& content);
// Whether a title names a version within its first two words, as a release's own page does:
// "CMake 3.6 Release Notes", "pytest-5.2.3", "6.1.0"; not a numbered section's, "5.1. Lists".
bool namesAVersion(std::string_view title);
