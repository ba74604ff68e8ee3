#pragma once

#include <string>

// Reads one page file, relative to the working folder, as the page assembly needs it: decoded
// (decodePageText) and with every line, the last one too, ended by exactly one carriage return
// whatever its line end was. Throws PageFileError naming the cause and the file.
std::string readFile(const std::string& fileName);

// Like readFile, for a file of the page set: a name that leads outside the folder "HTML" (by "..",
// or a symbolic link) fails as a missing file.
std::string readPageSetFile(const std::string& fileName);

// Line ends LF and CR LF become one CR each; a last line without one gets it too.
void endLinesWithCarriageReturns(std::string& text);
