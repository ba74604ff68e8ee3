#pragma once

#include <string>
#include <string_view>

// The real path of path, with symbolic links, "." and ".." resolved; "" when there is none, with
// errno telling why.
std::string realPathOf(const std::string& path);

// The running program's own file, as the system names it; "" when it cannot be read.
std::string programPath();

// path is folder itself or lies below it; both absolute and canonical.
bool isWithin(std::string_view path, std::string_view folder);
