// How well the search finds the page a reader wants, on a real course (bench/docsToPageSet.py)
// and questions written for it: hit@1, hit@3 and the mean reciprocal rank of the course search,
// side by side with a plain BM25 over the same extracted text. Prints the figures and PASS or
// FAIL against each target; never a test.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "../course/foldText.h"
#include "../course/query.h"
#include "../course/searchIndex.h"

namespace {

constexpr size_t kShownResults = 50;  // as the window shows; a page further down is not found
constexpr double kHitAt1Share = 25.0 / 30.0;
constexpr double kLeastMrr = 0.90;
constexpr double kK1 = 1.2;
constexpr double kB = 0.75;

struct Question {
  std::string query;
  std::string page;
};

// Lines of "query<TAB>page name"; blank lines and lines from "#" on are left out.
std::vector<Question> readQuestions(const char* path) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", path);
    std::exit(2);
  }
  std::vector<Question> questions;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      std::fprintf(stderr, "no tab in \"%s\"\n", line.c_str());
      std::exit(2);
    }
    questions.push_back({line.substr(0, tab), line.substr(line.find_first_not_of('\t', tab))});
  }
  return questions;
}

// Plain BM25 over each page's whole text, words folded as the search folds them: any word of the
// query counts, each as written.
class PlainBm25 {
 public:
  explicit PlainBm25(const CourseCrawl& crawl) {
    std::string folded;
    for (const CoursePage& page : crawl.pages) {
      std::unordered_map<std::string, double>& counts = pages_.emplace_back();
      const std::string& text = page.content->text;
      double length = 0;
      forEachWord(text, [&](size_t at, size_t size) {
        foldWordInto(std::string_view(text).substr(at, size), folded);
        ++counts[folded];
        ++length;
      });
      for (const auto& entry : counts) ++pagesWith_[entry.first];
      lengths_.push_back(length);
      averageLength_ += length;
    }
    averageLength_ /= std::max<double>(1, static_cast<double>(pages_.size()));
  }

  // Page numbers in crawl order, best first; equal scores in crawl order.
  std::vector<size_t> rank(const std::string& query) const {
    const double pages = static_cast<double>(pages_.size());
    std::vector<std::pair<double, size_t>> scored;
    // Each word as written: a name joined by underscores is its words.
    std::vector<std::string> words;
    forEachWord(query,
                [&](size_t at, size_t size) { words.push_back(foldWord(query.substr(at, size))); });
    for (size_t p = 0; p < pages_.size(); ++p) {
      double score = 0;
      for (const std::string& word : words) {
        const auto found = pages_[p].find(word);
        if (found == pages_[p].end()) continue;
        const double with = pagesWith_.at(word);
        const double idf = std::log(1 + (pages - with + 0.5) / (with + 0.5));
        const double tf = found->second;
        score += idf * tf * (kK1 + 1) / (tf + kK1 * (1 - kB + kB * lengths_[p] / averageLength_));
      }
      if (score > 0) scored.push_back({-score, p});
    }
    std::sort(scored.begin(), scored.end());
    std::vector<size_t> ranked;
    for (const auto& entry : scored) ranked.push_back(entry.second);
    return ranked;
  }

 private:
  std::vector<std::unordered_map<std::string, double>> pages_;
  std::unordered_map<std::string, double> pagesWith_;
  std::vector<double> lengths_;
  double averageLength_ = 0;
};

struct Figures {
  int hitAt1 = 0;
  int hitAt3 = 0;
  double reciprocalRanks = 0;

  void add(size_t rank) {
    if (rank == 0) return;
    hitAt1 += rank == 1;
    hitAt3 += rank <= 3;
    reciprocalRanks += 1.0 / static_cast<double>(rank);
  }
};

// From 1, or 0 when the page is not among the first kShownResults.
size_t rankOf(const std::vector<std::string>& names, const std::string& page) {
  const size_t shown = std::min(names.size(), kShownResults);
  const auto found = std::find(names.begin(), names.begin() + static_cast<long>(shown), page);
  return found == names.begin() + static_cast<long>(shown) ? 0 : 1 + (found - names.begin());
}

std::string rankText(size_t rank) { return rank == 0 ? "-" : std::to_string(rank); }

const char* verdict(bool pass) { return pass ? "PASS" : "FAIL"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: search_quality_bench COURSE QUESTIONS\n");
    return 2;
  }
  const std::vector<Question> questions = readQuestions(argv[2]);
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", argv[1]);
    return 2;
  }
  const SearchIndex index(crawlCourse());
  const CourseCrawl& crawl = index.crawl();
  const PlainBm25 bm25(crawl);
  std::printf("Course %s: %zu pages, %.1f MB of text; %zu questions from %s\n", argv[1],
              crawl.pages.size(), static_cast<double>(index.textBytes()) / 1e6, questions.size(),
              argv[2]);
  std::printf("%-7s %-5s  %-28s %-34s %s\n", "Vastrel", "BM25", "query", "wanted",
              "Vastrel's first when it is another");
  Figures vastrel;
  Figures plain;
  bool known = true;
  for (const Question& question : questions) {
    if (std::none_of(crawl.pages.begin(), crawl.pages.end(),
                     [&](const CoursePage& page) { return page.name == question.page; })) {
      std::fprintf(stderr, "no page %s in the course\n", question.page.c_str());
      known = false;
      continue;
    }
    std::vector<std::string> found;
    for (const SearchResult& result : index.search(question.query, kShownResults)) {
      found.push_back(result.name);
    }
    std::vector<std::string> ranked;
    for (const size_t page : bm25.rank(question.query)) ranked.push_back(crawl.pages[page].name);
    const size_t ours = rankOf(found, question.page);
    const size_t theirs = rankOf(ranked, question.page);
    vastrel.add(ours);
    plain.add(theirs);
    std::printf("%-7s %-5s  %-28s %-34s %s\n", rankText(ours).c_str(), rankText(theirs).c_str(),
                question.query.c_str(), question.page.c_str(),
                ours == 1 || found.empty() ? "" : found[0].c_str());
  }
  if (!known) return 1;
  const int count = static_cast<int>(questions.size());
  const double mrr = vastrel.reciprocalRanks / count;
  const double plainMrr = plain.reciprocalRanks / count;
  std::printf("%-26s %10s %10s\n", "", "Vastrel", "BM25");
  std::printf("%-26s %7d/%-2d %7d/%-2d\n", "hit@1", vastrel.hitAt1, count, plain.hitAt1, count);
  std::printf("%-26s %7d/%-2d %7d/%-2d\n", "hit@3", vastrel.hitAt3, count, plain.hitAt3, count);
  std::printf("%-26s %10.3f %10.3f\n", "mean reciprocal rank", mrr, plainMrr);
  const double leastHits = std::ceil(kHitAt1Share * count - 1e-9);
  std::printf("%-26s %10.0f   target >= %.0f of %d   %s\n", "hit@1",
              static_cast<double>(vastrel.hitAt1), leastHits, count,
              verdict(vastrel.hitAt1 >= leastHits));
  std::printf("%-26s %10.3f   target >= %.2f   %s\n", "mean reciprocal rank", mrr, kLeastMrr,
              verdict(mrr >= kLeastMrr));
  std::printf("%-26s %10s   hit@1 and MRR above BM25's   %s\n", "against BM25", "",
              verdict(vastrel.hitAt1 > plain.hitAt1 && mrr > plainMrr));
  return 0;
}
