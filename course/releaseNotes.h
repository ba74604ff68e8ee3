#pragma once

#include "pageContent.h"

// Whether a page is release notes: its headings name versions, newest first ("Version 3.1.2",
// "2.0rc1", "1.4.0 (2023-01-02)", each within its first two words). A book's numbered sections go
// up, and a reference that groups its entries by the version that brought them ("Policies
// Introduced by CMake 3.27") names them later in the heading.
bool isReleaseNotes(const PageContent& content);
