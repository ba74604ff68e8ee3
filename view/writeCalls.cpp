#include "writeCalls.h"

#include <algorithm>

namespace {

constexpr const char* kOpNames[] = {"open", "writeln", "border", "close", "scroll"};

const char* textOpName(bool begun, bool last) {
  if (!begun) return last ? "writeln" : "first";
  return last ? "last" : "more";
}

// What the operations waiting still have to write, as far as is known.
size_t textLeft(const std::deque<PendingOp>& pending) {
  size_t left = 0;
  for (const PendingOp& op : pending) left += op.source ? op.source->left() : op.text.size();
  return left;
}

}  // namespace

NextCall takeNextCall(std::deque<PendingOp>& pending, size_t budget) {
  // A rest of half a budget or less goes too: a call more would cost the engine a layout pass of
  // all the page for little.
  const size_t left = textLeft(pending);
  if (left <= budget + budget / 2) budget = std::max(budget, left);
  NextCall call;
  while (!pending.empty()) {
    PendingOp& op = pending.front();
    if (op.kind != DocumentOpKind::Writeln) {
      call.ops.push_back({kOpNames[static_cast<int>(op.kind)], std::move(op.text)});
      pending.pop_front();
      continue;
    }
    if (budget == 0 && !op.source->done()) break;
    std::string piece;
    try {
      piece = op.source->next(budget);
    } catch (const std::exception& error) {
      // As a page file that cannot be read at all: what came before it goes, nothing after.
      call.unreadable = error.what();
      pending.clear();
      break;
    }
    const bool last = op.source->done();
    budget -= std::min(budget, piece.size());
    call.ops.push_back({textOpName(op.begun, last), std::move(piece)});
    op.begun = true;
    if (!last) break;
    pending.pop_front();
  }
  return call;
}
