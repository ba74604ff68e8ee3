#pragma once

#include <string>
#include <string_view>

// The English stem of a folded word ("tests", "testing" and "tested" are "test"), or an empty
// string for a word the search takes only as written: a name joined by underscores, a word with
// digits, or one of fewer than three letters.
std::string stemOf(std::string_view folded);

// Whether two words of one stem differ only in an inflection: "tests" and "testing", "handle"
// and "handling", "run" and "running", but not "action" and "actionable": a stem also joins words
// whose meanings have parted.
bool inflectedAlike(std::string_view a, std::string_view b);

// The start every word of that stem begins with: a stem can end otherwise than its words do
// ("hoping" is "hope", "happy" is "happi").
std::string_view stemStart(std::string_view stem);
