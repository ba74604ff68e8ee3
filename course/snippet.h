#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "query.h"

struct SnippetPart {
  std::string text;
  bool match;
};

// A piece of text around the match at offset, cut at words, with the words that match marked.
std::vector<SnippetPart> snippetAround(std::string_view text, size_t offset,
                                       const std::vector<QueryWord>& words);
