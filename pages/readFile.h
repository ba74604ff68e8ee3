#pragma once

#include <memory>
#include <string>

#include "HtmlView.h"

// Reads one page file, relative to the working folder, as the page assembly needs it: decoded
// (decodePageText) and with every line, the last one too, ended by exactly one carriage return
// whatever its line end was. Throws PageFileError naming the cause and the file.
std::string readFile(const std::string& fileName);

// Like readFile, for a file of the page set: a name that leads outside the folder "HTML" (by "..",
// or a symbolic link) fails as a missing file.
std::string readPageSetFile(const std::string& fileName);

// The same text as readPageSetFile gives, in pieces as they are asked for. A file that cannot be
// opened fails here; one that fails later, at the piece it fails in.
std::unique_ptr<TextSource> openPageSetFile(const std::string& fileName);
