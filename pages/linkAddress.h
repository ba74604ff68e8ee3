#pragma once

#include <string>
#include <string_view>

// The address an href or src holds as the engine reads it, by the URL standard: C0 controls and
// spaces stripped from both ends, and every tab and line end inside dropped. `href=" https://…"`
// is a web address, not a file whose name starts with a space.
std::string linkAddressOf(std::string_view written);
