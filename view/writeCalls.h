#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../pages/HtmlView.h"

// Which document operations go into which script call: as many as wait, in order, while the
// call's budget of text lasts; a long text goes in pieces, one call each.

enum class DocumentOpKind { Open, Writeln, BodyBorderStyle, Close, ScrollTo };

// An operation waiting to go. A Writeln's text comes from its source, in pieces; the other kinds'
// whole.
struct PendingOp {
  DocumentOpKind kind;
  std::string text;
  std::unique_ptr<TextSource> source;
  // Whether an earlier call carried part of the source's text.
  bool begun = false;
};

// One operation as the page's side of a call runs it. A text in pieces is "first", then "more",
// then "last"; whole, "writeln".
struct CallOp {
  std::string name;
  std::string text;
};

struct NextCall {
  std::vector<CallOp> ops;
  // A text that could not be read, with the reason: it and all after it are dropped.
  std::optional<std::string> unreadable;
};

// Takes from the front of pending what the next call carries, with budget bytes of text, or all
// that is left when that is no more than half as much again.
NextCall takeNextCall(std::deque<PendingOp>& pending, size_t budget);
