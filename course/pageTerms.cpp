#include "pageTerms.h"

#include <algorithm>
#include <unordered_map>

#include "foldText.h"

namespace {

struct Seen {
  uint32_t count = 0;
  uint32_t inHeadings = 0;
  uint32_t inLinks = 0;
  uint32_t inCode = 0;
  uint32_t first = 0;
};

// The words of a page as written, counted: an open-addressing table over the page's text, as a
// page has millions of words and only some thousands of spellings.
class WrittenWords {
 public:
  struct Slot {
    std::string_view word;
    Seen seen;
  };

  Seen& operator[](std::string_view word) {
    if (used_ * 2 >= slots_.size()) grow();
    Slot& slot = find(slots_, word);
    if (slot.word.data() == nullptr) {
      slot.word = word;
      ++used_;
    }
    return slot.seen;
  }
  const std::vector<Slot>& slots() const { return slots_; }

 private:
  static size_t hash(std::string_view word) {
    size_t h = 14695981039346656037ull;
    for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  }
  static Slot& find(std::vector<Slot>& slots, std::string_view word) {
    const size_t mask = slots.size() - 1;
    for (size_t i = hash(word) & mask;; i = (i + 1) & mask) {
      if (slots[i].word.data() == nullptr || slots[i].word == word) return slots[i];
    }
  }
  void grow() {
    std::vector<Slot> larger(slots_.empty() ? 1024 : slots_.size() * 2);
    for (const Slot& slot : slots_) {
      if (slot.word.data() != nullptr) find(larger, slot.word) = slot;
    }
    slots_.swap(larger);
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace

PageTerms::PageTerms(const PageContent& content, const std::vector<TextRange>& linksElsewhere) {
  // Counted as written first, then folded once for each distinct spelling.
  WrittenWords written;
  auto heading = content.headings.begin();
  auto link = linksElsewhere.begin();
  auto code = content.code.begin();
  // A name joined by underscores is a term of its own besides its words, which alone make the
  // page's lengths.
  forEachWordAndName(content.text, [&](size_t at, size_t length, bool name) {
    while (heading != content.headings.end() && heading->end <= at) ++heading;
    while (link != linksElsewhere.end() && link->end <= at) ++link;
    while (code != content.code.end() && code->end <= at) ++code;
    Seen& seen = written[std::string_view(content.text).substr(at, length)];
    if (seen.count++ == 0) seen.first = static_cast<uint32_t>(at);
    const uint32_t words = name ? 0 : 1;
    words_ += words;
    if (heading != content.headings.end() && heading->begin <= at) {
      ++seen.inHeadings;
      headingWords_ += words;
    } else if (link != linksElsewhere.end() && link->begin <= at) {
      ++seen.inLinks;
      linkWords_ += words;
    } else if (code != content.code.end() && code->begin <= at) {
      ++seen.inCode;
      codeWords_ += words;
    }
  });
  std::unordered_map<std::string, Seen> seen;
  for (const auto& [word, counted] : written.slots()) {
    if (word.data() == nullptr) continue;
    auto [entry, added] = seen.try_emplace(foldWord(word), counted);
    if (added) continue;
    entry->second.count += counted.count;
    entry->second.inHeadings += counted.inHeadings;
    entry->second.inLinks += counted.inLinks;
    entry->second.inCode += counted.inCode;
    entry->second.first = std::min(entry->second.first, counted.first);
  }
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
                      entry->second.inHeadings, entry->second.inLinks, entry->second.inCode,
                      entry->second.first});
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
