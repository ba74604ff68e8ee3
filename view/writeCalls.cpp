#include "writeCalls.h"

#include <algorithm>

namespace {

constexpr const char* kOpNames[] = {"open", "writeln", "border", "close", "scroll"};

const char* textOpName(bool begun, bool last) {
  if (!begun) return last ? "writeln" : "first";
  return last ? "last" : "more";
}

}  // namespace

NextCall takeNextCall(std::deque<PendingOp>& pending, size_t budget) {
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
