#include "DocumentWriter.h"

#include <webkit/webkit.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "../pages/pieceSchedule.h"

namespace {

// Runs a batch of document operations in order and stops at the first that throws. Texts come in
// as arguments, never as script source. The engine takes no arrays as arguments and names them in
// no fixed order, so the batch is flat, read through the list "args" of the argument names that
// CallArguments puts ahead of this: for each operation its kind, the number of pieces of its
// text, then the pieces; NUL bytes, which a GVariant string cannot hold, are the seams between
// pieces.
constexpr std::string_view kRunOps = R"JS(
let at = 0;
while (at < args.length) {
  const kind = args[at++];
  const count = args[at++];
  const text = count == 1 ? args[at] : args.slice(at, at + count).join("\0");
  at += count;
  switch (kind) {
    case "open":
      if (!(document instanceof HTMLDocument)) throw new Error("Interface not supported");
      document.open();
      break;
    case "writeln":
      document.writeln(text);
      break;
    // A long text goes in pieces, a call each. Its first piece finds the page's writeln as the
    // whole text would, so that a page that replaced it fails there as before; the pieces after
    // it are the rest of that one text, which the document's own functions take.
    case "first":
      if (document.writeln !== Document.prototype.writeln) document.writeln(text);
      else Document.prototype.write.call(document, text);
      break;
    case "more":
      Document.prototype.write.call(document, text);
      break;
    case "last":
      Document.prototype.writeln.call(document, text);
      break;
    case "border": {
      // A script in the head can hold the parser, so the body may not exist yet.
      const apply = () => { document.body.style.borderStyle = text; };
      if (document.body) apply();
      else document.addEventListener("DOMContentLoaded", apply, { once: true });
      break;
    }
    case "close":
      document.close();
      break;
    case "scroll": {
      // As a browser takes a fragment; after the load, once images and style sheets have put the
      // element where it stays.
      const scroll = () => {
        const target = document.getElementById(text) ||
            [...document.getElementsByName(text)].find((e) => e.localName == "a");
        if (target) target.scrollIntoView();
      };
      if (document.readyState == "complete") scroll();
      else window.addEventListener("load", scroll, { once: true });
      break;
    }
  }
}
)JS";

// Names the arguments a0, a1, ... and lists them, in order, as the script's "args".
class CallArguments {
 public:
  CallArguments() { g_variant_builder_init(&builder_, G_VARIANT_TYPE_VARDICT); }
  void add(GVariant* value) {
    const std::string name = "a" + std::to_string(count_++);
    g_variant_builder_add(&builder_, "{sv}", name.c_str(), value);
    names_ += (names_.empty() ? "" : ", ") + name;
  }
  void addText(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1) {
      pieces.emplace_back(text.data() + start, nul - start);
    }
    pieces.emplace_back(text.data() + start, text.size() - start);
    add(g_variant_new_int32(static_cast<gint32>(pieces.size())));
    for (const std::string_view piece : pieces) {
      add(g_variant_new_take_string(g_strndup(piece.data(), piece.size())));
    }
  }
  bool empty() const { return count_ == 0; }
  GVariant* end() { return g_variant_builder_end(&builder_); }
  std::string script(std::string_view body) const {
    return "const args = [" + names_ + "];" + std::string(body);
  }

 private:
  GVariantBuilder builder_;
  unsigned count_ = 0;
  std::string names_;
};

// A text given whole, handed on in pieces cut between characters.
class WholeText final : public TextSource {
 public:
  explicit WholeText(std::string text) : text_(std::move(text)) {}
  std::string next(size_t budget) override {
    const size_t end = pieceEnd(text_, at_, budget);
    std::string piece = text_.substr(at_, end - at_);
    at_ = end;
    return piece;
  }
  bool done() const override { return at_ == text_.size(); }
  size_t left() const override { return text_.size() - at_; }

 private:
  std::string text_;
  size_t at_ = 0;
};

class WebKitDocument final : public HtmlDocument {
 public:
  WebKitDocument(std::weak_ptr<DocumentWriter> writer, unsigned generation)
      : writer_(std::move(writer)), generation_(generation) {}

  void writeln(std::string text) override {
    writelnFrom(std::make_unique<WholeText>(std::move(text)));
  }
  void writelnFrom(std::unique_ptr<TextSource> text) override {
    if (!started_) {
      started_ = true;
      issue(DocumentOpKind::Open, {});
    }
    if (const auto writer = writer_.lock()) writer->issueText(generation_, std::move(text));
  }
  void setBodyBorderStyle(const std::string& style) override {
    issue(DocumentOpKind::BodyBorderStyle, style);
  }
  void close() override { issue(DocumentOpKind::Close, {}); }
  void scrollToElement(const std::string& name) override { issue(DocumentOpKind::ScrollTo, name); }

 private:
  void issue(DocumentOpKind kind, std::string text) {
    if (const auto writer = writer_.lock()) writer->issue(generation_, kind, std::move(text));
  }

  std::weak_ptr<DocumentWriter> writer_;
  unsigned generation_;
  bool started_ = false;
};

}  // namespace

struct DocumentWriter::Call {
  std::weak_ptr<DocumentWriter> writer;
  unsigned call;
};

DocumentWriter::DocumentWriter(WebKitWebView* view, Failed failed)
    : view_(view), failed_(std::move(failed)) {}

std::shared_ptr<HtmlDocument> DocumentWriter::document() {
  return std::make_shared<WebKitDocument>(weak_from_this(), generation_);
}

void DocumentWriter::documentReplaced() {
  ++generation_;
  schedule_ = {};
  inFlight_.reset();
  pending_.clear();
}

double DocumentWriter::secondsOut() const {
  return static_cast<double>(g_get_monotonic_time() - sentAt_) / G_USEC_PER_SEC;
}

bool DocumentWriter::writingLongPiece() const {
  return inFlight_ && schedule_.restartIsSooner(bytesInFlight_, secondsOut());
}

void DocumentWriter::issue(unsigned generation, DocumentOpKind kind, std::string text) {
  if (generation != generation_) return;
  pending_.push_back({kind, std::move(text), nullptr});
  if (!inFlight_ && !held_) flush();
}

void DocumentWriter::issueText(unsigned generation, std::unique_ptr<TextSource> text) {
  if (generation != generation_) return;
  pending_.push_back({DocumentOpKind::Writeln, {}, std::move(text)});
  if (!inFlight_ && !held_) flush();
}

DocumentWriter::Batch::Batch(DocumentWriter& writer) : writer_(writer) { ++writer_.held_; }

DocumentWriter::Batch::~Batch() {
  if (--writer_.held_ == 0 && !writer_.inFlight_) writer_.flush();
}

void DocumentWriter::flush() {
  if (pending_.empty()) return;
  NextCall next = takeNextCall(pending_, schedule_.budget());
  if (!next.ops.empty()) {
    CallArguments arguments;
    bytesInFlight_ = 0;
    for (const CallOp& op : next.ops) {
      bytesInFlight_ += op.text.size();
      arguments.add(g_variant_new_string(op.name.c_str()));
      arguments.addText(op.text);
    }
    send(arguments.script(kRunOps), arguments.end());
  }
  if (next.unreadable) failed_(*next.unreadable);
}

void DocumentWriter::send(const std::string& script, GVariant* arguments) {
  inFlight_ = ++callsMade_;
  sentAt_ = g_get_monotonic_time();
  // The engine leaves a floating argument list to whoever made it.
  GVariant* values = g_variant_ref_sink(arguments);
  webkit_web_view_call_async_javascript_function(
      view_, script.c_str(), -1, values, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Call> call(static_cast<Call*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, &error);
        const bool ok = value != nullptr;
        const std::string message = error ? error->message : "";
        if (value) g_object_unref(value);
        if (error) g_error_free(error);
        if (const auto writer = call->writer.lock()) {
          writer->finished(call->call, ok, message);
        }
      },
      new Call{weak_from_this(), *inFlight_});
  g_variant_unref(values);
}

void DocumentWriter::finished(unsigned call, bool ok, const std::string& message) {
  // An answer for a document since replaced is no longer awaited.
  if (inFlight_ != call) return;
  inFlight_.reset();
  schedule_.answered(bytesInFlight_, secondsOut());
  if (!ok) {
    pending_.clear();
    failed_(message);
  }
  flush();
}
