/*
 * Checks that an IndexBuilder hands a finished index to its callback through the GLib main loop,
 * both from nothing and from an earlier index, and that it stays silent once destroyed. The tests
 * turn the main loop themselves with runMainLoop(), so nothing is delivered between start() and
 * that call.
 */
#include "../shell/indexBuilder.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "../course/searchIndex.h"
#include "TempFolder.h"

namespace {

using Index = std::shared_ptr<const SearchIndex>;

// Runs the main loop for up to the time, or until done.
template <typename Done>
void runMainLoop(double seconds, Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    // FALSE keeps the iteration from blocking when no event is pending, so the deadline and done()
    // are looked at again about every millisecond.
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
}

class Builder : public testing::Test {
 protected:
  Builder() {
    course.write("HTML/head.html", "<html><body>");
    course.write("HTML/homepage.html", "<a href=\"about:blank?page:one\">one</a>");
    course.write("HTML/one.html", "<p>first words</p>");
    course.write("HTML/end.html", "</body></html>");
  }
  TempFolder course;
};

TEST_F(Builder, HandsTheIndexToTheMainLoop) {
  Index built;
  IndexBuilder builder([&](Index index) { built = std::move(index); });
  builder.start(nullptr);
  EXPECT_TRUE(builder.building());
  EXPECT_FALSE(built);  // never before the main loop runs
  runMainLoop(10, [&] { return built != nullptr; });
  ASSERT_TRUE(built);
  EXPECT_FALSE(builder.building());
  EXPECT_EQ(built->search("first", 5).size(), 1u);

  course.write("HTML/one.html", "<p>second thoughts</p>");
  const Index first = built;
  // Cleared so that the next wait does not end at once on the old index, which first keeps alive
  // for the builder and the last comparison.
  built = nullptr;
  builder.start(first);
  runMainLoop(10, [&] { return built != nullptr; });
  ASSERT_TRUE(built);
  EXPECT_TRUE(built->search("first", 5).empty());
  EXPECT_EQ(built->search("second", 5).size(), 1u);
  // Only one.html was rewritten, so the first page of the crawl has equal content in both indexes.
  EXPECT_EQ(built->crawl().pages[0].content, first->crawl().pages[0].content);
}

TEST_F(Builder, DeliversNothingOnceGone) {
  bool delivered = false;
  {
    IndexBuilder builder([&](Index) { delivered = true; });
    builder.start(nullptr);
  }
  // The condition is never met, so the loop runs its full half second and a late delivery would
  // have time to show.
  runMainLoop(0.5, [] { return false; });
  EXPECT_FALSE(delivered);
}

}  // namespace
