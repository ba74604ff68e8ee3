#pragma once

#include <string>

// The folder of the program's library for the web process. Empty when it is missing: pages are
// then written by the program's calls alone.
std::string pageWriterFolder();
