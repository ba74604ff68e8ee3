#pragma once

#include <string>

// Where a course given by the reader lies: the folder to start the program in.
struct CourseLookup {
  // Absolute; empty when there is no course.
  std::string folder;
  // What is wrong, when folder is empty: a sentence of the system's or of ours.
  std::string problem;
};

// The course folder itself, its "HTML" folder or a file inside that folder all mean the course
// folder. It must hold a page set, looked for where the program will look once started there.
CourseLookup findCourse(const std::string& given);
