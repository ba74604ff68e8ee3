/*
 * Builds the WebKitGTK view, connects its signals to the Engine and implements the view's public
 * operations. The constructor sets up the shared web context, a session of its own, the writer for
 * document operations and the signal handlers. Navigations are handed to the Engine as closures,
 * because it may have to run them later. Scripts go through callFunction(), whose answers are
 * discarded once the Engine is gone, while the engine's text search answers by signals through the
 * one callback kept in matches. The destructor goes through close() first and then undoes what the
 * constructor connected.
 */
#include "WebKitHtmlView.h"

#include <webkit/webkit.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "WebKitEngine.h"
#include "contextMenu.h"
#include "courseScheme.h"
#include "pageWriterFolder.h"
#include "rendering.h"
#include "wordHighlights.h"

namespace {

WebKitWebContext* courseContext() {
  // Built on first use and shared by every view, so the scheme is registered once however many
  // views there are. The extension folder and the sandbox path have to be set before the context
  // starts a web process, which holds here because the constructor asks for the context before it
  // creates a view.
  static WebKitWebContext* context = [] {
    WebKitWebContext* shared = webkit_web_context_get_default();
    // Pages of one course share their style sheets and scripts: a memory cache of a document
    // browser keeps them between pages, without the larger caches of a web browser.
    webkit_web_context_set_cache_model(shared, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
    registerCourseScheme(shared);
    // An empty name leaves the context without extensions. Otherwise the folder must also be
    // visible inside the sandbox, or the web process could not load libraries from it; TRUE makes
    // it read-only there.
    if (const std::string folder = pageWriterFolder(); !folder.empty()) {
      webkit_web_context_set_web_process_extensions_directory(shared, folder.c_str());
      webkit_web_context_add_path_to_sandbox(shared, folder.c_str(), TRUE);
    }
    return shared;
  }();
  return context;
}

// A screen reader calls the view by the page it shows, as it does a browser's tab.
void nameAfterTitle(WebKitWebView* view) {
  // Null or empty while the page has no title; the view is then called "Page". The -1 below ends
  // the property list.
  const char* title = webkit_web_view_get_title(view);
  gtk_accessible_update_property(GTK_ACCESSIBLE(view), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 title && *title ? title : "Page", -1);
}

}  // namespace

gboolean WebKitHtmlView::Engine::contextMenu(WebKitWebView*, WebKitContextMenu* menu,
                                             WebKitHitTestResult*, Engine* engine) {
  adaptContextMenu(menu, G_ACTION(engine->refreshAction.get()));
  // FALSE lets the engine show the menu as adapted; TRUE would keep it from appearing.
  return FALSE;
}

// A new search is answered once, with all its matches; moving to the next match is answered with
// that one alone, which is no count for the reader.
void WebKitHtmlView::Engine::foundText(WebKitFindController*, guint count, Engine* engine) {
  // The callback is taken out before it is called, so it runs once for a search and may itself
  // start another without its new callback being wiped afterwards.
  if (const auto matches = std::exchange(engine->matches, nullptr)) matches(count);
}

void WebKitHtmlView::Engine::failedToFind(WebKitFindController*, Engine* engine) {
  if (const auto matches = std::exchange(engine->matches, nullptr)) matches(0);
}

WebKitHtmlView::WebKitHtmlView(HtmlViewEvents& events) {
  // Ephemeral: the engine keeps no cache, cookies or storage on disk; the program writes nothing.
  const GObjectRef<WebKitNetworkSession> session(webkit_network_session_new_ephemeral());
  // Context and session are construct-only properties, so they cannot be set on a finished view.
  // The view keeps its own reference to the session, and the local one ends with the constructor.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", courseContext(),
                                            "network-session", session.get(), nullptr));
  // A new widget has a floating reference. Sinking it makes this object an owner, so the view
  // survives being taken out of its window; the destructor gives the reference back.
  g_object_ref_sink(view);
  engine_ = std::make_shared<Engine>(events, view);
  // A plain pointer, since the Engine owns the writer: a shared pointer in the writer's callback
  // would form a cycle and keep both alive.
  Engine* engine = engine_.get();
  engine->writer = std::make_shared<DocumentWriter>(
      view, [engine](const std::string& message) { engine->events.documentFailed(message); });

  WebKitUserStyleSheet* highlights = webkit_user_style_sheet_new(
      wordHighlights::kStyleSheet, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(webkit_web_view_get_user_content_manager(view),
                                              highlights);
  // The content manager holds its own reference to the style sheet.
  webkit_user_style_sheet_unref(highlights);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // Every page going back or forward is assembled afresh, so a cached copy would only run its
  // scripts twice.
  webkit_settings_set_enable_page_cache(settings, FALSE);
  // Without this the engine blocks a window.open() that no click started, and the request would
  // not reach Engine::create, which shows such a page in this view.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  // Elsewhere the engine's default policy stays in force.
  if (!machineHasGpu()) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }

  g_signal_connect(session.get(), "download-started",
                   G_CALLBACK(+[](WebKitNetworkSession*, WebKitDownload* download) {
                     // The program writes nothing to disk, so a download is cancelled as soon as
                     // it starts. The handler uses no data, which is why it is connected with
                     // null.
                     webkit_download_cancel(download);
                   }),
                   nullptr);
  GtkEventController* input = gtk_event_controller_legacy_new();
  // In the capture phase the controller sees a press before the view handles it, so the reader's
  // input can be noted before the navigation it causes is judged. The view takes ownership of the
  // controller when it is added.
  gtk_event_controller_set_propagation_phase(input, GTK_PHASE_CAPTURE);
  g_signal_connect(input, "event", G_CALLBACK(&Engine::input), engine);
  gtk_widget_add_controller(GTK_WIDGET(view), input);
  g_signal_connect(view, "decide-policy", G_CALLBACK(&Engine::decidePolicy), engine);
  g_signal_connect(view, "load-changed", G_CALLBACK(&Engine::loadChanged), engine);
  g_signal_connect(view, "create", G_CALLBACK(&Engine::create), engine);
  g_signal_connect(view, "context-menu", G_CALLBACK(&Engine::contextMenu), engine);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(&Engine::webProcessTerminated),
                   engine);
  g_signal_connect(view, "notify::is-web-process-responsive",
                   G_CALLBACK(&Engine::responsiveChanged), engine);
  g_signal_connect(view, "script-dialog", G_CALLBACK(&Engine::scriptDialog), engine);
  g_signal_connect(view, "user-message-received",
                   G_CALLBACK(+[](WebKitWebView*, WebKitUserMessage* message, Engine* engine) {
                     // TRUE marks the message as handled; FALSE passes on one that is not about a
                     // call sent ahead.
                     return gboolean(engine->writer->aheadMessage(message));
                   }),
                   engine);
  // The timer holds a plain pointer to the Engine, so the destructor has to remove it by this
  // number.
  engine->probeTimer = g_timeout_add(kProbePeriodMs, &Engine::tick, engine);
  // The swapped form passes the Engine as the first argument. Activating the action before
  // setRefreshCommand() has been called does nothing.
  g_signal_connect_swapped(engine->refreshAction.get(), "activate", G_CALLBACK(+[](Engine* e) {
                             if (e->refresh) e->refresh();
                           }),
                           engine);
  // Named once here, because the signal below comes only when the title changes.
  nameAfterTitle(view);
  g_signal_connect(view, "notify::title", G_CALLBACK(+[](WebKitWebView* v) { nameAfterTitle(v); }),
                   nullptr);
  WebKitFindController* finder = webkit_web_view_get_find_controller(view);
  g_signal_connect(finder, "found-text", G_CALLBACK(&Engine::foundText), engine);
  g_signal_connect(finder, "failed-to-find-text", G_CALLBACK(&Engine::failedToFind), engine);
}

// Closing comes first, while the Engine is still whole. The handlers are then disconnected by
// their data pointer, because the widget may live on if its window still holds a reference, and
// would otherwise call into a freed Engine. Giving up the view's own reference comes last, as the
// calls before it use the view.
WebKitHtmlView::~WebKitHtmlView() {
  close();
  g_source_remove(engine_->probeTimer);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_find_controller(engine_->view),
                                       engine_.get());
  g_signal_handlers_disconnect_by_data(engine_->refreshAction.get(), engine_.get());
  g_signal_handlers_disconnect_by_data(engine_->view, engine_.get());
  g_object_unref(engine_->view);
}

void WebKitHtmlView::close() {
  // The window may call this before the destructor does; the second call finds the flag set and
  // returns.
  if (std::exchange(engine_->closed, true)) return;
  // The program's callbacks are cleared before anything is taken down, so the steps below cannot
  // report to it. A dialog still open is answered before its process is ended, and the writer
  // forgets its queue and the call it awaits.
  engine_->notResponding = nullptr;
  engine_->showDialog = nullptr;
  engine_->dismissDialog();
  engine_->writer->documentReplaced();
  webkit_web_view_terminate_web_process(engine_->view);
}

GtkWidget* WebKitHtmlView::widget() const { return GTK_WIDGET(engine_->view); }

void WebKitHtmlView::navigate(const std::string& address) {
  // An empty address is ignored, and the page shown stays.
  if (!address.empty()) engine_->load(address);
}

std::shared_ptr<HtmlDocument> WebKitHtmlView::document() { return engine_->writer->document(); }

namespace {

// A call's answer, for as long as the view that made it lives: the engine answers calls still out
// when the view has gone with the window, and whoever was to hear of it is gone too.
struct PendingCall {
  std::weak_ptr<const void> view;
  WebKitHtmlView::Evaluated done;
};

// Runs a function body with these arguments (an a{sv} dictionary, or null) in a script world,
// null for the page's own, and hands over its result as text, or the error.
void callFunction(const std::shared_ptr<WebKitHtmlView::Engine>& engine, const char* body,
                  GVariant* arguments, const char* world, WebKitHtmlView::Evaluated done) {
  // The body is passed with length -1, so it must end in a NUL. The PendingCall is freed by the
  // callback, which takes it over first.
  webkit_web_view_call_async_javascript_function(
      engine->view, body, -1, arguments, world, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<PendingCall> call(static_cast<PendingCall*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, &error);
        const std::string message = error ? error->message : "no result";
        if (error) g_error_free(error);
        // The conversion returns a new string that has to be freed. It is copied at once, so the
        // value and the error can be released before the check whether the view still lives, and
        // the early return leaks nothing.
        gchar* text = value ? jsc_value_to_string(value) : nullptr;
        const std::string resultText = text ? text : "";
        g_free(text);
        if (value) g_object_unref(value);
        if (call->view.expired()) return;
        // Only tested for null here, as its reference has already been given up.
        if (value) {
          call->done(resultText, {});
        } else {
          // The function is called without a test, so a caller that does not care for the answer
          // must pass a lambda that does nothing, not an empty std::function.
          call->done({}, message);
        }
      },
      new PendingCall{engine, std::move(done)});
}

// The engine takes strings as arguments, not arrays or booleans.
GVariant* argument(const char* name, const std::string& value) {
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&arguments, "{sv}", name, g_variant_new_string(value.c_str()));
  return g_variant_builder_end(&arguments);
}

// The number a highlight script answers with; 0 for a page that could not run it.
std::function<void(const std::string&, const std::string&)> counted(
    std::function<void(unsigned)> matches) {
  // A result of "12" gives 12, and a result that does not start with a number gives 0 as well. An
  // empty callback is allowed here, unlike in callFunction().
  return [matches = std::move(matches)](const std::string& result, const std::string& error) {
    if (matches)
      matches(error.empty() ? static_cast<unsigned>(std::strtoul(result.c_str(), nullptr, 10)) : 0);
  };
}

}  // namespace

// The text is the body of a function, so it has to use "return" to hand back a result. It runs in
// the page's own script world and sees the page's variables.
void WebKitHtmlView::evaluate(const std::string& functionBody, Evaluated done) {
  callFunction(engine_, functionBody.c_str(), nullptr, nullptr, std::move(done));
}

void WebKitHtmlView::highlightWords(const std::vector<HighlightWord>& words,
                                    std::function<void(unsigned count)> matches) {
  // Folded words hold no space and no "*", which marks a prefix.
  std::string folded;
  // The words "net" and "work", the second a prefix, become "net work*". An empty list gives an
  // empty text, which is still sent.
  for (const HighlightWord& word : words) {
    folded += (folded.empty() ? "" : " ") + word.folded + (word.prefix ? "*" : "");
  }
  // All three highlight scripts run in the same named world, so globals left by one can be found
  // by the next, apart from those of the page's own scripts.
  callFunction(engine_, wordHighlights::kHighlight, argument("words", folded),
               wordHighlights::kWorld, counted(std::move(matches)));
}

void WebKitHtmlView::moveHighlight(int step) {
  callFunction(engine_, wordHighlights::kMove, argument("step", std::to_string(step)),
               wordHighlights::kWorld, [](const std::string&, const std::string&) {});
}

void WebKitHtmlView::clearHighlights() {
  // Nobody waits for this answer, but callFunction() still needs something to call.
  callFunction(engine_, wordHighlights::kClear, nullptr, wordHighlights::kWorld,
               [](const std::string&, const std::string&) {});
}

namespace {

// Factors of the normal size: 30 percent to 500 percent.
constexpr double kMinZoom = 0.3;
constexpr double kMaxZoom = 5.0;
// With wrapping, the match after the last one is the first again, and the one before the first is
// the last.
constexpr guint kFindOptions =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

}  // namespace

void WebKitHtmlView::goBack() {
  Engine* engine = engine_.get();
  // The item is looked up when the closure runs, not now: the Engine may hold it back until a load
  // has finished or a new web process is needed, and the history may have moved by then. It
  // captures a plain pointer because the Engine itself stores such closures, and a shared one
  // would keep it alive.
  engine->start([engine] {
    engine->goTo(webkit_back_forward_list_get_back_item(
        webkit_web_view_get_back_forward_list(engine->view)));
  });
}

void WebKitHtmlView::goForward() {
  Engine* engine = engine_.get();
  engine->start([engine] {
    engine->goTo(webkit_back_forward_list_get_forward_item(
        webkit_web_view_get_back_forward_list(engine->view)));
  });
}

void WebKitHtmlView::setNotRespondingHandler(std::function<void(bool notResponding)> changed) {
  engine_->notResponding = std::move(changed);
}

void WebKitHtmlView::keepWaiting() {
  engine_->watch.wait();
  engine_->tellReader();
}

void WebKitHtmlView::stopPage() {
  Engine* engine = engine_.get();
  // The closure runs after the web process has ended, so the page that hung cannot hold it up. It
  // goes to the page before, since loading the same one could hang again; without an earlier page
  // the view shows a blank one.
  engine->restart([engine] {
    WebKitBackForwardListItem* before =
        webkit_back_forward_list_get_back_item(webkit_web_view_get_back_forward_list(engine->view));
    if (before) {
      engine->goTo(before);
    } else {
      engine->loadUri("about:blank");
    }
  });
}

void WebKitHtmlView::setScriptDialogs(ScriptDialogShow show) {
  engine_->showDialog = std::move(show);
}

double WebKitHtmlView::zoomLevel() const { return webkit_web_view_get_zoom_level(engine_->view); }

void WebKitHtmlView::setZoomLevel(double level) {
  // Out-of-range levels are brought to the nearest limit: 0.1 becomes 0.3 and 7 becomes 5.
  webkit_web_view_set_zoom_level(engine_->view, std::clamp(level, kMinZoom, kMaxZoom));
}

void WebKitHtmlView::print(GtkWindow* parent) {
  const GObjectRef<WebKitPrintOperation> operation(webkit_print_operation_new(engine_->view));
  webkit_print_operation_run_dialog(operation.get(), parent);
}

void WebKitHtmlView::focusPage() { gtk_widget_grab_focus(widget()); }

void WebKitHtmlView::find(const std::string& text, std::function<void(unsigned count)> matches) {
  // Stored before the search starts, because the answer comes later by a signal. It replaces the
  // callback of an earlier search not yet answered, which is then not called.
  engine_->matches = std::move(matches);
  WebKitFindController* finder = webkit_web_view_get_find_controller(engine_->view);
  // An empty text ends the search and removes its marks. No signal answers that, so the count of 0
  // is given here directly.
  if (text.empty()) {
    webkit_find_controller_search_finish(finder);
    if (engine_->matches) engine_->matches(0);
    return;
  }
  // G_MAXUINT as the limit keeps the engine from cutting the count short on a page with many
  // matches.
  webkit_find_controller_search(finder, text.c_str(), kFindOptions, G_MAXUINT);
}

void WebKitHtmlView::findNext() {
  webkit_find_controller_search_next(webkit_web_view_get_find_controller(engine_->view));
}

void WebKitHtmlView::findPrevious() {
  webkit_find_controller_search_previous(webkit_web_view_get_find_controller(engine_->view));
}

void WebKitHtmlView::findFinish() {
  // Dropped first, so an answer still on its way finds nobody to tell.
  engine_->matches = nullptr;
  webkit_find_controller_search_finish(webkit_web_view_get_find_controller(engine_->view));
}

void WebKitHtmlView::setDesktopOpener(std::function<void(const std::string&)> open) {
  engine_->openOnDesktop = std::move(open);
}

void WebKitHtmlView::setRefreshCommand(std::function<void()> refresh) {
  engine_->refresh = std::move(refresh);
}
