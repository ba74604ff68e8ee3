#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "query.h"

// A page's fields: its title, its other headings, the text of its links to other pages (which
// tells of those pages more than of this one), its listings (pre), the rest of its text, and the
// text of other pages' links to it. Holds how often a word occurs in each, or how many words each
// has.
struct Fields {
  double title = 0;
  double headings = 0;
  double links = 0;
  double code = 0;
  double body = 0;
  double incoming = 0;

  double sum() const { return title + headings + links + code + body + incoming; }
};

// BM25F: a word's occurrences are weighed by field, each field's count scaled by its length against
// the course's average, and the sum saturates. So a page that holds every word of the course, as
// an index or a table of contents does, gains little from holding this one too, while a page
// with the word in its title and a short, focused text gains much.
class FieldRanking {
 public:
  FieldRanking() = default;
  FieldRanking(Fields averageLengths, size_t pages);

  // How much a word tells pages apart: the fewer pages hold it, the more.
  double rarity(size_t pagesWithWord) const;
  // What one occurrence in each field of a page with these field lengths is worth.
  Fields worth(const Fields& lengths) const;
  // The score one query word of that rarity adds to a page, from its occurrences by field and
  // what one is worth there.
  static double wordScore(const Fields& occurrences, const Fields& worth, double rarity);

 private:
  Fields average_;
  double pages_ = 0;
};

// A title's words as the query is set against them, folded or as written. A manual page's section
// is no part of its name: "ctest(1)" is "ctest".
std::vector<std::string> titleWordsOf(std::string_view title, bool folded = true);

// The words of a page's file name, folded, as its author named the page: "how-to/usage" is
// "usage", "ssl/ssl_howto" is "ssl howto", and an index names its folder: "topics/testing/index"
// is "testing", and a manual page's section is no part of it: "postconf.5" is "postconf". The
// course's own home page, and its "index", name nothing.
std::vector<std::string> fileNameWords(std::string_view pageName);

// How a page's title stands to the query, best last. A title may open with a section number
// ("9.16. JSON Functions"): the words after it count as the title's start as well. A query that
// goes on past a whole title names the page's subject and more: "ALTER TABLE add column".
enum class TitleMatch {
  None,
  OpensQuery,        // the query begins with the whole title
  BeginsWithPrefix,  // the title begins with the query, the last word only begun
  Begins,            // the title begins with the query's words
  Equals,            // the title is the query's words
};
// The match a step below, as what says less of the page gives; None stays None.
TitleMatch oneStepLess(TitleMatch match);

// opening: how many of the title's first words open many of the course's titles as well, as
// "Apache Module" does; the words after them count as the title's start too. written: the title's
// words as written, which show where a word joins parts that the query may type apart
// ("event controller" for "EventController"); without them, a query word matches a title word
// only whole.
TitleMatch titleMatch(const std::vector<std::string>& titleWords,
                      const std::vector<QueryWord>& words, size_t opening = 0,
                      const std::vector<std::string>* written = nullptr);

// For each title, folded, how many of its first words (two at most, and never all) open at least
// a quarter of the titles, and three: the course's, not the page's.
std::vector<size_t> sharedOpenings(const std::vector<std::vector<std::string>>& titles);
