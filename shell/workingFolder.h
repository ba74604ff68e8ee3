#pragma once

#include <string_view>

// A program started from a build folder ending in "Debug" works from two levels up, where its page
// set lies. Only the last five characters count, case-sensitively.
bool endsInDebug(std::string_view path);

// Applies that rule to the current directory; a failed change goes unreported.
void fixWorkingFolder();
