#include "searchIndex.h"

#include <algorithm>
#include <map>

#include "foldText.h"
#include "parallel.h"

namespace {

// An occurrence in a heading counts as much as this many in the text.
constexpr unsigned kHeadingWeight = 4;

std::string titleOf(const CoursePage& page) {
  const PageContent& content = *page.content;
  if (content.headings.empty()) return page.name;
  const TextRange range = content.headings[content.firstH1 >= 0 ? content.firstH1 : 0];
  std::string title = content.text.substr(range.begin, range.end - range.begin);
  return title.empty() ? page.name : title;
}

std::vector<std::string> foldedWords(std::string_view text) {
  std::vector<std::string> words;
  forEachWord(
      text, [&](size_t at, size_t length) { words.push_back(foldWord(text.substr(at, length))); });
  return words;
}

}  // namespace

SearchIndex::SearchIndex(CourseCrawl crawl, const SearchIndex* previous)
    : crawl_(std::move(crawl)) {
  std::map<const PageContent*, std::shared_ptr<const PageTerms>> before;
  if (previous) {
    for (size_t i = 0; i < previous->pages_.size(); ++i) {
      before[previous->crawl_.pages[i].content.get()] = previous->pages_[i].terms;
    }
  }
  pages_.resize(crawl_.pages.size());
  forEachInParallel(pages_.size(), [&](size_t i) {
    const CoursePage& page = crawl_.pages[i];
    const auto known = before.find(page.content.get());
    Page& indexed = pages_[i];
    indexed.terms =
        known != before.end() ? known->second : std::make_shared<const PageTerms>(*page.content);
    indexed.title = titleOf(page);
    indexed.titleWords = foldedWords(indexed.title);
  });
}

size_t SearchIndex::textBytes() const {
  size_t bytes = 0;
  for (const CoursePage& page : crawl_.pages) bytes += page.content->text.size();
  return bytes;
}

std::vector<SearchResult> SearchIndex::search(std::string_view query, size_t limit) const {
  const std::vector<QueryWord> words = queryWords(query);
  if (words.empty()) return {};
  struct Candidate {
    size_t page;
    unsigned inTitle;
    unsigned long score;
    uint32_t first;
  };
  std::vector<Candidate> candidates;
  for (size_t p = 0; p < pages_.size(); ++p) {
    Candidate candidate{p, 0, 0, UINT32_MAX};
    bool all = true;
    for (const QueryWord& word : words) {
      const auto [from, to] = pages_[p].terms->matching(word.word, word.prefix);
      if (from == to) {
        all = false;
        break;
      }
      for (const PageTerms::Term* term = from; term != to; ++term) {
        candidate.score += term->count + (kHeadingWeight - 1) * term->inHeadings;
        candidate.first = std::min(candidate.first, term->first);
      }
      const auto& title = pages_[p].titleWords;
      if (std::any_of(title.begin(), title.end(),
                      [&](const std::string& w) { return word.matches(w); })) {
        ++candidate.inTitle;
      }
    }
    if (all) candidates.push_back(candidate);
  }
  const auto better = [](const Candidate& a, const Candidate& b) {
    if (a.inTitle != b.inTitle) return a.inTitle > b.inTitle;
    if (a.score != b.score) return a.score > b.score;
    return a.page < b.page;
  };
  const size_t shown = std::min(limit, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<long>(shown),
                    candidates.end(), better);
  std::vector<SearchResult> results;
  results.reserve(shown);
  for (size_t i = 0; i < shown; ++i) {
    const CoursePage& page = crawl_.pages[candidates[i].page];
    results.push_back({pages_[candidates[i].page].title, page.name, page.address,
                       snippetAround(page.content->text, candidates[i].first, words)});
  }
  return results;
}
