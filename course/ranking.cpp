#include "ranking.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "foldText.h"

namespace {

// Saturation of a word's weighed count, as in BM25, though later than BM25's usual 1.2: a page
// that explains a subject repeats its words more than one that mentions it.
constexpr double kK1 = 2.4;

// What one occurrence in a field is worth against one in the text, and how much the field's length
// scales it (0: not at all, 1: in proportion). A heading names what its section is about; the
// text of a link names another page. A long page has many sections, so its headings' length says
// less than the length of its text. A listing is measured apart from the text: a long example does
// not thin out the words of the text around it, and a page that is all listing, as a module's
// source is, is measured against listings; a word in code is often a name the text explains.
// The links to a page from the others say what the course calls it, often in other words than its
// own; a page many links lead to has a long such text, and is measured against it.
constexpr Fields kWeight{10, 3, 0.2, 0.67, 1, 1};
constexpr Fields kLengthScaling{0.5, 0.25, 0.75, 0.5, 0.5, 0.75};

double worthIn(double weight, double scaling, double length, double average) {
  const double ratio = average > 0 ? length / average : 1;
  return weight / (1 - scaling + scaling * ratio);
}

bool isNumber(const std::string& word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// How many title words from at, two or more, the word spells joined, underscores aside: a name
// typed as the program writes it, "GtkButton" or "pango_layout_set_text", for a title its style
// sheet shows in parts, "Gtk ▸ Button" or "Pango ▸ Layout ▸ set_text". 0 when it spells none.
size_t wordsSpelledWhole(std::string_view word, const std::vector<std::string>& title, size_t at) {
  constexpr size_t kLongest = 4;
  auto skipUnderscores = [&](size_t w) {
    while (w < word.size() && word[w] == '_') ++w;
    return w;
  };
  size_t w = skipUnderscores(0);
  for (size_t k = 0; k < kLongest && at + k < title.size(); ++k) {
    for (const char c : title[at + k]) {
      if (c == '_') continue;
      if (w == word.size() || word[w] != c) return 0;
      w = skipUnderscores(w + 1);
    }
    if (w == word.size()) return k > 0 ? k + 1 : 0;
  }
  return 0;
}

// The same, where a name's first part may be only the start of the first title word: a library's
// prefix, "gdk_pixbuf_new_from_file", for a title that names its namespace in full, "GdkPixbuf ▸
// Pixbuf ▸ new_from_file".
size_t wordsSpelled(std::string_view word, const std::vector<std::string>& title, size_t at) {
  if (const size_t spelled = wordsSpelledWhole(word, title, at); spelled > 0) return spelled;
  const size_t underscore = word.find('_');
  if (underscore == 0 || underscore == std::string_view::npos || at >= title.size() ||
      title[at].size() <= underscore || !title[at].starts_with(word.substr(0, underscore))) {
    return 0;
  }
  const size_t rest = wordsSpelledWhole(word.substr(underscore + 1), title, at + 1);
  return rest > 0 ? rest + 1 : 0;
}

// How many query words from at, two or more, spell the title word joined, as a reader types a
// class name, "event controller" for "EventController", or a name joined by underscores, "set
// text" for "set_text". 0 when they spell none; whole is false when the last word, being typed,
// only begins the rest of the title word.
// written: the title word as written, whose case shows where its parts begin; "howto" is not
// "how to".
size_t wordsSpelling(const std::vector<QueryWord>& words, size_t at, std::string_view title,
                     std::string_view written, bool& whole) {
  if (written.size() != title.size()) return 0;
  constexpr size_t kLongest = 4;
  size_t t = 0;
  const auto skipUnderscores = [&] {
    while (t < title.size() && title[t] == '_') ++t;
  };
  for (size_t k = 0; k < kLongest && at + k < words.size(); ++k) {
    const std::string& word = words[at + k].word;
    skipUnderscores();
    const bool partBegins = t == 0 || written[t - 1] == '_' || g_ascii_isupper(written[t]);
    if (!partBegins || !title.substr(t).starts_with(word)) return 0;
    t += word.size();
    skipUnderscores();
    if (t == title.size()) {
      whole = true;
      return k > 0 ? k + 1 : 0;
    }
    // The last word may be begun: "event contr".
    if (k > 0 && at + k + 1 == words.size() && words[at + k].prefix) {
      whole = false;
      return k + 1;
    }
  }
  return 0;
}

TitleMatch matchFrom(const std::vector<std::string>& title, size_t start,
                     const std::vector<QueryWord>& words, const std::vector<std::string>* written) {
  if (words.empty() || title.size() == start) return TitleMatch::None;
  size_t at = start;
  bool lastWhole = true;
  for (size_t w = 0; w < words.size(); ++w) {
    const QueryWord& word = words[w];
    // The title's words are all typed, each whole, and the query goes on.
    if (at == title.size()) return TitleMatch::OpensQuery;
    if (word.matches(title[at])) {
      lastWhole = title[at] == word.word;
      ++at;
      continue;
    }
    if (const size_t spelled = wordsSpelled(word.word, title, at); spelled > 0) {
      lastWhole = true;
      at += spelled;
      continue;
    }
    // Only a longer title word that the query word begins may be spelled by words: the written
    // title, which costs a look more, is read only then.
    const bool mayBeSpelled = written && at < written->size() &&
                              title[at].size() > word.word.size() &&
                              title[at].starts_with(word.word);
    const size_t spelling =
        mayBeSpelled ? wordsSpelling(words, w, title[at], (*written)[at], lastWhole) : 0;
    if (spelling == 0) return TitleMatch::None;
    w += spelling - 1;
    ++at;
  }
  if (!lastWhole) return TitleMatch::BeginsWithPrefix;
  return at == title.size() ? TitleMatch::Equals : TitleMatch::Begins;
}

}  // namespace

FieldRanking::FieldRanking(Fields averageLengths, size_t pages)
    : average_(averageLengths), pages_(static_cast<double>(pages)) {}

double FieldRanking::rarity(size_t pagesWithWord) const {
  const double with = static_cast<double>(pagesWithWord);
  return std::log(1 + (pages_ - with + 0.5) / (with + 0.5));
}

Fields FieldRanking::worth(const Fields& lengths) const {
  return {worthIn(kWeight.title, kLengthScaling.title, lengths.title, average_.title),
          worthIn(kWeight.headings, kLengthScaling.headings, lengths.headings, average_.headings),
          worthIn(kWeight.links, kLengthScaling.links, lengths.links, average_.links),
          worthIn(kWeight.code, kLengthScaling.code, lengths.code, average_.code),
          worthIn(kWeight.body, kLengthScaling.body, lengths.body, average_.body),
          worthIn(kWeight.incoming, kLengthScaling.incoming, lengths.incoming, average_.incoming)};
}

double FieldRanking::wordScore(const Fields& occurrences, const Fields& worth, double rarity) {
  const double weighed = occurrences.title * worth.title + occurrences.headings * worth.headings +
                         occurrences.links * worth.links + occurrences.code * worth.code +
                         occurrences.body * worth.body + occurrences.incoming * worth.incoming;
  return rarity * weighed / (kK1 + weighed);
}

namespace {

// A manual page's section is a digit and maybe letters: "1", "3p", "1ssl"; not a year.
bool isManualSection(std::string_view section) {
  return !section.empty() && g_ascii_isdigit(section[0]) &&
         std::all_of(section.begin() + 1, section.end(), [](char c) { return g_ascii_isalpha(c); });
}

}  // namespace

std::vector<std::string> titleWordsOf(std::string_view title, bool folded) {
  std::vector<std::string> words = folded ? foldedSearchWords(title) : searchWords(title);
  // "ctest(1)"
  const size_t open = title.rfind('(');
  if (open == std::string_view::npos || words.size() < 2 || !title.ends_with(')')) return words;
  if (isManualSection(title.substr(open + 1, title.size() - open - 2))) words.pop_back();
  return words;
}

std::vector<std::string> fileNameWords(std::string_view pageName) {
  size_t slash = pageName.rfind('/');
  std::string_view file = pageName.substr(slash == std::string_view::npos ? 0 : slash + 1);
  if (slash == std::string_view::npos && (file == "index" || file == "homepage")) return {};
  if (file == "index") {
    pageName = pageName.substr(0, slash);
    slash = pageName.rfind('/');
    file = pageName.substr(slash == std::string_view::npos ? 0 : slash + 1);
  }
  // A manual page's section is no part of its name, as in a title: "postconf.5" is "postconf".
  const size_t dot = file.rfind('.');
  if (dot != std::string_view::npos && dot > 0 && g_ascii_isalpha(file[dot - 1]) &&
      isManualSection(file.substr(dot + 1))) {
    file = file.substr(0, dot);
  }
  std::string words(file);
  std::replace(words.begin(), words.end(), '_', ' ');
  return foldedSearchWords(words);
}

TitleMatch oneStepLess(TitleMatch match) {
  return match == TitleMatch::None ? match : static_cast<TitleMatch>(static_cast<int>(match) - 1);
}

TitleMatch titleMatch(const std::vector<std::string>& titleWords,
                      const std::vector<QueryWord>& words, size_t opening,
                      const std::vector<std::string>* written) {
  size_t numbered = 0;
  while (numbered < titleWords.size() && isNumber(titleWords[numbered])) ++numbered;
  TitleMatch match = matchFrom(titleWords, 0, words, written);
  if (numbered > 0) match = std::max(match, matchFrom(titleWords, numbered, words, written));
  // What the course's titles share still says something of the page: after it, one step less.
  if (opening > 0) {
    match = std::max(match, oneStepLess(matchFrom(titleWords, opening, words, written)));
  }
  return match;
}

std::vector<size_t> sharedOpenings(const std::vector<std::vector<std::string>>& titles) {
  constexpr size_t kLongest = 2;
  constexpr size_t kFewest = 3;
  std::map<std::vector<std::string>, size_t> opened;
  for (const std::vector<std::string>& title : titles) {
    for (size_t length = 1; length <= kLongest && length < title.size(); ++length) {
      ++opened[std::vector<std::string>(title.begin(), title.begin() + length)];
    }
  }
  const size_t fewest = std::max(kFewest, (titles.size() + 3) / 4);
  std::vector<size_t> openings(titles.size(), 0);
  for (size_t t = 0; t < titles.size(); ++t) {
    for (size_t length = 1; length <= kLongest && length < titles[t].size(); ++length) {
      const auto start = titles[t].begin();
      if (opened[std::vector<std::string>(start, start + length)] >= fewest) openings[t] = length;
    }
  }
  return openings;
}
