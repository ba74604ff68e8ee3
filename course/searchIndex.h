#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crawl.h"
#include "linkNames.h"
#include "pageTerms.h"
#include "pageTitles.h"
#include "ranking.h"
#include "snippet.h"

struct SearchResult {
  std::string title;
  std::string name;
  std::string address;
  std::vector<SnippetPart> snippet;  // empty in a list of contents
  // False when the page holds none of the query's words itself, and was found by what the links
  // to it call it.
  bool wordsInPage = true;
  // The words of the page, folded, that are the query's in other forms ("tests" for "testing").
  std::vector<std::string> otherForms;
};

// The text of the pages a crawl reached, searchable by words. Immutable once built, so that the
// window can search one while a worker builds the next.
class SearchIndex {
 public:
  // Takes over what previous made of a page whose content the crawl reused.
  SearchIndex(CourseCrawl crawl, const SearchIndex* previous = nullptr);

  // The best results first, at most limit of them. A page holds a word of the query when it
  // occurs, as written or in another form, in the page, in what the links to it call it or in its
  // file's name; the last one may also begin a word, as it is being typed, unless the query ends
  // after it. A page that holds some of the words is found too; a word that most pages hold is
  // asked of none. Pages that hold every word asked and whose title, or file name, is or begins
  // with the query come first, and so does a page with a section headed by the name the query
  // is; then the words' weight in the title, headings, listings, text and the other pages' links
  // to it, against the lengths of these, and among the first pages how near one another the words
  // stand, release notes at half; equal pages in course order.
  std::vector<SearchResult> search(std::string_view query, size_t limit) const;

  // The course's pages in the order the crawl reached them, by title, without snippets: what the
  // search lists before a word is typed. At most limit of them.
  std::vector<SearchResult> contents(size_t limit = SIZE_MAX) const;

  const CourseCrawl& crawl() const { return crawl_; }
  size_t textBytes() const;

 private:
  // How the query stands to a page's names: the best of its title's, its link names' and its
  // file name's, then, between pages alike in that, its title's and link names' alone.
  using TitleRank = std::pair<TitleMatch, TitleMatch>;

  struct Page {
    std::shared_ptr<const PageTerms> terms;
    std::string title;
    std::vector<std::string> titleWords;    // folded
    std::vector<std::string> titleWritten;  // as written, when it is not the file's name
    size_t titleOpening = 0;                // words the course's titles share: see titleMatch
    TitleSource titleSource = TitleSource::FileName;
    // What the page is worth against another with the same words: less for release notes (see
    // isReleaseNotes and namesAVersion) and for a module's source shown as a listing.
    double standing = 1;
    bool sourceListing = false;
    Fields lengths;  // in words
    Fields worth;    // of one occurrence in each field
    // A title the page's heading may not give: a page whose name, as the links to it call it, is
    // the query is about it, as much as one titled so; one whose section is so called, a step
    // less.
    LinkNames names;
    // The words of its file's name, which its author gave it: see fileNameWords.
    std::vector<std::string> fileWords;

    TitleRank titleRank(const std::vector<QueryWord>& words) const;
    // The name that holds the word, or nullptr.
    const LinkName* nameWith(const QueryWord& word) const;
  };

  // One search's words and the pages that hold them; a page found and how it ranks.
  struct Query;
  struct Candidate;
  // The pages that hold any of the query's words, and how rare each word is.
  void findHolding(Query& query) const;
  // How page p ranks by its names, and by a section headed by the query (headed, by page): see
  // TitleRank. holdsAll: whether it holds every word asked of every page.
  TitleRank namesRank(size_t p, const Query& query, bool holdsAll,
                      const std::vector<bool>& headed) const;
  // How the c-th page that holds a word ranks by its names and the words' weight.
  Candidate scored(size_t c, Query& query, const std::vector<bool>& headed) const;
  // What the words gain for where the page first says them: see kOpeningWorth.
  void addOpening(Candidate& candidate, Query& query) const;
  // What the words gain for standing near one another, and where they first meet.
  void addNearness(Candidate& candidate, Query& query) const;
  // The result shown for a page found: its snippet, and the other forms it has of the words.
  SearchResult resultOf(const Candidate& found, Query& query) const;
  SearchResult resultFor(size_t page, std::vector<SnippetPart> snippet) const;

  // For each page whose name the query matches, whether it does for each word: a look at every
  // page's names would slow every key.
  std::vector<std::vector<bool>> namedBy(const std::vector<QueryWord>& words) const;
  // How often the links to each page have each word, as written and in other forms.
  struct IncomingCount {
    float written = 0;
    float other = 0;
    bool any() const { return written > 0 || other > 0; }
  };
  // For each word, those counts by page; empty where no link has the word.
  std::vector<std::vector<IncomingCount>> incomingOf(Query& query) const;

  CourseCrawl crawl_;
  std::vector<Page> pages_;
  double averageWords_ = 1;
  // Every word of the pages' names (link names, file names and titles' joined openings), with the
  // page, in order of the words.
  std::vector<std::pair<std::string, uint32_t>> nameWords_;
  // Every word of the links to each page from the others, with the page and how often, in order of
  // the words.
  struct IncomingWord {
    std::string word;
    uint32_t page;
    uint32_t count;
    bool operator<(const IncomingWord& other) const {
      return word != other.word ? word < other.word : page < other.page;
    }
  };
  std::vector<IncomingWord> incomingWords_;
  // Takes the pages' incoming words and counts them.
  static std::vector<IncomingWord> countedIncomingWords(std::vector<Page>& pages);
  // Each name joined by underscores that is a heading of one or two pages, as a function's in a
  // reference is ("gtk_widget_show_all ()"), with the page, in order of the names.
  std::vector<std::pair<std::string, uint32_t>> headingNames_;
  // For each page, whether one of its sections is headed by the query, when it is such a name.
  std::vector<bool> headedBy(const std::vector<QueryWord>& words) const;
  FieldRanking ranking_;
};
