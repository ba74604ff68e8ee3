/*
 * Drives a HangWatch with times given by hand, in microseconds, so no test sleeps or needs a real
 * page. The tests send probes, answer them or leave them out, and ask notAnswering() and
 * tellReader() at chosen moments. An answer must hand back what its own probe() returned, which is
 * how the watch tells a late answer from a current one.
 */
#include "../view/hangWatch.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kSecond = 1000000;

class Hang : public testing::Test {
 protected:
  // Not answering after a second, the reader told after four.
  HangWatch watch{kSecond, 4 * kSecond};
};

TEST_F(Hang, AnsweredProbesKeepThePageAnswering) {
  // A probe goes out every half second and is asked about a quarter second later, below the one
  // second limit. Answering it is what lets the next probe() return a value.
  for (std::int64_t at = 0; at < 10 * kSecond; at += kSecond / 2) {
    const auto probe = watch.probe(at);
    ASSERT_TRUE(probe);
    EXPECT_FALSE(watch.notAnswering(at + kSecond / 4));
    watch.answered(*probe);
  }
}

TEST_F(Hang, AProbeLeftOutMeansNotAnsweringThenTheReaderIsTold) {
  ASSERT_TRUE(watch.probe(0));
  EXPECT_FALSE(watch.probe(kSecond / 2)) << "one probe out at a time";
  EXPECT_FALSE(watch.notAnswering(kSecond / 2));
  // Both limits are inclusive: exactly one second after the probe is already not answering, and
  // exactly four is already time to tell.
  EXPECT_TRUE(watch.notAnswering(kSecond));
  EXPECT_FALSE(watch.tellReader(3 * kSecond));
  EXPECT_TRUE(watch.tellReader(4 * kSecond));
}

TEST_F(Hang, AnAnswerAtLastEndsIt) {
  const auto probe = watch.probe(0);
  EXPECT_TRUE(watch.tellReader(5 * kSecond));
  watch.answered(*probe);
  EXPECT_FALSE(watch.notAnswering(5 * kSecond));
  EXPECT_FALSE(watch.tellReader(5 * kSecond));
}

TEST_F(Hang, WaitHidesUntilThePageAnswersAndStopsAgain) {
  const auto first = watch.probe(0);
  watch.wait();
  EXPECT_FALSE(watch.tellReader(10 * kSecond));
  EXPECT_TRUE(watch.notAnswering(10 * kSecond)) << "commands still act on the hung page";
  watch.answered(*first);
  // The first answer lifted the wait, so the probe sent at 11 s is told about four seconds later,
  // at 15 s.
  watch.probe(11 * kSecond);
  EXPECT_TRUE(watch.tellReader(15 * kSecond));
}

TEST_F(Hang, ANewDocumentForgetsTheProbeItOvertook) {
  const auto stale = watch.probe(0);
  watch.forget();
  EXPECT_FALSE(watch.notAnswering(5 * kSecond));
  const auto fresh = watch.probe(5 * kSecond);
  ASSERT_TRUE(fresh);
  watch.answered(*stale);
  // The fresh probe went out at 5 s and is still unanswered, so at 6 s it has been out for the
  // full second.
  EXPECT_TRUE(watch.notAnswering(6 * kSecond)) << "a stale answer is not the page answering";
  watch.answered(*fresh);
  EXPECT_FALSE(watch.notAnswering(6 * kSecond));
}

TEST_F(Hang, TheEnginesWordCountsAtOnce) {
  // No probe is out here, so only the engine's report can change the answers, even at time 0.
  watch.engineReports(false);
  EXPECT_TRUE(watch.notAnswering(0));
  EXPECT_TRUE(watch.tellReader(0));
  watch.engineReports(true);
  EXPECT_FALSE(watch.tellReader(0));
}

}  // namespace
