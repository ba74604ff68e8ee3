#include "searchIndex.h"

#include <algorithm>
#include <map>

#include "../pages/pageSet.h"
#include "foldText.h"
#include "linkNames.h"
#include "pageTitles.h"
#include "parallel.h"

namespace {

// Whether a link's page is another one: a section of this page is not, anything outside the
// course is.
bool leadsElsewhere(std::string_view href, const std::string& bodyFile) {
  if (href.starts_with('#')) return false;
  if (!isPageAddress(href)) return true;
  const std::string part = pagePart(href);
  return bodyFileName(part.substr(0, part.find('#'))) != bodyFile;
}

std::vector<TextRange> linksElsewhere(const CoursePage& page) {
  std::vector<TextRange> ranges;
  for (const LinkText& link : page.content->linkTexts) {
    if (leadsElsewhere(page.content->links[link.link].href, page.bodyFile)) {
      ranges.push_back(link.text);
    }
  }
  return ranges;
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
  std::vector<LinkNames> names = linkNamesOf(crawl_);
  std::vector<PageTitle> titles = pageTitlesOf(crawl_);
  forEachInParallel(pages_.size(), [&](size_t i) {
    const CoursePage& page = crawl_.pages[i];
    const auto known = before.find(page.content.get());
    Page& indexed = pages_[i];
    indexed.terms = known != before.end()
                        ? known->second
                        : std::make_shared<const PageTerms>(*page.content, linksElsewhere(page));
    indexed.title = std::move(titles[i].text);
    indexed.titleInText = titles[i].inText;
    indexed.titleWords = titleWordsOf(indexed.title);
    indexed.names = std::move(names[i]);
    const double title = indexed.titleInText ? static_cast<double>(indexed.titleWords.size()) : 0;
    const PageTerms& terms = *indexed.terms;
    indexed.lengths = {
        static_cast<double>(indexed.titleWords.size()), terms.headingWords() - title,
        static_cast<double>(terms.linkWords()),
        static_cast<double>(terms.words() - terms.headingWords() - terms.linkWords())};
  });
  for (size_t p = 0; p < pages_.size(); ++p) {
    for (const LinkName* name : {&pages_[p].names.page, &pages_[p].names.section}) {
      for (const std::string& word : name->words) {
        nameWords_.emplace_back(word, static_cast<uint32_t>(p));
      }
    }
  }
  std::sort(nameWords_.begin(), nameWords_.end());
  Fields total;
  for (const Page& page : pages_) {
    total.title += page.lengths.title;
    total.headings += page.lengths.headings;
    total.links += page.lengths.links;
    total.body += page.lengths.body;
  }
  const double count = std::max<double>(1, static_cast<double>(pages_.size()));
  ranking_ = FieldRanking(
      {total.title / count, total.headings / count, total.links / count, total.body / count},
      pages_.size());
  for (Page& page : pages_) page.worth = ranking_.worth(page.lengths);
}

size_t SearchIndex::textBytes() const {
  size_t bytes = 0;
  for (const CoursePage& page : crawl_.pages) bytes += page.content->text.size();
  return bytes;
}

TitleMatch SearchIndex::Page::titleMatch(const std::vector<QueryWord>& words) const {
  return std::max({::titleMatch(titleWords, words), ::titleMatch(names.page.words, words),
                   ::titleMatch(names.section.words, words)});
}

const LinkName* SearchIndex::Page::nameWith(const QueryWord& word) const {
  for (const LinkName* name : {&names.page, &names.section}) {
    if (std::any_of(name->words.begin(), name->words.end(),
                    [&](const std::string& named) { return word.matches(named); })) {
      return name;
    }
  }
  return nullptr;
}

namespace {

// Why a page that holds none of the words was found.
std::vector<SnippetPart> nameSnippet(const LinkName& name, const std::vector<QueryWord>& words) {
  std::vector<SnippetPart> parts{{"Linked as \u201c", false}};
  for (SnippetPart& part : snippetAround(name.text, 0, words)) parts.push_back(std::move(part));
  parts.push_back({"\u201d", false});
  return parts;
}

}  // namespace

SearchResult SearchIndex::resultFor(size_t page, std::vector<SnippetPart> snippet) const {
  const CoursePage& crawled = crawl_.pages[page];
  return {pages_[page].title, crawled.name, crawled.address, std::move(snippet)};
}

std::vector<std::vector<bool>> SearchIndex::namedBy(const std::vector<QueryWord>& words) const {
  std::vector<std::vector<bool>> named(words.size());
  for (size_t w = 0; w < words.size(); ++w) {
    for (auto entry = std::lower_bound(nameWords_.begin(), nameWords_.end(),
                                       std::pair<std::string, uint32_t>(words[w].word, 0));
         entry != nameWords_.end() && entry->first.starts_with(words[w].word); ++entry) {
      if (!words[w].matches(entry->first)) continue;
      if (named[w].empty()) named[w].resize(pages_.size());
      named[w][entry->second] = true;
    }
  }
  return named;
}

std::vector<SearchResult> SearchIndex::search(std::string_view query, size_t limit) const {
  const std::vector<QueryWord> words = queryWords(query);
  if (words.empty()) return {};
  using Terms = std::pair<const PageTerms::Term*, const PageTerms::Term*>;
  // Every page is looked at for every word, as a word's weight depends on how many pages hold
  // it; the pages that hold them all keep their terms for scoring.
  std::vector<size_t> pagesWith(words.size(), 0);
  std::vector<size_t> holding;
  std::vector<Terms> termsOf;
  std::vector<Terms> found(words.size());
  const std::vector<std::vector<bool>> named = namedBy(words);
  holding.reserve(pages_.size());
  termsOf.reserve(pages_.size() * words.size());
  for (size_t p = 0; p < pages_.size(); ++p) {
    bool all = true;
    for (size_t w = 0; w < words.size(); ++w) {
      found[w] = pages_[p].terms->matching(words[w].word, words[w].prefix);
      if (found[w].first == found[w].second && (named[w].empty() || !named[w][p])) {
        all = false;
      } else {
        ++pagesWith[w];
      }
    }
    if (!all) continue;
    holding.push_back(p);
    termsOf.insert(termsOf.end(), found.begin(), found.end());
  }
  struct Candidate {
    size_t page;
    TitleMatch title;
    double score;
    uint32_t first;
  };
  std::vector<double> rarity(words.size());
  for (size_t w = 0; w < words.size(); ++w) rarity[w] = ranking_.rarity(pagesWith[w]);
  std::vector<Candidate> candidates;
  candidates.reserve(holding.size());
  for (size_t c = 0; c < holding.size(); ++c) {
    const Page& page = pages_[holding[c]];
    Candidate candidate{holding[c], page.titleMatch(words), 0, UINT32_MAX};
    for (size_t w = 0; w < words.size(); ++w) {
      double count = 0;
      double inHeadings = 0;
      double inLinks = 0;
      for (const PageTerms::Term* term = termsOf[c * words.size() + w].first;
           term != termsOf[c * words.size() + w].second; ++term) {
        if (!words[w].matches(page.terms->word(*term))) continue;
        count += term->count;
        inHeadings += term->inHeadings;
        inLinks += term->inLinks;
        candidate.first = std::min(candidate.first, term->first);
      }
      // A name the page is linked by is a title it does not show: once, for a word only there.
      const double inTitle =
          static_cast<double>(
              std::count_if(page.titleWords.begin(), page.titleWords.end(),
                            [&](const std::string& title) { return words[w].matches(title); })) +
          (count == 0 && !named[w].empty() && named[w][holding[c]] ? 1 : 0);
      const double inOtherHeadings = std::max(0.0, inHeadings - (page.titleInText ? inTitle : 0));
      candidate.score += FieldRanking::wordScore(
          {inTitle, inOtherHeadings, inLinks, count - inHeadings - inLinks}, page.worth, rarity[w]);
    }
    candidates.push_back(candidate);
  }
  const auto better = [](const Candidate& a, const Candidate& b) {
    if (a.title != b.title) return a.title > b.title;
    if (a.score != b.score) return a.score > b.score;
    return a.page < b.page;
  };
  const size_t shown = std::min(limit, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<long>(shown),
                    candidates.end(), better);
  std::vector<SearchResult> results;
  results.reserve(shown);
  for (size_t i = 0; i < shown; ++i) {
    const Candidate& found = candidates[i];
    const LinkName* name = nullptr;
    for (size_t w = 0; found.first == UINT32_MAX && !name && w < words.size(); ++w) {
      name = pages_[found.page].nameWith(words[w]);
    }
    if (name) {
      results.push_back(resultFor(found.page, nameSnippet(*name, words)));
      results.back().wordsInPage = false;
    } else {
      results.push_back(resultFor(
          found.page, snippetAround(crawl_.pages[found.page].content->text, found.first, words)));
    }
  }
  return results;
}

std::vector<SearchResult> SearchIndex::contents(size_t limit) const {
  std::vector<SearchResult> results;
  for (size_t p = 0; p < pages_.size() && results.size() < limit; ++p) {
    results.push_back(resultFor(p, {}));
  }
  return results;
}
