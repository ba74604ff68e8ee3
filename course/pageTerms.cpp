/*
 * Turns a page's text into sorted terms with counts and packed positions, then answers lookups
 * from them. The constructor walks the text once, tallying each spelling in a hash table and
 * logging its occurrences, then merges spellings that fold alike, sorts the folded words and
 * writes each one's positions as gaps. The lookups rest on that layout: matching searches the
 * sorted terms, and the terms it returns lead to their own stretch of the position bytes. A
 * position counts words from 1, and checkpoints taken on the same walk turn it back into a byte
 * offset.
 */
#include "pageTerms.h"

#include <algorithm>
#include <unordered_map>

#include "foldText.h"

namespace {

// Holds the tally of one spelling first, then of a folded word, when the tallies of its spellings
// are added up.
struct Seen {
  uint32_t count = 0;
  uint32_t inHeadings = 0;
  uint32_t inLinks = 0;
  uint32_t inCode = 0;
  uint32_t first = 0;
  uint32_t spelling = 0;       // in the order the page's spellings first occur
  uint32_t term = UINT32_MAX;  // of a folded word, its place among the terms; none if empty
};

// A word of the page outside links to other pages: which spelling, and how many words in.
struct Occurrence {
  uint32_t spelling;
  uint32_t position;
};

// Low seven bits first, with the high bit set on every byte but the last: 300 becomes 0xAC 0x02,
// which nextGap reads back as 44 + (2 << 7).
void appendGap(std::vector<uint8_t>& pool, uint32_t gap) {
  while (gap >= 0x80) {
    pool.push_back(static_cast<uint8_t>(gap | 0x80));
    gap >>= 7;
  }
  pool.push_back(static_cast<uint8_t>(gap));
}

// The words of a page as written, counted: an open-addressing table over the page's text, as a
// page has millions of words and only some thousands of spellings.
class WrittenWords {
 public:
  // A slot whose word has a null data pointer is free. The words are views, so the text must
  // outlive the table.
  struct Slot {
    std::string_view word;
    Seen seen;
  };

  // The reference holds only until the next call, which may grow the table and move the slots.
  Seen& operator[](std::string_view word) {
    // Growing at half full, so at 512 spellings in 1024 slots, leaves free slots, without which
    // find would never end for a new word.
    if (used_ * 2 >= slots_.size()) grow();
    Slot& slot = find(slots_, word);
    if (slot.word.data() == nullptr) {
      slot.word = word;
      slot.seen.spelling = static_cast<uint32_t>(used_++);
    }
    return slot.seen;
  }
  size_t size() const { return used_; }
  const std::vector<Slot>& slots() const { return slots_; }

 private:
  static size_t hash(std::string_view word) {
    size_t h = 14695981039346656037ull;
    for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  }
  static Slot& find(std::vector<Slot>& slots, std::string_view word) {
    // Masking works as a remainder only because the size is a power of two: 1024, then doubled.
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
  // page's lengths and its positions.
  std::vector<Occurrence> occurrences;
  uint32_t position = 0;
  // Each cursor passes the ranges that end at or before the word and never turns back, so the
  // ranges must come in text order.
  forEachWordAndName(content.text, [&](size_t at, size_t length, bool name) {
    while (heading != content.headings.end() && heading->end <= at) ++heading;
    while (link != linksElsewhere.end() && link->end <= at) ++link;
    while (code != content.code.end() && code->end <= at) ++code;
    Seen& seen = written[std::string_view(content.text).substr(at, length)];
    if (seen.count++ == 0) seen.first = static_cast<uint32_t>(at);
    // A name adds no word, so it takes the position of the word counted last before it.
    const uint32_t words = name ? 0 : 1;
    words_ += words;
    position += words;
    // Positions 1, 257, 513 and so on get a checkpoint. Without the test of words, a name at such
    // a position would add a second one and shift all that follow.
    if (words > 0 && (position - 1) % kCheckpointEvery == 0) {
      checkpoints_.push_back(static_cast<uint32_t>(at));
    }
    // A word counts in one place only: a heading wins over a link, and a link over a listing.
    if (heading != content.headings.end() && heading->begin <= at) {
      ++seen.inHeadings;
      headingWords_ += words;
    } else if (link != linksElsewhere.end() && link->begin <= at) {
      ++seen.inLinks;
      linkWords_ += words;
      // Leaves before the occurrence is logged, though the position has moved on. A term therefore
      // has exactly count - inLinks stored positions, which the readers rely on.
      return;
    } else if (code != content.code.end() && code->begin <= at) {
      ++seen.inCode;
      codeWords_ += words;
      const size_t listing = static_cast<size_t>(code - content.code.begin());
      if (listing < content.codeHighlighted.size() && content.codeHighlighted[listing]) {
        highlightedWords_ += words;
      }
    }
    occurrences.push_back({seen.spelling, position});
  });
  std::unordered_map<std::string, Seen> seen;
  // Which folded word each spelling is, by its place in the map, whose elements stay put.
  std::vector<const Seen*> foldedOf(written.size());
  for (const auto& [word, counted] : written.slots()) {
    if (word.data() == nullptr) continue;
    auto [entry, added] = seen.try_emplace(foldWord(word), counted);
    foldedOf[counted.spelling] = &entry->second;
    // A new entry already holds this spelling's counts; adding them again would double them.
    if (added) continue;
    entry->second.count += counted.count;
    entry->second.inHeadings += counted.inHeadings;
    entry->second.inLinks += counted.inLinks;
    entry->second.inCode += counted.inCode;
    // The slots come in hash order, so a spelling met later may occur earlier in the text.
    entry->second.first = std::min(entry->second.first, counted.first);
  }
  std::vector<std::pair<const std::string, Seen>*> sorted;
  sorted.reserve(seen.size());
  for (auto& entry : seen) {
    // A word that folds to nothing gets no term; its number stays UINT32_MAX and its occurrences
    // are skipped below.
    if (!entry.first.empty()) sorted.push_back(&entry);
  }
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
  terms_.reserve(sorted.size());
  for (auto* entry : sorted) {
    // Written through to the map's element, where foldedOf finds it.
    entry->second.term = static_cast<uint32_t>(terms_.size());
    terms_.push_back({static_cast<uint32_t>(pool_.size()),
                      static_cast<uint32_t>(entry->first.size()), entry->second.count,
                      entry->second.inHeadings, entry->second.inLinks, entry->second.inCode,
                      entry->second.first});
    pool_ += entry->first;
  }
  pool_.shrink_to_fit();
  // The occurrences sorted by term, each term's in reading order, then written as gaps.
  constexpr uint32_t kNoTerm = UINT32_MAX;
  std::vector<uint32_t> termOfSpelling(foldedOf.size());
  for (size_t spelling = 0; spelling < foldedOf.size(); ++spelling) {
    termOfSpelling[spelling] = foldedOf[spelling]->term;
  }
  // A counting sort: terms with 2, 0 and 3 occurrences give starts of 0, 2, 2, 5, so term t owns
  // the places from starts[t] up to starts[t + 1].
  std::vector<uint32_t> starts(terms_.size() + 1, 0);
  for (const Occurrence& occurrence : occurrences) {
    const uint32_t term = termOfSpelling[occurrence.spelling];
    if (term != kNoTerm) ++starts[term + 1];
  }
  for (size_t t = 0; t < terms_.size(); ++t) starts[t + 1] += starts[t];
  std::vector<uint32_t> byTerm(starts.back());
  std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
  for (const Occurrence& occurrence : occurrences) {
    const uint32_t term = termOfSpelling[occurrence.spelling];
    if (term != kNoTerm) byTerm[next[term]++] = occurrence.position;
  }
  positionStarts_.reserve(terms_.size());
  for (size_t t = 0; t < terms_.size(); ++t) {
    positionStarts_.push_back(static_cast<uint32_t>(positions_.size()));
    // Starting over at 0 lets each term be decoded alone: positions 5, 9, 300 are stored as 5, 4,
    // 291.
    uint32_t last = 0;
    for (uint32_t i = starts[t]; i < starts[t + 1]; ++i) {
      appendGap(positions_, byTerm[i] - last);
      last = byTerm[i];
    }
  }
  positions_.shrink_to_fit();
  checkpoints_.shrink_to_fit();
}

namespace {

uint32_t nextGap(const uint8_t*& at) {
  uint32_t gap = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t byte = *at++;
    gap |= static_cast<uint32_t>(byte & 0x7f) << shift;
    if (byte < 0x80) return gap;
  }
}

}  // namespace

const uint8_t* PageTerms::positionsAt(const Term& term) const {
  // The term's index comes from its address, so it must be an element of terms_, as matching
  // returns, and not a copy.
  return positions_.data() + positionStarts_[static_cast<size_t>(&term - terms_.data())];
}

void PageTerms::positionsOf(const Term& term, std::vector<uint32_t>& positions) const {
  const uint8_t* at = positionsAt(term);
  uint32_t position = 0;
  for (uint32_t left = term.count - term.inLinks; left > 0; --left) {
    position += nextGap(at);
    positions.push_back(position);
  }
}

uint32_t PageTerms::firstPositionOf(const Term& term) const {
  // With no positions stored, the bytes here would belong to another term or lie past the end.
  if (term.count == term.inLinks) return UINT32_MAX;
  const uint8_t* at = positionsAt(term);
  return nextGap(at);
}

size_t PageTerms::offsetOf(uint32_t position, std::string_view text) const {
  if (position == 0 || checkpoints_.empty()) return 0;
  // Position 300 starts from checkpoint 1, which is word 257, and steps 43 words on.
  const size_t checkpoint =
      std::min<size_t>((position - 1) / kCheckpointEvery, checkpoints_.size() - 1);
  size_t at = checkpoints_[checkpoint];
  // Words counted as forEachWord counts them: a name's words each, the name itself not.
  for (size_t left = position - 1 - checkpoint * kCheckpointEvery; left > 0 && at < text.size();
       --left) {
    for (size_t length; at < text.size() && (length = wordByteLength(text, at)) > 0;) at += length;
    while (at < text.size() && wordByteLength(text, at) == 0) ++at;
  }
  return std::min(at, text.size());
}

// The range is half open and empty when nothing matches. The word must be folded already; an empty
// one with prefix matches every term.
std::pair<const PageTerms::Term*, const PageTerms::Term*> PageTerms::matching(std::string_view word,
                                                                              bool prefix) const {
  const Term* begin = terms_.data();
  const Term* end = begin + terms_.size();
  const Term* from = std::lower_bound(
      begin, end, word,
      [this](const Term& term, std::string_view w) { return this->word(term) < w; });
  // Words sharing a prefix stand together in sorted order, so the first mismatch ends the range.
  const Term* to = from;
  while (to != end && (prefix ? this->word(*to).starts_with(word) : this->word(*to) == word)) ++to;
  return {from, to};
}

size_t PageTerms::memoryBytes() const {
  return sizeof(*this) + pool_.capacity() + terms_.capacity() * sizeof(Term) +
         positions_.capacity() +
         (positionStarts_.capacity() + checkpoints_.capacity()) * sizeof(uint32_t);
}
