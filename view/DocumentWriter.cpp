/*
 * Turns document operations into asynchronous script calls to a WebKit page, one awaited at a
 * time. A document handle passes its operations to issue(), which queues them; flush() packs as
 * many as the schedule's budget allows into one call, and finished() takes the answer, feeds its
 * timing to the schedule and flushes again. A generation number separates the current document
 * from earlier ones, and a call number separates the awaited answer from stale ones. The first
 * call of a page can be sent before its load ends by writeAhead(); wentAhead() later puts it in
 * the place of the same ordinary call.
 */
#include "DocumentWriter.h"

#include <webkit/webkit.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "../pages/pieceSchedule.h"
#include "runOps.h"
#include "writeAhead.h"

namespace {

// Names the arguments a0, a1, ... and lists them, in order, as the script's "args".
class CallArguments {
 public:
  // Those of the call that runs these operations.
  explicit CallArguments(const std::vector<CallOp>& ops) {
    g_variant_builder_init(&builder_, G_VARIANT_TYPE_VARDICT);
    for (const CallOp& op : ops) {
      add(g_variant_new_string(op.name.c_str()));
      addText(op.text);
    }
  }
  CallArguments(const CallArguments&) = delete;
  CallArguments& operator=(const CallArguments&) = delete;
  void add(GVariant* value) {
    const std::string name = "a" + std::to_string(count_++);
    g_variant_builder_add(&builder_, "{sv}", name.c_str(), value);
    names_ += (names_.empty() ? "" : ", ") + name;
  }
  // A GVariant string ends at its first NUL, so the text is split there and preceded by the number
  // of pieces: "x", NUL, "y" is added as 2, "x", "y". An empty text is added as 1 and "".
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
  // Ends the builder, so it may be called once and nothing can be added after it. script() reads
  // only the names and still works.
  GVariant* end() { return g_variant_builder_end(&builder_); }
  // With three values added, the body is preceded by "const args = [a0, a1, a2];".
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

// A document as the page assembly writes it, in operations in the order issued: the first text
// opens it.
class OperationsDocument : public HtmlDocument {
 public:
  void writeln(std::string text) override {
    writelnFrom(std::make_unique<WholeText>(std::move(text)));
  }
  void writelnFrom(std::unique_ptr<TextSource> text) override {
    if (!started_) {
      started_ = true;
      add({DocumentOpKind::Open, {}, nullptr});
    }
    add({DocumentOpKind::Writeln, {}, std::move(text)});
  }
  void setBodyBorderStyle(const std::string& style) override {
    add({DocumentOpKind::BodyBorderStyle, style, nullptr});
  }
  void close() override { add({DocumentOpKind::Close, {}, nullptr}); }
  void scrollToElement(const std::string& name) override {
    add({DocumentOpKind::ScrollTo, name, nullptr});
  }

 private:
  virtual void add(PendingOp op) = 0;

  // Stays set after close(), so one document object issues Open at most once.
  bool started_ = false;
};

// The document of the current load: its operations go to the writer.
class WebKitDocument final : public OperationsDocument {
 public:
  WebKitDocument(std::weak_ptr<DocumentWriter> writer, unsigned generation)
      : writer_(std::move(writer)), generation_(generation) {}

 private:
  void add(PendingOp op) override {
    // The page assembly may hold its document longer than the writer lives; what it writes then
    // goes nowhere.
    if (const auto writer = writer_.lock()) writer->issue(generation_, std::move(op));
  }

  std::weak_ptr<DocumentWriter> writer_;
  unsigned generation_;
};

// The document of a load on its way: its operations wait here.
class AheadDocument final : public OperationsDocument {
 public:
  std::deque<PendingOp> ops;

 private:
  void add(PendingOp op) override { ops.push_back(std::move(op)); }
};

}  // namespace

// Callback data of a script call. The callback owns it, the number tells finished() which call was
// answered, and the weak pointer allows for an answer that comes after the writer is gone.
struct DocumentWriter::Call {
  std::weak_ptr<DocumentWriter> writer;
  unsigned call;
};

struct DocumentWriter::Ahead {
  std::string address;
  unsigned call;
  // Holds the reference that writeAhead() took, and is kept to be compared with the arguments of
  // the first ordinary call.
  GVariant* arguments;
  // Set by the web process's message. Without it loadFinished() drops the call, even for the right
  // address.
  bool taken = false;
  // Its load has ended: it may stand for the first call after it.
  bool loaded = false;
  // Whether it ran without an exception, and the exception.
  std::optional<std::pair<bool, std::string>> answer = {};

  ~Ahead() { g_variant_unref(arguments); }
};

DocumentWriter::DocumentWriter(WebKitWebView* view, Failed failed)
    : view_(view), failed_(std::move(failed)) {}

DocumentWriter::~DocumentWriter() = default;

// The handle is tied to the present generation, so a new one is needed after documentReplaced().
// The writer itself must be owned by a shared_ptr, or weak_from_this() is empty and the handle
// reaches nobody.
std::shared_ptr<HtmlDocument> DocumentWriter::document() {
  return std::make_shared<WebKitDocument>(weak_from_this(), generation_);
}

void DocumentWriter::documentReplaced() {
  // The call standing for the old document's first must not write into the new one.
  if (standingAhead_) tell(kDropAhead, g_variant_new("(u)", *std::exchange(standingAhead_, {})));
  // Handles given out before carry the old number, so issue() ignores them from here on. The count
  // in held_ is left alone, because a Batch may still be alive and will lower it.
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

// Sends at once only if no call is out and no Batch is alive. Otherwise the operation stays queued
// for a later flush().
void DocumentWriter::issue(unsigned generation, PendingOp op) {
  if (generation != generation_) return;
  pending_.push_back(std::move(op));
  if (!inFlight_ && !held_) flush();
}

DocumentWriter::Batch::Batch(DocumentWriter& writer) : writer_(writer) { ++writer_.held_; }

// Batches may nest, and only the end of the last one flushes. If a call is still out then, its
// answer does it through finished().
DocumentWriter::Batch::~Batch() {
  if (--writer_.held_ == 0 && !writer_.inFlight_) writer_.flush();
}

void DocumentWriter::flush() {
  if (pending_.empty()) return;
  NextCall next = takeNextCall(pending_, schedule_.budget());
  if (!next.ops.empty()) {
    // Counts the bytes of text alone, not the operation names; finished() gives the schedule this
    // size with the time taken.
    bytesInFlight_ = 0;
    for (const CallOp& op : next.ops) bytesInFlight_ += op.text.size();
    CallArguments arguments(next.ops);
    // The engine leaves a floating argument list to whoever made it.
    GVariant* values = g_variant_ref_sink(arguments.end());
    // Either way inFlight_ is set afterwards: wentAhead() records the call as out when it returns
    // true, send() does so otherwise.
    if (!wentAhead(values)) send(arguments.script(kRunOps), values);
    g_variant_unref(values);
  }
  if (next.unreadable) failed_(*next.unreadable);
}

void DocumentWriter::send(const std::string& script, GVariant* arguments) {
  // Numbers come from the counter that writeAhead() also uses, so a call sent ahead and an
  // ordinary one do not share a number.
  inFlight_ = ++callsMade_;
  sentAt_ = g_get_monotonic_time();
  webkit_web_view_call_async_javascript_function(
      view_, script.c_str(), -1, arguments, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        // Takes ownership first, so the data is freed whether or not the writer still lives.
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
}

void DocumentWriter::finished(unsigned call, bool ok, const std::string& message) {
  // An answer for a document since replaced is no longer awaited.
  if (inFlight_ != call) return;
  // The order matters: flush() at the end may send the next call, which overwrites the byte count
  // and start time that the schedule needs here.
  inFlight_.reset();
  schedule_.answered(bytesInFlight_, secondsOut());
  if (!ok) {
    pending_.clear();
    failed_(message);
  }
  flush();
}

// Runs the page assembly against a document that only collects, and sends what would be the first
// call. The remaining operations are discarded with that document, since the assembly issues them
// again once the real document is there.
void DocumentWriter::writeAhead(const std::string& address,
                                const std::function<void(std::shared_ptr<HtmlDocument>)>& write) {
  dropAhead();
  const auto ahead = std::make_shared<AheadDocument>();
  try {
    write(ahead);
  } catch (const std::exception&) {
    return;
  }
  // As the page's first call will be, with a schedule just begun.
  const NextCall next = takeNextCall(ahead->ops, PieceSchedule{}.budget());
  if (next.ops.empty() || next.unreadable) return;
  CallArguments arguments(next.ops);
  GVariant* values = g_variant_ref_sink(arguments.end());
  const unsigned call = ++callsMade_;
  // The message's tuple takes a reference of its own; the one held here passes to the Ahead below.
  tell(kWriteAhead, g_variant_new("(su@a{sv})", address.c_str(), call, values));
  ahead_.reset(new Ahead{address, call, values});
}

void DocumentWriter::tell(const char* name, GVariant* parameters) {
  webkit_web_view_send_message_to_page(view_, webkit_user_message_new(name, parameters), nullptr,
                                       nullptr, nullptr);
}

void DocumentWriter::dropAhead() {
  // A call already answered has run, so there is nothing left to stop and it is only forgotten.
  if (ahead_ && !ahead_->answer) tell(kDropAhead, g_variant_new("(u)", ahead_->call));
  ahead_.reset();
}

// Sends no message, unlike dropAhead(), as the process that would receive it is gone.
void DocumentWriter::forgetAhead() {
  ahead_.reset();
  standingAhead_.reset();
}

void DocumentWriter::loadFinished(const std::string& address) {
  if (!ahead_) return;
  if (ahead_->taken && ahead_->address == address) {
    ahead_->loaded = true;
  } else {
    dropAhead();
  }
}

bool DocumentWriter::wentAhead(GVariant* arguments) {
  // It stands for the first call after its load alone.
  if (!ahead_ || !ahead_->loaded) return false;
  // Compares the whole dictionary, so one differing character in a text is enough to drop the call
  // ahead and have flush() send the ordinary one.
  if (!g_variant_equal(ahead_->arguments, arguments)) {
    dropAhead();
    return false;
  }
  const std::unique_ptr<Ahead> ahead = std::move(ahead_);
  // Taking over the number lets the answer pass the test in finished(). The time starts now, not
  // when the call went ahead, so the schedule measures only the wait from this point.
  inFlight_ = ahead->call;
  sentAt_ = g_get_monotonic_time();
  if (!ahead->answer) {
    // The Ahead object goes when this returns, so the number is kept for aheadMessage() to
    // recognise the answer by.
    standingAhead_ = ahead->call;
    return true;
  }
  struct Answer {
    std::weak_ptr<DocumentWriter> writer;
    unsigned call;
    std::pair<bool, std::string> result;
  };
  // Answered as a call from the main loop would be, after this one's caller has returned.
  g_idle_add_once(
      [](gpointer data) {
        const std::unique_ptr<Answer> answer(static_cast<Answer*>(data));
        if (const auto writer = answer->writer.lock()) {
          // If the document has been replaced before the main loop gets here, the number no longer
          // matches and finished() ignores it.
          writer->finished(answer->call, answer->result.first, answer->result.second);
        }
      },
      new Answer{weak_from_this(), ahead->call, *ahead->answer});
  return true;
}

// Returns true for a known message even when its number is out of date: it is consumed, but
// changes nothing. The type is checked before unpacking because g_variant_get() needs a matching
// format.
bool DocumentWriter::aheadMessage(WebKitUserMessage* message) {
  const char* name = webkit_user_message_get_name(message);
  GVariant* parameters = webkit_user_message_get_parameters(message);
  if (g_strcmp0(name, kAheadTaken) == 0 &&
      g_variant_is_of_type(parameters, G_VARIANT_TYPE("(u)"))) {
    guint32 call;
    g_variant_get(parameters, "(u)", &call);
    if (ahead_ && ahead_->call == call) ahead_->taken = true;
    return true;
  }
  if (g_strcmp0(name, kAheadWritten) == 0 &&
      g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ubs)"))) {
    guint32 call;
    gboolean ok;
    const char* failure;
    // The "&s" borrows the text from the parameters without a copy, so it must not be kept beyond
    // the message; the Ahead stores its own string.
    g_variant_get(parameters, "(ub&s)", &call, &ok, &failure);
    if (standingAhead_ == call) {
      // Cleared before finished(), so that a documentReplaced() reached from there does not ask to
      // drop a call that has already run.
      standingAhead_.reset();
      finished(call, ok, failure);
    } else if (ahead_ && ahead_->call == call) {
      // The answer came before the page assembly made its first call; wentAhead() delivers it when
      // that happens.
      ahead_->answer.emplace(ok, failure);
    }
    return true;
  }
  return false;
}
