#include "pageTerms.h"

#include <algorithm>
#include <unordered_map>

#include "foldText.h"

PageTerms::PageTerms(const PageContent& content) {
  struct Seen {
    uint32_t count = 0;
    uint32_t inHeadings = 0;
    uint32_t first = 0;
  };
  std::unordered_map<std::string, Seen> seen;
  auto heading = content.headings.begin();
  forEachWord(content.text, [&](size_t at, size_t length) {
    while (heading != content.headings.end() && heading->end <= at) ++heading;
    auto [entry, added] =
        seen.try_emplace(foldWord(std::string_view(content.text).substr(at, length)));
    if (added) entry->second.first = static_cast<uint32_t>(at);
    ++entry->second.count;
    if (heading != content.headings.end() && heading->begin <= at) ++entry->second.inHeadings;
  });
  std::vector<const std::pair<const std::string, Seen>*> sorted;
  sorted.reserve(seen.size());
  for (const auto& entry : seen) {
    if (!entry.first.empty()) sorted.push_back(&entry);
  }
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
  terms_.reserve(sorted.size());
  for (const auto* entry : sorted) {
    terms_.push_back({static_cast<uint32_t>(pool_.size()),
                      static_cast<uint32_t>(entry->first.size()), entry->second.count,
                      entry->second.inHeadings, entry->second.first});
    pool_ += entry->first;
  }
  pool_.shrink_to_fit();
}

std::pair<const PageTerms::Term*, const PageTerms::Term*> PageTerms::matching(std::string_view word,
                                                                              bool prefix) const {
  const Term* begin = terms_.data();
  const Term* end = begin + terms_.size();
  const Term* from = std::lower_bound(
      begin, end, word,
      [this](const Term& term, std::string_view w) { return this->word(term) < w; });
  const Term* to = from;
  while (to != end && (prefix ? this->word(*to).starts_with(word) : this->word(*to) == word)) ++to;
  return {from, to};
}

size_t PageTerms::memoryBytes() const {
  return sizeof(*this) + pool_.capacity() + terms_.capacity() * sizeof(Term);
}
