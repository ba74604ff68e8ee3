#include "WebKitHtmlView.h"

#include <webkit/webkit.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "GObjectRef.h"
#include "courseScheme.h"

namespace {

enum class OpKind { Open, Writeln, BodyBorderStyle, Close };

constexpr const char* kOpNames[] = {"open", "writeln", "border", "close"};

// Runs a batch of document operations in order and stops at the first that throws. Texts come in
// as arguments, never as script source. The engine takes no arrays as arguments and names them in
// no fixed order, so the batch is flat, read through a list of the argument names that
// FlatArguments puts ahead of this: for each operation its kind, the number of pieces of its text,
// then the pieces; NUL bytes, which a GVariant string cannot hold, travel as the seams between
// pieces.
constexpr std::string_view kRunOps = R"JS(
let at = 0;
while (at < args.length) {
  const kind = args[at++];
  const count = args[at++];
  const text = Array.prototype.slice.call(args, at, at + count).join("\0");
  at += count;
  switch (kind) {
    case "open":
      if (!(document instanceof HTMLDocument)) throw new Error("Interface not supported");
      document.open();
      break;
    case "writeln":
      document.writeln(text);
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
  }
}
)JS";

struct DocumentOp {
  unsigned generation;
  OpKind kind;
  std::string text;
};

bool isXmlMimeType(std::string_view mime) {
  return mime.ends_with("/xml") || mime.ends_with("+xml");
}

// Names the arguments a0, a1, ... and lists them, in order, as the script's "args".
class FlatArguments {
 public:
  FlatArguments() { g_variant_builder_init(&builder_, G_VARIANT_TYPE_VARDICT); }
  void add(GVariant* value) {
    const std::string name = "a" + std::to_string(count_++);
    g_variant_builder_add(&builder_, "{sv}", name.c_str(), value);
    names_ += (names_.empty() ? "" : ", ") + name;
  }
  void addText(const std::string& text) {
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
  GVariant* end() { return g_variant_builder_end(&builder_); }
  std::string script(std::string_view body) const {
    return "const args = [" + names_ + "];" + std::string(body);
  }

 private:
  GVariantBuilder builder_;
  unsigned count_ = 0;
  std::string names_;
};

std::string uriOf(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

}  // namespace

struct WebKitHtmlView::Engine : std::enable_shared_from_this<WebKitHtmlView::Engine> {
  explicit Engine(HtmlViewEvents& events) : events(events) {}

  HtmlViewEvents& events;
  WebKitWebView* view = nullptr;
  // Counts committed loads: operations on the document of an earlier load are dropped.
  unsigned generation = 0;
  std::deque<DocumentOp> pending;
  // The batch whose answer is awaited. The engine may never answer a call that a new document
  // overtook, so a commit forgets it.
  std::optional<unsigned> inFlight;
  unsigned batchesSent = 0;
  // Opening a document for writing stops a navigation that is on its way, so the program's own
  // navigations wait until the current load is finished and its page written.
  bool loading = false;
  std::optional<std::string> deferred;

  bool busy() const { return loading || inFlight || !pending.empty(); }

  void navigate(const std::string& address) {
    if (busy()) {
      deferred = address;
      return;
    }
    loading = true;
    webkit_web_view_load_uri(view, address.c_str());
  }

  void startDeferred() {
    if (!deferred || busy()) return;
    const std::string address = std::move(*deferred);
    deferred.reset();
    navigate(address);
  }

  struct BatchContext {
    std::weak_ptr<Engine> engine;
    unsigned batch;
    unsigned generation;
  };

  void enqueue(DocumentOp op) {
    pending.push_back(std::move(op));
    if (!inFlight) flush();
  }

  void flush() {
    while (!pending.empty() && pending.front().generation != generation) pending.pop_front();
    if (pending.empty()) return;

    FlatArguments arguments;
    const unsigned batchGeneration = generation;
    while (!pending.empty() && pending.front().generation == batchGeneration) {
      const DocumentOp& op = pending.front();
      arguments.add(g_variant_new_string(kOpNames[static_cast<int>(op.kind)]));
      arguments.addText(op.text);
      pending.pop_front();
    }

    inFlight = ++batchesSent;
    auto* context = new BatchContext{weak_from_this(), *inFlight, batchGeneration};
    webkit_web_view_call_async_javascript_function(view, arguments.script(kRunOps).c_str(), -1,
                                                   arguments.end(), nullptr, nullptr, nullptr,
                                                   &Engine::batchFinished, context);
  }

  static void batchFinished(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<BatchContext> context(static_cast<BatchContext*>(data));
    const auto engine = context->engine.lock();

    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source),
                                                                            result, &error);
    if (value) g_object_unref(value);
    const std::string message = error ? error->message : "";
    if (error) g_error_free(error);
    if (!engine || engine->inFlight != context->batch) return;

    engine->inFlight.reset();
    if (!value && context->generation == engine->generation) {
      std::erase_if(engine->pending,
                    [&](const DocumentOp& op) { return op.generation == context->generation; });
      engine->events.documentFailed(message);
    }
    engine->flush();
    engine->startDeferred();
  }

  static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    auto* engine = static_cast<Engine*>(data);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    engine->events.beforeNavigate(
        webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    return FALSE;
  }

  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* engine = static_cast<Engine*>(data);
    if (event == WEBKIT_LOAD_STARTED) {
      engine->loading = true;
    } else if (event == WEBKIT_LOAD_COMMITTED) {
      ++engine->generation;
      engine->inFlight.reset();
      engine->pending.clear();
      engine->events.navigateComplete(uriOf(view));
    } else if (event == WEBKIT_LOAD_FINISHED) {
      engine->loading = false;
      engine->events.documentComplete(uriOf(view));
      engine->startDeferred();
    }
  }
};

namespace {

class WebKitDocument final : public HtmlDocument {
 public:
  WebKitDocument(std::weak_ptr<WebKitHtmlView::Engine> engine, unsigned generation)
      : engine_(std::move(engine)), generation_(generation) {}

  void writeln(std::string text) override {
    if (!started_) {
      started_ = true;
      issue(OpKind::Open, {});
    }
    issue(OpKind::Writeln, std::move(text));
  }
  void setBodyBorderStyle(const std::string& style) override {
    issue(OpKind::BodyBorderStyle, style);
  }
  void close() override { issue(OpKind::Close, {}); }

 private:
  void issue(OpKind kind, std::string text) {
    if (const auto engine = engine_.lock()) engine->enqueue({generation_, kind, std::move(text)});
  }

  std::weak_ptr<WebKitHtmlView::Engine> engine_;
  unsigned generation_;
  bool started_ = false;
};

WebKitWebContext* courseContext() {
  static WebKitWebContext* context = [] {
    WebKitWebContext* shared = webkit_web_context_get_default();
    registerCourseScheme(shared);
    return shared;
  }();
  return context;
}

}  // namespace

WebKitHtmlView::WebKitHtmlView(HtmlViewEvents& events) : engine_(std::make_shared<Engine>(events)) {
  // Ephemeral: the engine keeps no cache, cookies or storage on disk; the program writes nothing.
  const GObjectRef<WebKitNetworkSession> session(webkit_network_session_new_ephemeral());
  engine_->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", courseContext(),
                                               "network-session", session.get(), nullptr));
  g_object_ref_sink(engine_->view);
  g_signal_connect(engine_->view, "decide-policy", G_CALLBACK(&Engine::decidePolicy),
                   engine_.get());
  g_signal_connect(engine_->view, "load-changed", G_CALLBACK(&Engine::loadChanged), engine_.get());
}

WebKitHtmlView::~WebKitHtmlView() {
  g_signal_handlers_disconnect_by_data(engine_->view, engine_.get());
  g_object_unref(engine_->view);
}

GtkWidget* WebKitHtmlView::widget() const { return GTK_WIDGET(engine_->view); }

void WebKitHtmlView::navigate(const std::string& address) {
  if (!address.empty()) engine_->navigate(address);
}

std::shared_ptr<HtmlDocument> WebKitHtmlView::document() {
  if (WebKitWebResource* resource = webkit_web_view_get_main_resource(engine_->view)) {
    if (WebKitURIResponse* response = webkit_web_resource_get_response(resource)) {
      const char* mime = webkit_uri_response_get_mime_type(response);
      if (mime && isXmlMimeType(mime)) throw std::runtime_error("Interface not supported");
    }
  }
  return std::make_shared<WebKitDocument>(engine_, engine_->generation);
}

void WebKitHtmlView::evaluate(const std::string& functionBody, Evaluated done) {
  auto* callback = new Evaluated(std::move(done));
  webkit_web_view_call_async_javascript_function(
      engine_->view, functionBody.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Evaluated> finished(static_cast<Evaluated*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, &error);
        if (!value) {
          const std::string message = error ? error->message : "no result";
          if (error) g_error_free(error);
          (*finished)({}, message);
          return;
        }
        gchar* text = jsc_value_to_string(value);
        const std::string resultText = text ? text : "";
        g_free(text);
        g_object_unref(value);
        (*finished)(resultText, {});
      },
      callback);
}
