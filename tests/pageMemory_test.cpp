// Memory for a very large body file: assembling the page must need a small multiple of the file,
// not more. A program of its own, so that the peak resident size it reads is this page's.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../pages/PagePresentation.h"
#include "TempFolder.h"

namespace {

constexpr size_t kMiB = size_t{1} << 20;
constexpr size_t kFileSize = 200 * kMiB;

size_t peakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

struct Written {
  size_t size;
  size_t carriageReturns;
  bool lineFeeds;
};

// Keeps what it is given only as figures, so that the document holds no copy of the page.
class MeasuringDocument : public HtmlDocument {
 public:
  explicit MeasuringDocument(std::vector<Written>& writes) : writes_(writes) {}
  void writeln(std::string text) override {
    writes_.push_back({text.size(), static_cast<size_t>(std::count(text.begin(), text.end(), '\r')),
                       text.find('\n') != std::string::npos});
  }
  void setBodyBorderStyle(const std::string&) override {}
  void close() override {}
  void scrollToElement(const std::string&) override {}

 private:
  std::vector<Written>& writes_;
};

class MeasuringView : public HtmlView {
 public:
  void navigate(const std::string&) override {}
  std::shared_ptr<HtmlDocument> document() override {
    return std::make_shared<MeasuringDocument>(writes);
  }
  std::vector<Written> writes;
};

TEST(LargeBodyFile, PeakMemoryIsASmallMultipleOfTheFile) {
  TempFolder course;
  course.write("HTML/head.html", "<html><body>");
  course.write("HTML/end.html", "</body></html>");
  // 64-byte lines of UTF-8, written a MiB at a time so that the test itself stays small.
  const std::string line =
      "<p>Une le\xc3\xa7on tr\xc3\xa8s longue, ligne apr\xc3\xa8s ligne, mot \xc3\xa0 mot.</p>\n";
  ASSERT_EQ(line.size(), 64u);
  std::string chunk;
  while (chunk.size() < kMiB) chunk += line;
  {
    std::ofstream body(course.path() + "/HTML/long.html", std::ios::binary);
    for (size_t written = 0; written < kFileSize; written += chunk.size()) body << chunk;
    ASSERT_TRUE(body.good());
  }
  chunk = std::string();

  MeasuringView view;
  PagePresentation pages(view, [](const std::string&) {});
  const size_t before = peakResidentBytes();
  pages.htmlDocDocumentComplete("about:blank?page:long");
  const double multiple = static_cast<double>(peakResidentBytes() - before) / kFileSize;

  ASSERT_EQ(view.writes.size(), 3u);
  EXPECT_EQ(view.writes[1].size, kFileSize);
  EXPECT_EQ(view.writes[1].carriageReturns, kFileSize / line.size());
  EXPECT_FALSE(view.writes[1].lineFeeds);
  std::printf("Peak memory for a 200 MiB body file: %.2f times the file\n", multiple);
  RecordProperty("peak_memory_multiple", std::to_string(multiple));
  EXPECT_LT(multiple, 4.0);
}

}  // namespace
