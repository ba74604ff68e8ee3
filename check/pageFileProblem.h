#pragma once

#include <string>

// Why a body file of the page set could not be read, as an author would put it, from the error
// the viewer gives the reader ("File not found: HTML/lesson9.html"), e.g.
// `page "lesson9" not found (HTML/lesson9.html)`.
std::string pageFileProblem(const std::string& bodyFile, const std::string& readError);

// A file beside bodyFile whose name differs from it only in case, e.g. "HTML/Lesson1.html", or "".
std::string caseVariantOf(const std::string& bodyFile);
