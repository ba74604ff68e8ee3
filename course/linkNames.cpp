#include "linkNames.h"

#include <unordered_map>

#include "foldText.h"
#include "parallel.h"

namespace {

struct NamingLink {
  std::string text;  // the folded words, each followed by a space
  size_t target;
  bool toSection;
};

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + ' ';
  return text;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  for (size_t at = 0, space; (space = text.find(' ', at)) != std::string::npos; at = space + 1) {
    words.push_back(text.substr(at, space - at));
  }
  return words;
}

bool spellsFileName(const std::string& text, const std::string& pageName) {
  const std::string base = pageName.substr(pageName.rfind('/') + 1);
  for (const std::string& name : {pageName, base}) {
    if (text == joined(foldedSearchWords(name)) ||
        text == joined(foldedSearchWords(name + ".html"))) {
      return true;
    }
  }
  return false;
}

std::vector<NamingLink> namingLinksOf(const CoursePage& page, size_t self,
                                      const std::unordered_map<std::string, size_t>& pageOfFile,
                                      const CourseCrawl& crawl) {
  std::unordered_map<size_t, const PageLink*> pageLinks;
  for (const PageLink& link : page.links) pageLinks[link.link] = &link;
  std::vector<NamingLink> naming;
  for (const LinkText& link : page.content->linkTexts) {
    const auto pageLink = pageLinks.find(link.link);
    if (pageLink == pageLinks.end()) continue;
    const PageTarget target = targetOf(*page.content, *pageLink->second);
    const auto found = pageOfFile.find(target.bodyFile);
    if (found == pageOfFile.end() || found->second == self) continue;
    const std::string_view text = std::string_view(page.content->text)
                                      .substr(link.text.begin, link.text.end - link.text.begin);
    std::string words = joined(foldedSearchWords(text));
    if (words.empty() || spellsFileName(words, crawl.pages[found->second].name)) continue;
    naming.push_back({std::move(words), found->second, !target.fragment.empty()});
  }
  return naming;
}

}  // namespace

std::vector<LinkNames> linkNamesOf(const CourseCrawl& crawl) {
  std::unordered_map<std::string, size_t> pageOfFile;
  for (size_t p = 0; p < crawl.pages.size(); ++p) pageOfFile[crawl.pages[p].bodyFile] = p;
  std::vector<std::vector<NamingLink>> linksOf(crawl.pages.size());
  forEachInParallel(crawl.pages.size(), [&](size_t p) {
    linksOf[p] = namingLinksOf(crawl.pages[p], p, pageOfFile, crawl);
  });

  // For each text, how many links have it, and how many of those lead to each page.
  struct Leads {
    size_t links = 0;
    std::unordered_map<size_t, size_t> toPage;
  };
  std::unordered_map<std::string, Leads> byText[2];
  for (const std::vector<NamingLink>& links : linksOf) {
    for (const NamingLink& link : links) {
      Leads& leads = byText[link.toSection][link.text];
      ++leads.links;
      ++leads.toPage[link.target];
    }
  }
  std::vector<LinkNames> names(crawl.pages.size());
  for (const bool toSection : {false, true}) {
    std::vector<size_t> best(crawl.pages.size(), 0);
    std::vector<const std::string*> bestText(crawl.pages.size(), nullptr);
    for (const auto& [text, leads] : byText[toSection]) {
      for (const auto& [page, count] : leads.toPage) {
        // Ties go to the text that sorts first, so that the name does not depend on hashing.
        const bool better = count > best[page] || (count == best[page] && text < *bestText[page]);
        if (2 * count < leads.links || !better) continue;
        best[page] = count;
        bestText[page] = &text;
      }
    }
    for (size_t p = 0; p < names.size(); ++p) {
      if (!bestText[p]) continue;
      (toSection ? names[p].section : names[p].page) = wordsOf(*bestText[p]);
    }
  }
  return names;
}
