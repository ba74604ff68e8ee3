/*
 * Checks how queued document operations are cut into calls of limited text size. The page helper
 * builds a queue, and calls drains it through takeNextCall, flattening each result so that a test
 * can compare whole sequences of strings. In the expected lists only text counts toward the
 * budget, while open, border and close ride along at no cost. A text too long for its call appears
 * as first, more and last pieces.
 */
#include "../view/writeCalls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A text given a budget's worth at a time; it fails after failAfter bytes, when it has that many.
class TestText final : public TextSource {
 public:
  explicit TestText(std::string text, size_t failAfter = std::string::npos)
      : text_(std::move(text)), failAfter_(failAfter) {}
  std::string next(size_t budget) override {
    if (at_ >= failAfter_) throw std::runtime_error("Input/output error: HTML/long.html");
    // While text remains, even a zero budget yields one byte, so a reader keeps advancing. The
    // piece stops exactly at the failure point, which makes the following read throw.
    const size_t take =
        std::min({std::max<size_t>(budget, 1), text_.size() - at_, failAfter_ - at_});
    at_ += take;
    return text_.substr(at_ - take, take);
  }
  bool done() const override { return at_ == text_.size(); }
  size_t left() const override { return text_.size() - at_; }

 private:
  std::string text_;
  size_t failAfter_;
  size_t at_ = 0;
};

PendingOp op(DocumentOpKind kind) { return {kind, {}, nullptr}; }
PendingOp text(std::string written, size_t failAfter = std::string::npos) {
  return {DocumentOpKind::Writeln, {}, std::make_unique<TestText>(std::move(written), failAfter)};
}

std::deque<PendingOp> page(std::string body, size_t failAfter = std::string::npos) {
  std::deque<PendingOp> pending;
  pending.push_back(op(DocumentOpKind::Open));
  pending.push_back(text("<head>"));
  pending.push_back(text(std::move(body), failAfter));
  pending.push_back(text("<end>"));
  pending.push_back(op(DocumentOpKind::BodyBorderStyle));
  pending.push_back(op(DocumentOpKind::Close));
  return pending;
}

// The calls as "name:text" lists, each call's budget 8 bytes unless said.
std::vector<std::vector<std::string>> calls(std::deque<PendingOp> pending,
                                            std::string* unreadable = nullptr, size_t budget = 8) {
  std::vector<std::vector<std::string>> made;
  // Ends only once takeNextCall has emptied the queue, which it must also do after a failed read.
  while (!pending.empty()) {
    NextCall call = takeNextCall(pending, budget);
    std::vector<std::string> ops;
    for (const CallOp& op : call.ops) ops.push_back(op.name + ":" + op.text);
    // A call that carries no operations is left out, so the expected lists don't show it.
    if (!ops.empty()) made.push_back(ops);
    if (call.unreadable && unreadable) *unreadable = *call.unreadable;
  }
  return made;
}

using Calls = std::vector<std::vector<std::string>>;

TEST(WriteCalls, APageThatFitsTheBudgetGoesInOneCall) {
  EXPECT_EQ(
      calls(page("body"), nullptr, 64),
      (Calls{{"open:", "writeln:<head>", "writeln:body", "writeln:<end>", "border:", "close:"}}));
}

TEST(WriteCalls, ALongTextGoesInPiecesAndWhatFollowsRidesWithItsLast) {
  // With a budget of 8, the head's 6 bytes leave 2 for the body, the next 8 fill the second call,
  // and the last 3 share the third with the 5 of the end text.
  EXPECT_EQ(calls(page("0123456789abc")),
            (Calls{{"open:", "writeln:<head>", "first:01"},
                   {"more:23456789"},
                   {"last:abc", "writeln:<end>", "border:", "close:"}}));
}

TEST(WriteCalls, ATextThatStartsWhenTheBudgetIsSpentWaitsForTheNextCall) {
  std::deque<PendingOp> pending;
  pending.push_back(text("12345678"));
  pending.push_back(text("the next"));
  pending.push_back(op(DocumentOpKind::Close));
  EXPECT_EQ(calls(std::move(pending)),
            (Calls{{"writeln:12345678"}, {"writeln:the next", "close:"}}));
}

// Half a budget more or less decides whether the rest rides along or waits for a call of its own.
TEST(WriteCalls, ARestOfHalfABudgetOrLessGoesInTheSameCall) {
  // The text totals 6 + 12 + 5 = 23 bytes, within the budget plus half, 24. Two more body bytes
  // make 25, and the body is split.
  EXPECT_EQ(calls(page("0123456789ab"), nullptr, 16),
            (Calls{{"open:", "writeln:<head>", "writeln:0123456789ab", "writeln:<end>",
                    "border:", "close:"}}));
  EXPECT_EQ(calls(page("0123456789abcd"), nullptr, 16),
            (Calls{{"open:", "writeln:<head>", "first:0123456789"},
                   {"last:abcd", "writeln:<end>", "border:", "close:"}}));
}

TEST(WriteCalls, ATextThatFailsToReadEndsTheDocumentsOperations) {
  std::string unreadable;
  // The first two calls use up the 10 readable bytes, 2 and then 8. The third read throws, so the
  // end text, border and close never go out.
  EXPECT_EQ(calls(page("0123456789abcdef", 10), &unreadable),
            (Calls{{"open:", "writeln:<head>", "first:01"}, {"more:23456789"}}));
  EXPECT_EQ(unreadable, "Input/output error: HTML/long.html");
}

}  // namespace
