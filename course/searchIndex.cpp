/*
 * Turns a crawled course into an index held in memory, and answers lookups by name, heading and
 * title from it. The constructor first works on the pages in parallel, where each needs only its
 * own content, then goes over them in turn for what depends on the whole course: shared title
 * openings, sorted word lists, average field lengths and the ranking made from them. The lookups
 * search those sorted lists by halves and return flags by page number, so a page has the same
 * number in the crawl, in the page list and in each word list.
 */
#include "searchIndex.h"

#include <algorithm>
#include <map>

#include "foldText.h"
#include "linkNames.h"
#include "parallel.h"
#include "releaseNotes.h"

namespace {

// A title shown in parts, "Vte ▸ Align" or "Gtk::AboutDialog Class Reference", names its subject
// as the program's code writes it, its first parts joined: "VteAlign", "GtkAboutDialog". The page
// may never write that name itself.
std::vector<std::string> joinedOpenings(const std::vector<std::string>& titleWords) {
  // The first word alone is not given, so a title of one word yields nothing. "vte", "align",
  // "class" yield "vtealign" and "vtealignclass".
  constexpr size_t kLongest = 4;
  std::vector<std::string> openings;
  std::string joined;
  for (size_t k = 0; k < std::min(kLongest, titleWords.size()); ++k) {
    joined += titleWords[k];
    if (k > 0) openings.push_back(joined);
  }
  return openings;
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

// One underscore anywhere is enough: "set_text" is a name, "settext" is not.
bool isName(const std::string& word) { return word.find('_') != std::string::npos; }

// Release notes mention every subject of the course, and are rarely what a reader asks for; nor is
// a module's source, beside the pages that document it. What such a page is worth against another
// with the same words:
constexpr double kReleaseNotesWorth = 0.5;
constexpr double kSourceListingWorth = 0.5;

// A page that is nearly all a program's source, highlighted, as a documentation generator shows a
// module's code beside its documentation. A manual in listings, as Vim's help, is not
// highlighted.
bool isSourceListing(const PageTerms& terms) {
  // Of 100 words, 80 highlighted ones suffice. A page without words has to be ruled out first,
  // since 0 >= 0 would make it a listing.
  constexpr double kShare = 0.8;
  return terms.words() > 0 && terms.highlightedWords() >= kShare * terms.words();
}

// Pairs a name with the page it heads, for headings that are nothing but one word with an
// underscore. A name that heads more than two pages is dropped altogether. The result stays sorted
// by name, then page, as headedBy needs for its search.
std::vector<std::pair<std::string, uint32_t>> headingNamesOf(const CourseCrawl& crawl) {
  constexpr size_t kMostPages = 2;
  std::vector<std::pair<std::string, uint32_t>> headings;
  for (size_t p = 0; p < crawl.pages.size(); ++p) {
    const PageContent& content = *crawl.pages[p].content;
    for (const TextRange& heading : content.headings) {
      std::vector<std::string> words = foldedSearchWords(content.textOf(heading));
      if (words.size() == 1 && isName(words[0])) {
        headings.emplace_back(std::move(words[0]), static_cast<uint32_t>(p));
      }
    }
  }
  // Sorting brings equal pairs together, so that a name heading one page twice is left once and
  // the runs below count pages, not headings.
  std::sort(headings.begin(), headings.end());
  headings.erase(std::unique(headings.begin(), headings.end()), headings.end());
  std::vector<std::pair<std::string, uint32_t>> few;
  for (auto from = headings.begin(); from != headings.end();) {
    auto to = from;
    while (to != headings.end() && to->first == from->first) ++to;
    if (static_cast<size_t>(to - from) <= kMostPages) {
      few.insert(few.end(), std::make_move_iterator(from), std::make_move_iterator(to));
    }
    from = to;
  }
  return few;
}

}  // namespace

// Terms are taken over from the previous index for a page whose content is the very same object in
// both crawls; equal text in another object is read anew. The previous index keeps its contents
// alive while this runs, so an address found in it can't belong to newer content.
SearchIndex::SearchIndex(CourseCrawl crawl, const SearchIndex* previous)
    : crawl_(std::move(crawl)) {
  std::map<const PageContent*, std::shared_ptr<const PageTerms>> before;
  if (previous) {
    for (size_t i = 0; i < previous->pages_.size(); ++i) {
      before[previous->crawl_.pages[i].content.get()] = previous->pages_[i].terms;
    }
  }
  // Sized before the threads start: each then writes only to its own element, and none moves while
  // another is at work.
  pages_.resize(crawl_.pages.size());
  // The titles are chosen with the help of the names, so these come first; they are moved into the
  // pages only later.
  std::vector<LinkNames> names = linkNamesOf(crawl_);
  std::vector<PageTitle> titles = pageTitlesOf(crawl_, names);
  forEachInParallel(pages_.size(), [&](size_t i) {
    const CoursePage& page = crawl_.pages[i];
    const auto known = before.find(page.content.get());
    Page& indexed = pages_[i];
    indexed.terms = known != before.end()
                        ? known->second
                        : std::make_shared<const PageTerms>(*page.content, linksElsewhere(page));
    indexed.title = std::move(titles[i].text);
    indexed.titleSource = titles[i].source;
    const bool named = indexed.titleSource != TitleSource::FileName;
    indexed.fileWords = fileNameWords(page.name);
    // A title that is the page's name is read as a file's name.
    indexed.titleWords = named ? titleWordsOf(indexed.title) : indexed.fileWords;
    // Left empty for a title that is the file's name, and titleMatch then finds no parts in it
    // that a query could spell.
    if (named) indexed.titleWritten = titleWordsOf(indexed.title, false);
    indexed.names = std::move(names[i]);
    // The home page may name the version the course is of.
    const bool releaseNotes =
        isReleaseNotes(*page.content) || (i > 0 && named && namesAVersion(indexed.title));
    indexed.sourceListing = isSourceListing(*indexed.terms);
    // The two factors multiply: release notes that are also a source listing stand at 0.25.
    indexed.standing =
        (releaseNotes ? kReleaseNotesWorth : 1) * (indexed.sourceListing ? kSourceListingWorth : 1);
    // A title taken from a heading is among the heading words too, and is subtracted there so as
    // not to count twice: 12 heading words with a title of 3 leave 9. A title from links or the
    // file name takes nothing away.
    const double title = indexed.titleSource == TitleSource::Heading
                             ? static_cast<double>(indexed.titleWords.size())
                             : 0;
    const PageTerms& terms = *indexed.terms;
    // The values go by position, in the order Fields declares them. The incoming words are counted
    // here because countedIncomingWords later moves them out of the page.
    indexed.lengths = {static_cast<double>(indexed.titleWords.size()),
                       terms.headingWords() - title,
                       static_cast<double>(terms.linkWords()),
                       static_cast<double>(terms.codeWords()),
                       static_cast<double>(terms.words() - terms.headingWords() -
                                           terms.linkWords() - terms.codeWords()),
                       static_cast<double>(indexed.names.incomingWords.size())};
  });
  // Lent to find what the titles share, and given back.
  std::vector<std::vector<std::string>> titleWords(pages_.size());
  for (size_t p = 0; p < pages_.size(); ++p) titleWords[p] = std::move(pages_[p].titleWords);
  const std::vector<size_t> openings = sharedOpenings(titleWords);
  for (size_t p = 0; p < pages_.size(); ++p) {
    pages_[p].titleWords = std::move(titleWords[p]);
    pages_[p].titleOpening = openings[p];
  }
  // A page may enter the same word several times, from its names and its file; namedBy only sets a
  // flag, so repeats change nothing.
  for (size_t p = 0; p < pages_.size(); ++p) {
    for (const auto* words :
         {&pages_[p].names.page.words, &pages_[p].names.section.words, &pages_[p].fileWords}) {
      for (const std::string& word : *words) {
        nameWords_.emplace_back(word, static_cast<uint32_t>(p));
      }
    }
    // A page with no title of its own is named by its file's words already.
    if (pages_[p].titleSource == TitleSource::FileName) continue;
    for (std::string& joined : joinedOpenings(pages_[p].titleWords)) {
      nameWords_.emplace_back(std::move(joined), static_cast<uint32_t>(p));
    }
  }
  // Sorted by word, then page, which namedBy's binary search relies on.
  std::sort(nameWords_.begin(), nameWords_.end());
  incomingWords_ = countedIncomingWords(pages_);
  headingNames_ = headingNamesOf(crawl_);
  Fields total;
  for (const Page& page : pages_) {
    total.title += page.lengths.title;
    total.headings += page.lengths.headings;
    total.links += page.lengths.links;
    total.code += page.lengths.code;
    total.body += page.lengths.body;
    total.incoming += page.lengths.incoming;
  }
  // A course without pages divides by 1 and gets averages of 0.
  const double count = std::max<double>(1, static_cast<double>(pages_.size()));
  ranking_ = FieldRanking({total.title / count, total.headings / count, total.links / count,
                           total.code / count, total.body / count, total.incoming / count},
                          pages_.size());
  // What an occurrence is worth depends on the averages, so it waits until all lengths are summed.
  for (Page& page : pages_) page.worth = ranking_.worth(page.lengths);
  averageWords_ = std::max(1.0, total.sum() / count);
}

// Empties the incoming words of the pages as it goes. Page 3 with "a", "b", "a" gives "a" with a
// count of 2 and "b" with 1.
std::vector<SearchIndex::IncomingWord> SearchIndex::countedIncomingWords(std::vector<Page>& pages) {
  std::vector<IncomingWord> counted;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> words = std::move(pages[p].names.incomingWords);
    std::sort(words.begin(), words.end());
    for (auto from = words.begin(); from != words.end();) {
      const auto to =
          std::find_if(from, words.end(), [&](const std::string& w) { return w != *from; });
      // The word can be moved only now: the search for the end of its run compares with it.
      counted.push_back(
          {std::move(*from), static_cast<uint32_t>(p), static_cast<uint32_t>(to - from)});
      from = to;
    }
  }
  std::sort(counted.begin(), counted.end());
  return counted;
}

size_t SearchIndex::textBytes() const {
  size_t bytes = 0;
  for (const CoursePage& page : crawl_.pages) bytes += page.content->text.size();
  return bytes;
}

// Gives two ranks, the first with the file name considered and the second without. A section's
// name says less than the page's own, so an exact match on it ranks as Begins.
SearchIndex::TitleRank SearchIndex::Page::titleRank(const std::vector<QueryWord>& words) const {
  const TitleMatch section = oneStepLess(::titleMatch(names.section.words, words));
  const TitleMatch title = std::max({::titleMatch(titleWords, words, titleOpening, &titleWritten),
                                     ::titleMatch(names.page.words, words), section});
  // A file name is a word or two: that the query goes on past one says little.
  TitleMatch file = ::titleMatch(fileWords, words);
  // For the file "testing", the query "testing views" would be OpensQuery; it counts as no match.
  if (file == TitleMatch::OpensQuery) file = TitleMatch::None;
  return {std::max(title, file), title};
}

// The page's own name is tried before its section's. The pointer leads into this page; null when
// neither has the word.
const LinkName* SearchIndex::Page::nameWith(const QueryWord& word) const {
  for (const LinkName* name : {&names.page, &names.section}) {
    if (std::any_of(name->words.begin(), name->words.end(),
                    [&](const std::string& named) { return word.matchesForm(named); })) {
      return name;
    }
  }
  return nullptr;
}

SearchResult SearchIndex::resultFor(size_t page, std::vector<SnippetPart> snippet) const {
  const CoursePage& crawled = crawl_.pages[page];
  return {pages_[page].title, crawled.name, crawled.address, std::move(snippet), true, {}};
}

// One list per query word: empty when it names no page, otherwise a flag for each page. Check for
// empty before looking up a page.
std::vector<std::vector<bool>> SearchIndex::namedBy(const std::vector<QueryWord>& words) const {
  std::vector<std::vector<bool>> named(words.size());
  for (size_t w = 0; w < words.size(); ++w) {
    const std::string_view start = words[w].lookupStart();
    // Page 0 sorts before the others of the same word, so the search lands on the first entry with
    // this start; all such entries follow one another.
    for (auto entry = std::lower_bound(nameWords_.begin(), nameWords_.end(),
                                       std::pair<std::string, uint32_t>(start, 0));
         entry != nameWords_.end() && entry->first.starts_with(start); ++entry) {
      // The start can be shorter than the word, so it also brings up words that are no form of it.
      if (!words[w].matchesForm(entry->first)) continue;
      if (named[w].empty()) named[w].resize(pages_.size());
      named[w][entry->second] = true;
    }
  }
  return named;
}

// Empty unless the query is a single name with an underscore. The name must be whole, even while
// typed: "set_te" doesn't find "set_text".
std::vector<bool> SearchIndex::headedBy(const std::vector<QueryWord>& words) const {
  if (words.size() != 1 || !isName(words[0].word)) return {};
  std::vector<bool> headed(pages_.size());
  const std::string& name = words[0].word;
  for (auto entry = std::lower_bound(headingNames_.begin(), headingNames_.end(),
                                     std::pair<std::string, uint32_t>(name, 0));
       entry != headingNames_.end() && entry->first == name; ++entry) {
    headed[entry->second] = true;
  }
  return headed;
}

// The first pages in the crawl's order, without snippets.
std::vector<SearchResult> SearchIndex::contents(size_t limit) const {
  std::vector<SearchResult> results;
  for (size_t p = 0; p < pages_.size() && results.size() < limit; ++p) {
    results.push_back(resultFor(p, {}));
  }
  return results;
}
