// How the index answers a query: the pages that hold its words, scored, ordered and shown.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "foldText.h"
#include "proximity.h"
#include "searchIndex.h"

namespace {

// Why a page that holds none of the words was found.
std::vector<SnippetPart> nameSnippet(const LinkName& name, const std::vector<QueryWord>& words) {
  std::vector<SnippetPart> parts{{"Linked as \u201c", false}};
  for (SnippetPart& part : snippetAround(name.text, 0, words)) parts.push_back(std::move(part));
  parts.push_back({"\u201d", false});
  return parts;
}

// What a page found without some of the words it was asked for lacks: "Without “zebra”: ".
std::vector<SnippetPart> withoutSnippet(const std::vector<QueryWord>& words,
                                        const std::vector<bool>& asked, const char* holdsWords) {
  std::string lacking;
  for (size_t w = 0; w < words.size(); ++w) {
    if (!asked[w] || holdsWords[w]) continue;
    lacking += (lacking.empty() ? "" : ", ") + std::string("\u201c") + words[w].word + "\u201d";
  }
  if (lacking.empty()) return {};
  return {{"Without " + lacking + ": ", false}};
}

}  // namespace

namespace {

// What a word's other forms are worth, on a page that does not have it as written, against the
// word itself.
constexpr double kFormWorth = 0.5;
// What a word in the title adds on top of its weight, against its rarity: a long text may weigh
// as much as a title once saturated, but a page titled by a word is about it.
constexpr double kTitleWordWorth = 0.1;
// What a word adds for standing where the page opens, against its rarity: a page says first what
// it is about. It fades over the words before the word's first place outside links to other
// pages, so that pages alike but for a few letters before it still tie.
constexpr double kOpeningWorth = 0.2;
constexpr double kOpeningWords = 150;
// What the words asked add for standing near one another, against their weight.
constexpr double kProximityWorth = 0.5;
// How many of the first pages are ordered again by where the words first stand, and how near.
constexpr size_t kReordered = 20;

enum class Form { None, Written, Other };

// Which words a page must hold to be found first: a word that most pages hold, as "the" or "for"
// in a question, is not asked of every page, unless all of the query's words are such.
std::vector<bool> askedOfEveryPage(const std::vector<size_t>& pagesWith, size_t pages) {
  std::vector<bool> asked(pagesWith.size());
  for (size_t w = 0; w < pagesWith.size(); ++w) asked[w] = pagesWith[w] * 2 <= pages;
  if (std::none_of(asked.begin(), asked.end(), [](bool a) { return a; })) {
    asked.assign(asked.size(), true);
  }
  return asked;
}

// How a page's words stand to one of the query's, remembered across pages: the same few words
// begin as it does in most of them, and a stem costs more than a look-up.
class WordForms {
 public:
  explicit WordForms(const QueryWord& word) : word_(word) {}

  Form operator()(std::string_view folded) {
    if (word_.matches(folded)) return Form::Written;
    if (!word_.mayBeForm(folded)) return Form::None;
    const auto [entry, added] = known_.try_emplace(folded, false);
    if (added) entry->second = word_.isForm(folded);
    return entry->second ? Form::Other : Form::None;
  }

 private:
  const QueryWord& word_;
  std::unordered_map<std::string_view, bool> known_;
};

using Terms = std::pair<const PageTerms::Term*, const PageTerms::Term*>;

// Whether a word typed with capitals, as a macro or a class is written: such a word asks for
// titles that write it so.
bool hasCapitals(std::string_view typed) {
  return std::any_of(typed.begin(), typed.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Whether the title, as written, has the typed word, or its end after an underscore:
// "SOUP_CHECK_VERSION" for "CHECK_VERSION", not for "check_version".
bool typedInTitle(std::string_view typed, const std::vector<std::string>& title) {
  return std::any_of(title.begin(), title.end(), [&](const std::string& word) {
    return typed == word || (typed.size() > word.size() && typed.ends_with(word) &&
                             typed[typed.size() - word.size() - 1] == '_');
  });
}

// Room that nearness uses, kept from page to page.
struct NearnessRoom {
  std::vector<WordAt> wordsAt;
  std::vector<uint32_t> positions;
};

// How near one another a page has the words asked, from the terms that match each (ranges, one
// for each word).
Nearness nearness(const PageTerms& terms, const Terms* ranges, std::vector<WordForms>& forms,
                  const std::vector<bool>& asked, const std::vector<double>& rarity,
                  double lengthRatio, NearnessRoom& room) {
  std::vector<WordAt>& wordsAt = room.wordsAt;
  std::vector<uint32_t>& positions = room.positions;
  wordsAt.clear();
  size_t wordsHeld = 0;
  for (size_t w = 0; w < forms.size(); ++w) {
    if (!asked[w]) continue;
    const size_t before = wordsAt.size();
    for (const PageTerms::Term* term = ranges[w].first; term != ranges[w].second; ++term) {
      if (forms[w](terms.word(*term)) == Form::None) continue;
      positions.clear();
      terms.positionsOf(*term, positions);
      for (const uint32_t at : positions) wordsAt.push_back({at, static_cast<uint32_t>(w)});
    }
    wordsHeld += wordsAt.size() > before;
  }
  if (wordsHeld < 2) return {};
  std::sort(wordsAt.begin(), wordsAt.end());
  return nearnessOf(wordsAt, rarity, lengthRatio);
}

}  // namespace

// What one search knows of its words, and of the pages that hold any of them.
struct SearchIndex::Query {
  explicit Query(std::string_view typed)
      : words(queryWords(typed)),
        withoutSmallWords(::withoutSmallWords(words)),
        forms(words.begin(), words.end()) {
    capitalized = searchWords(typed);
    if (capitalized.size() != words.size()) capitalized.assign(words.size(), {});
    for (std::string& word : capitalized) {
      if (!hasCapitals(word)) word.clear();
    }
  }

  // The terms that match word w on the c-th page that holds any, and which words that page holds.
  const Terms* termsAt(size_t c) const { return &termsOf[c * words.size()]; }
  Terms terms(size_t c, size_t w) const { return termsAt(c)[w]; }
  const char* holds(size_t c) const { return &held[c * words.size()]; }

  std::vector<QueryWord> words;
  // The words a title is also matched against: see ::withoutSmallWords.
  std::vector<QueryWord> withoutSmallWords;
  // The words as typed, where they are typed with capitals: empty where they are not.
  std::vector<std::string> capitalized;
  std::vector<WordForms> forms;
  // The pages that hold any of the words, with their terms, a range for each word, and which
  // words they hold.
  std::vector<size_t> holding;
  std::vector<Terms> termsOf;
  std::vector<char> held;
  std::vector<bool> asked;  // of every page: see askedOfEveryPage
  std::vector<double> rarity;
  // For each word, how often the links to each page have it: see incomingOf.
  std::vector<std::vector<IncomingCount>> incoming;
  NearnessRoom room;
};

std::vector<std::vector<SearchIndex::IncomingCount>> SearchIndex::incomingOf(Query& query) const {
  std::vector<std::vector<IncomingCount>> counts(query.words.size());
  for (size_t w = 0; w < query.words.size(); ++w) {
    const std::string_view start = query.words[w].lookupStart();
    auto entry = std::lower_bound(incomingWords_.begin(), incomingWords_.end(),
                                  IncomingWord{std::string(start), 0, 0});
    for (; entry != incomingWords_.end() && entry->word.starts_with(start); ++entry) {
      const Form form = query.forms[w](entry->word);
      if (form == Form::None) continue;
      if (counts[w].empty()) counts[w].resize(pages_.size());
      (form == Form::Written ? counts[w][entry->page].written : counts[w][entry->page].other) +=
          static_cast<float>(entry->count);
    }
  }
  return counts;
}

struct SearchIndex::Candidate {
  size_t page;
  size_t holdingAt;  // where it is in the query's holding
  TitleRank title;
  double score;
  uint32_t first;       // where the first of the words is in the page's text
  uint32_t firstAsked;  // the same of the words asked of every page, which tell more
  uint32_t meeting;     // where two of these first stand near each other, in words; 0: nowhere
};

void SearchIndex::findHolding(Query& query) const {
  const std::vector<QueryWord>& words = query.words;
  // Whether the page holds the word, and whether outside its links to other pages: a word only in
  // those, as in a navigation bar every page repeats, says nothing of how rare the word is.
  enum class Held { No, InLinks, InText };
  const auto holds = [&](const PageTerms& terms, size_t w, Terms range) {
    Held held = Held::No;
    for (const PageTerms::Term* term = range.first; term != range.second; ++term) {
      if (query.forms[w](terms.word(*term)) == Form::None) continue;
      if (term->count > term->inLinks) return Held::InText;
      held = Held::InLinks;
    }
    return held;
  };
  // Every page is looked at for every word, as a word's weight depends on how many pages hold
  // it; the pages that hold any keep their terms, and which words they hold, for scoring.
  std::vector<size_t> pagesWith(words.size(), 0);
  std::vector<Terms> found(words.size());
  std::vector<char> holdsWord(words.size());
  const std::vector<std::vector<bool>> named = namedBy(words);
  query.incoming = incomingOf(query);
  for (size_t p = 0; p < pages_.size(); ++p) {
    bool any = false;
    for (size_t w = 0; w < words.size(); ++w) {
      found[w] = pages_[p].terms->matching(words[w].lookupStart(), words[w].lookupPrefix());
      const Held inPage = holds(*pages_[p].terms, w, found[w]);
      const bool linkedWith = !query.incoming[w].empty() && query.incoming[w][p].any();
      const bool isNamed = (!named[w].empty() && named[w][p]) || linkedWith;
      holdsWord[w] = inPage != Held::No || isNamed;
      pagesWith[w] += inPage == Held::InText || isNamed;
      any = any || holdsWord[w];
    }
    if (!any) continue;
    query.holding.push_back(p);
    query.termsOf.insert(query.termsOf.end(), found.begin(), found.end());
    query.held.insert(query.held.end(), holdsWord.begin(), holdsWord.end());
  }
  query.asked = askedOfEveryPage(pagesWith, pages_.size());
  query.rarity.resize(words.size());
  for (size_t w = 0; w < words.size(); ++w) query.rarity[w] = ranking_.rarity(pagesWith[w]);
}

SearchIndex::TitleRank SearchIndex::namesRank(size_t p, const Query& query, bool holdsAll,
                                              const std::vector<bool>& headed) const {
  const Page& page = pages_[p];
  // A module's source is named by the module, as the page that documents it is: that page comes
  // first.
  if (page.sourceListing) return {};
  // A title that opens the query says nothing of the words the page lacks. A question's small
  // words need not be in it: "take a screenshot" asks for take_screenshot.
  TitleRank title;
  if (holdsAll) {
    title = page.titleRank(query.words);
    if (!query.withoutSmallWords.empty()) {
      title = std::max(title, page.titleRank(query.withoutSmallWords));
    }
  }
  // The home page's title names the course, and so opens many a question about it: "Pillow
  // license" asks for no home page.
  if (p == 0) {
    for (TitleMatch* match : {&title.first, &title.second}) {
      if (*match == TitleMatch::OpensQuery) *match = TitleMatch::None;
    }
  }
  // A section headed by the name asked for is where it is defined: as a title, if less.
  if (!headed.empty() && headed[p]) title.first = std::max(title.first, TitleMatch::OpensQuery);
  return title;
}

SearchIndex::Candidate SearchIndex::scored(size_t c, Query& query,
                                           const std::vector<bool>& headed) const {
  const std::vector<QueryWord>& words = query.words;
  const Page& page = pages_[query.holding[c]];
  const char* const holdsWords = query.holds(c);
  bool holdsAll = true;
  for (size_t w = 0; w < words.size(); ++w) {
    if (!query.asked[w]) continue;
    holdsAll = holdsAll && holdsWords[w];
  }
  const TitleRank title = namesRank(query.holding[c], query, holdsAll, headed);
  Candidate candidate{query.holding[c], c, title, 0, UINT32_MAX, UINT32_MAX, 0};
  for (size_t w = 0; w < words.size(); ++w) {
    if (!holdsWords[w]) continue;
    const Terms range = query.terms(c, w);
    WordForms& forms = query.forms[w];
    const double rarity = query.rarity[w];
    const auto occurrences = [&](Form wanted) {
      double count = 0;
      double inHeadings = 0;
      double inLinks = 0;
      double inCode = 0;
      for (const PageTerms::Term* term = range.first; term != range.second; ++term) {
        if (forms(page.terms->word(*term)) != wanted) continue;
        count += term->count;
        inHeadings += term->inHeadings;
        inLinks += term->inLinks;
        inCode += term->inCode;
        candidate.first = std::min(candidate.first, term->first);
        if (query.asked[w]) candidate.firstAsked = std::min(candidate.firstAsked, term->first);
      }
      const double inTitle = static_cast<double>(
          std::count_if(page.titleWords.begin(), page.titleWords.end(),
                        [&](const std::string& title) { return forms(title) == wanted; }));
      const double inOtherHeadings =
          std::max(0.0, inHeadings - (page.titleSource == TitleSource::Heading ? inTitle : 0));
      double incoming = 0;
      if (!query.incoming[w].empty()) {
        const IncomingCount& counted = query.incoming[w][query.holding[c]];
        incoming = wanted == Form::Written ? counted.written : counted.other;
      }
      return Fields{
          inTitle, inOtherHeadings, inLinks, inCode, count - inHeadings - inLinks - inCode,
          incoming};
    };
    const Fields written = occurrences(Form::Written);
    if (written.sum() > 0) {
      candidate.score += FieldRanking::wordScore(written, page.worth, rarity);
      if (written.title > 0) candidate.score += kTitleWordWorth * rarity;
      if (!query.capitalized[w].empty() && typedInTitle(query.capitalized[w], page.titleWritten)) {
        candidate.score += kTitleWordWorth * rarity;
      }
      continue;
    }
    // Its other forms only where the page does not have it as written, and for less.
    const Fields other = occurrences(Form::Other);
    if (other.sum() > 0) {
      candidate.score += kFormWorth * FieldRanking::wordScore(other, page.worth, rarity);
      continue;
    }
    // A name the page is linked by, its file's or its title's parts joined, is a title it does not
    // show: once, for a word only there.
    candidate.score += FieldRanking::wordScore({1, 0, 0, 0, 0, 0}, page.worth, rarity);
  }
  candidate.score *= page.standing;
  return candidate;
}

void SearchIndex::addOpening(Candidate& candidate, Query& query) const {
  const Page& page = pages_[candidate.page];
  const char* const holdsWords = query.holds(candidate.holdingAt);
  for (size_t w = 0; w < query.words.size(); ++w) {
    if (!holdsWords[w]) continue;
    const Terms range = query.terms(candidate.holdingAt, w);
    uint32_t first = UINT32_MAX;
    for (const PageTerms::Term* term = range.first; term != range.second; ++term) {
      if (query.forms[w](page.terms->word(*term)) != Form::Written) continue;
      first = std::min(first, page.terms->firstPositionOf(*term));
    }
    if (first == UINT32_MAX) continue;
    candidate.score += kOpeningWorth * query.rarity[w] *
                       std::exp(-static_cast<double>(first) / kOpeningWords) * page.standing;
  }
}

void SearchIndex::addNearness(Candidate& candidate, Query& query) const {
  const Page& page = pages_[candidate.page];
  const Nearness near =
      nearness(*page.terms, query.termsAt(candidate.holdingAt), query.forms, query.asked,
               query.rarity, page.terms->words() / averageWords_, query.room);
  candidate.score += kProximityWorth * near.score * page.standing;
  candidate.meeting = near.firstMeeting;
}

SearchResult SearchIndex::resultOf(const Candidate& found, Query& query) const {
  const std::vector<QueryWord>& words = query.words;
  const bool inPage = found.first != UINT32_MAX;
  const LinkName* name = nullptr;
  for (size_t w = 0; !inPage && !name && w < words.size(); ++w) {
    name = pages_[found.page].nameWith(words[w]);
  }
  // Found by its file's name or its title's joined parts alone, a page shows how it opens; else
  // where the words meet, or where the first of them is.
  const std::string& text = crawl_.pages[found.page].content->text;
  size_t at = 0;
  if (found.meeting > 0) {
    at = pages_[found.page].terms->offsetOf(found.meeting, text);
  } else if (inPage) {
    at = found.firstAsked != UINT32_MAX ? found.firstAsked : found.first;
  }
  const std::vector<SnippetPart> around =
      name ? nameSnippet(*name, words) : snippetAround(text, at, words);
  std::vector<SnippetPart> snippet =
      withoutSnippet(words, query.asked, query.holds(found.holdingAt));
  snippet.insert(snippet.end(), around.begin(), around.end());
  SearchResult result = resultFor(found.page, std::move(snippet));
  result.wordsInPage = inPage;
  if (!inPage) return result;
  const PageTerms& terms = *pages_[found.page].terms;
  for (size_t w = 0; w < words.size(); ++w) {
    const Terms range = query.terms(found.holdingAt, w);
    for (const PageTerms::Term* term = range.first; term != range.second; ++term) {
      if (query.forms[w](terms.word(*term)) == Form::Other) {
        result.otherForms.emplace_back(terms.word(*term));
      }
    }
  }
  return result;
}

std::vector<SearchResult> SearchIndex::search(std::string_view typed, size_t limit) const {
  Query query(typed);
  if (query.words.empty()) return {};
  findHolding(query);
  const std::vector<bool> headed = headedBy(query.words);
  std::vector<Candidate> candidates;
  candidates.reserve(query.holding.size());
  for (size_t c = 0; c < query.holding.size(); ++c) {
    candidates.push_back(scored(c, query, headed));
  }
  const auto better = [](const Candidate& a, const Candidate& b) {
    if (a.title != b.title) return a.title > b.title;
    if (a.score != b.score) return a.score > b.score;
    return a.page < b.page;
  };
  // How near the words stand is looked at where the words' weight alone would rank a page among
  // the first, as reading positions costs more than counts. So is where they first stand.
  const bool apart = std::count(query.asked.begin(), query.asked.end(), true) > 1;
  const size_t reordered = std::min(kReordered, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<long>(reordered),
                    candidates.end(), better);
  for (size_t i = 0; i < reordered; ++i) {
    addOpening(candidates[i], query);
    if (apart) addNearness(candidates[i], query);
  }
  const size_t shown = std::min(limit, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<long>(shown),
                    candidates.end(), better);
  std::vector<SearchResult> results;
  results.reserve(shown);
  for (size_t i = 0; i < shown; ++i) results.push_back(resultOf(candidates[i], query));
  return results;
}
