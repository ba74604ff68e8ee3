/*
 * Finds what each page is called by the links other pages have to it. Each page's links are first
 * gathered into a list of their own, in parallel; the lists are then merged in page order into
 * counts by folded text. From these counts a best name is chosen twice, once for links to whole
 * pages and once for links to sections. Each gathered link also adds its words to its target's
 * incoming words.
 */
#include "linkNames.h"

#include <algorithm>
#include <unordered_map>

#include "foldText.h"
#include "parallel.h"

namespace {

// shown does not own its characters; bestNames copies them into the name it returns.
struct NamingLink {
  std::string text;  // the folded words, each followed by a space
  std::string_view shown;
  size_t target;
  bool toSection;
};

// Makes one key of the words: "create" and "table" give "create table ", and no words give an
// empty string.
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + ' ';
  return text;
}

// Cuts a key from joined apart again. A word counts only up to a space, so anything after the last
// one would be dropped.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  for (size_t at = 0, space; (space = text.find(' ', at)) != std::string::npos; at = space + 1) {
    words.push_back(text.substr(at, space - at));
  }
  return words;
}

// How a link's text spells the page's file name, which names nothing: "lang_createtable",
// "lang_createtable.html", and with its folder.
std::vector<std::string> fileNameSpellings(const std::string& pageName) {
  // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the base is the whole name.
  const std::string base = pageName.substr(pageName.rfind('/') + 1);
  std::vector<std::string> spellings;
  for (const std::string& name : {pageName, base}) {
    spellings.push_back(joined(foldedSearchWords(name)));
    spellings.push_back(joined(foldedSearchWords(name + ".html")));
  }
  return spellings;
}

// Keeps a link only if it leads to another crawled page and its folded text is neither empty nor a
// spelling of that page's file name.
std::vector<NamingLink> namingLinksOf(const CoursePage& page, size_t self,
                                      const std::unordered_map<std::string, size_t>& pageOfFile,
                                      const std::vector<std::vector<std::string>>& fileSpellings) {
  // Link texts refer to links by index, so this map tells which of them are page links and gives
  // what targetOf needs.
  std::unordered_map<size_t, const PageLink*> pageLinks;
  for (const PageLink& link : page.links) pageLinks[link.link] = &link;
  std::vector<NamingLink> naming;
  for (const LinkText& link : page.content->linkTexts) {
    const auto pageLink = pageLinks.find(link.link);
    if (pageLink == pageLinks.end()) continue;
    const PageTarget target = targetOf(*page.content, *pageLink->second);
    const auto found = pageOfFile.find(target.bodyFile);
    if (found == pageOfFile.end() || found->second == self) continue;
    const std::string_view text = page.content->textOf(link.text);
    std::string words = joined(foldedSearchWords(text));
    const std::vector<std::string>& spellings = fileSpellings[found->second];
    if (words.empty() || std::find(spellings.begin(), spellings.end(), words) != spellings.end()) {
      continue;
    }
    naming.push_back({std::move(words), text, found->second, !target.fragment.empty()});
  }
  return naming;
}

// For a text, how many links have it, and how many of those lead to each page.
struct Leads {
  std::string_view shown;
  size_t links = 0;
  std::unordered_map<size_t, size_t> toPage;
};

// For each page, the text that most often leads to it, of those that lead there at least half the
// time.
std::vector<LinkName> bestNames(const std::unordered_map<std::string, Leads>& byText,
                                size_t pages) {
  // A counted page has at least one link, so its first candidate beats this 0, and the tie check
  // below does not meet a null text.
  std::vector<size_t> best(pages, 0);
  std::vector<const std::string*> bestText(pages, nullptr);
  std::vector<std::string_view> shown(pages);
  for (const auto& [text, leads] : byText) {
    for (const auto& [page, count] : leads.toPage) {
      // Of 5 links with one text, 3 to one page and 2 to another, only the first page can take it,
      // as 2 * 2 < 5. Split 2 and 2, it can name both.
      if (2 * count < leads.links || count < best[page]) continue;
      // Ties go to the text that sorts first, so that the name does not depend on hashing.
      if (count == best[page] && *bestText[page] < text) continue;
      best[page] = count;
      bestText[page] = &text;
      shown[page] = leads.shown;
    }
  }
  std::vector<LinkName> names(pages);
  for (size_t p = 0; p < pages; ++p) {
    if (bestText[p]) names[p] = LinkName{std::string(shown[p]), wordsOf(*bestText[p])};
  }
  return names;
}

}  // namespace

std::vector<LinkNames> linkNamesOf(const CourseCrawl& crawl) {
  std::unordered_map<std::string, size_t> pageOfFile;
  for (size_t p = 0; p < crawl.pages.size(); ++p) pageOfFile[crawl.pages[p].bodyFile] = p;
  // Sized beforehand, so that each task writes only its own slot. All spellings must be ready
  // before links are gathered, as a link may lead to any page.
  std::vector<std::vector<std::string>> fileSpellings(crawl.pages.size());
  forEachInParallel(crawl.pages.size(),
                    [&](size_t p) { fileSpellings[p] = fileNameSpellings(crawl.pages[p].name); });
  std::vector<std::vector<NamingLink>> linksOf(crawl.pages.size());
  forEachInParallel(crawl.pages.size(), [&](size_t p) {
    linksOf[p] = namingLinksOf(crawl.pages[p], p, pageOfFile, fileSpellings);
  });

  std::unordered_map<std::string, Leads> toPages;
  std::unordered_map<std::string, Leads> toSections;
  // Merging in page order keeps the wording of the first link with a text, whichever task ended
  // first.
  for (const std::vector<NamingLink>& links : linksOf) {
    for (const NamingLink& link : links) {
      Leads& leads = (link.toSection ? toSections : toPages)[link.text];
      if (leads.links++ == 0) leads.shown = link.shown;
      ++leads.toPage[link.target];
    }
  }
  const std::vector<LinkName> pageNames = bestNames(toPages, crawl.pages.size());
  const std::vector<LinkName> sectionNames = bestNames(toSections, crawl.pages.size());
  std::vector<LinkNames> names(crawl.pages.size());
  for (size_t p = 0; p < names.size(); ++p) names[p] = {pageNames[p], sectionNames[p], {}};
  for (const std::vector<NamingLink>& links : linksOf) {
    for (const NamingLink& link : links) {
      // Repeats are kept, whether or not the text became the name: two links reading "create
      // table" add four words.
      std::vector<std::string>& words = names[link.target].incomingWords;
      for (std::string& word : wordsOf(link.text)) words.push_back(std::move(word));
    }
  }
  return names;
}
