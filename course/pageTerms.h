#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pageContent.h"

// The folded words of one page with how often and where they occur, sorted by word, so that a
// word or every word with a prefix is found by binary search.
class PageTerms {
 public:
  struct Term {
    uint32_t offset;  // of the word in the pool
    uint32_t length;
    uint32_t count;  // occurrences in all
    uint32_t inHeadings;
    uint32_t inLinks;  // to other pages, outside headings
    uint32_t inCode;   // in listings, outside headings and links
    uint32_t first;    // byte offset in the page's text of the first occurrence
  };

  // linksElsewhere: the text of the links that lead away from the page, in order.
  PageTerms(const PageContent& content, const std::vector<TextRange>& linksElsewhere = {});

  std::string_view word(const Term& term) const {
    return {pool_.data() + term.offset, term.length};
  }
  // The terms whose word is word, or starts with it when prefix.
  std::pair<const Term*, const Term*> matching(std::string_view word, bool prefix) const;
  size_t memoryBytes() const;
  // Appends to positions where the term occurs outside links to other pages, as counts of words
  // from the page's start, in reading order. A name joined by underscores is at its last word.
  void positionsOf(const Term& term, std::vector<uint32_t>& positions) const;
  // The first of those positions, or UINT32_MAX when the term is only in links to other pages.
  uint32_t firstPositionOf(const Term& term) const;
  // The byte offset in text, the page's, of the word at a position positionsOf gives.
  size_t offsetOf(uint32_t position, std::string_view text) const;

  // How many words the page's text has, how many of them lie in headings, and in links elsewhere.
  uint32_t words() const { return words_; }
  uint32_t headingWords() const { return headingWords_; }
  uint32_t linkWords() const { return linkWords_; }
  uint32_t codeWords() const { return codeWords_; }
  // Of those in listings, how many lie in listings highlighted as a program's source.
  uint32_t highlightedWords() const { return highlightedWords_; }

 private:
  std::string pool_;
  std::vector<Term> terms_;
  // Each term's positions, ascending, as the gaps between them, seven bits to a byte, and where
  // each term's begin: apart from the terms, which a search reads for every page.
  std::vector<uint8_t> positions_;
  std::vector<uint32_t> positionStarts_;
  const uint8_t* positionsAt(const Term& term) const;
  // The byte offset of every kCheckpointEvery-th word, from the first, for offsetOf to start near.
  static constexpr uint32_t kCheckpointEvery = 256;
  std::vector<uint32_t> checkpoints_;
  uint32_t words_ = 0;
  uint32_t headingWords_ = 0;
  uint32_t linkWords_ = 0;
  uint32_t codeWords_ = 0;
  uint32_t highlightedWords_ = 0;
};
