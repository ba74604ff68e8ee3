#pragma once

#include <cstdint>
#include <vector>

// One of the query's words where a page has it, as a count of words from the page's start.
struct WordAt {
  uint32_t position;
  uint32_t word;  // which of the query's

  bool operator<(const WordAt& other) const {
    return position != other.position ? position < other.position : word < other.word;
  }
};

// What the query's words add to a page for standing near one another: a page that has them
// together, as "outer loop" in a section on nested loops, is more about what is asked than one that
// has each far from the others. Each pair of words adds by how often they come within a few words
// of each other, the nearer the more, saturated as a word's weight is, and scaled by the rarer
// word's rarity. lengthRatio: the page's length against the course's average; a long page has more
// chances of such meetings.
// at: in reading order.
struct Nearness {
  double score = 0;
  uint32_t firstMeeting = 0;  // where the first two words near each other begin; 0: nowhere
};
Nearness nearnessOf(const std::vector<WordAt>& at, const std::vector<double>& rarity,
                    double lengthRatio);
