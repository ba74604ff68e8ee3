#pragma once

#include "findings.h"

// Checks the course in the working folder for what a reader would stumble on (errors), what
// works by chance or not on Linux (warnings) and what an author may want to know (notes). Reads
// the page set as the viewer does and writes nothing.
CheckReport checkCourse();
