#include "WebKitHtmlView.h"

#include <webkit/webkit.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "DocumentWriter.h"
#include "GObjectRef.h"
#include "contextMenu.h"
#include "courseAddress.h"
#include "courseScheme.h"
#include "dialogCounter.h"
#include "hangWatch.h"
#include "navigationRoute.h"
#include "navigationThrottle.h"
#include "rendering.h"

namespace {

std::string uriOf(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

WebKitWebContext* courseContext() {
  static WebKitWebContext* context = [] {
    WebKitWebContext* shared = webkit_web_context_get_default();
    // Pages of one course share their style sheets and scripts: a memory cache of a document
    // browser keeps them between pages, without the larger caches of a web browser.
    webkit_web_context_set_cache_model(shared, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
    registerCourseScheme(shared);
    return shared;
  }();
  return context;
}

}  // namespace

constexpr gint64 kCrashWindow = 30 * G_USEC_PER_SEC;
// How long a real click or key press stays the reader's own for the navigation it starts.
constexpr gint64 kReaderInputWindow = G_USEC_PER_SEC;
constexpr size_t kCrashesTolerated = 3;
// A probe takes milliseconds; one out for two seconds means the page is stuck, and a command of
// the reader's then restarts it. The reader is told after four, before the engine's own word
// would come, yet past the pauses of a long page being laid out.
constexpr guint kProbePeriodMs = 500;
constexpr gint64 kUnanswered = 2 * G_USEC_PER_SEC;
constexpr gint64 kTellReader = 4 * G_USEC_PER_SEC;
// More than five a second that nobody asked for is a page in a loop; a course that moves on by
// itself, or a few frames loading, stays well below.
constexpr unsigned kUnaskedNavigations = 5;
constexpr gint64 kFloodWindow = G_USEC_PER_SEC;

struct WebKitHtmlView::Engine : std::enable_shared_from_this<Engine> {
  Engine(HtmlViewEvents& events, WebKitWebView* view) : events(events), view(view) {}

  HtmlViewEvents& events;
  WebKitWebView* view;
  std::shared_ptr<DocumentWriter> writer;
  // Opening a document for writing stops a navigation that is on its way, so the program's own
  // navigations wait until the current load is finished; what is still to be written into the page
  // shown is dropped for them.
  bool loading = false;
  std::function<void()> deferred;
  std::function<void(unsigned)> matches;
  std::function<void(const std::string&)> openOnDesktop;
  // When the reader last pressed a button or key on the view, until a navigation or a new
  // document spends it. The engine counts every script our own calls run as a user gesture, the
  // scripts of the pages we write among them, so its word alone would let a page go to the desktop
  // by itself.
  gint64 readerInputAt = 0;
  // The page to show again if the engine's web process dies, and when it last did.
  std::string committed;
  std::vector<gint64> crashes;
  std::function<void()> refresh;
  GObjectRef<GSimpleAction> refreshAction{g_simple_action_new("refresh", nullptr)};
  // The program's navigation on its way until a document commits, to start again in a fresh web
  // process if the page never lets it through; and the one to start once the process has ended.
  std::function<void()> started;
  std::function<void()> afterRestart;
  // Addresses of the program's own navigations whose policy the engine has yet to ask.
  std::vector<std::string> asked;
  NavigationThrottle throttle{kUnaskedNavigations, kFloodWindow};
  HangWatch watch{kUnanswered, kTellReader};
  // Probes wait for a page to run: a web process still starting is not a hung one.
  bool processUp = false;
  bool toldReader = false;
  guint probeTimer = 0;
  std::function<void(bool)> notResponding;
  DialogCounter dialogs;
  WebKitScriptDialog* openDialog = nullptr;
  std::function<void()> closeShownDialog;
  ScriptDialogShow showDialog;
  bool closed = false;

  // A page that is stuck, in a loop or behind a dialog, would never let the navigation through.
  void start(std::function<void()> navigation) {
    if (closed) return;
    if (openDialog || watch.notAnswering(g_get_monotonic_time())) {
      restart(std::move(navigation));
    } else if (loading) {
      deferred = std::move(navigation);
    } else {
      run(std::move(navigation));
    }
  }

  void run(std::function<void()> navigation) {
    // What is still to be written into the page shown is dropped: the navigation acts at once.
    writer->documentReplaced();
    started = navigation;
    navigation();
  }

  void startDeferred() {
    if (!deferred || loading) return;
    run(std::exchange(deferred, nullptr));
  }

  // Ends the web process; the navigation starts once the engine reports it ended.
  void restart(std::function<void()> navigation) {
    deferred = nullptr;
    started = nullptr;
    afterRestart = std::move(navigation);
    dismissDialog();
    webkit_web_view_terminate_web_process(view);
  }

  void loadUri(const std::string& address) {
    loading = true;
    asked.push_back(address);
    webkit_web_view_load_uri(view, address.c_str());
  }

  void goTo(WebKitBackForwardListItem* item) {
    if (!item) return;
    asked.push_back(webkit_back_forward_list_item_get_uri(item));
    webkit_web_view_go_to_back_forward_list_item(view, item);
  }

  bool takeAsked(const std::string& address) {
    const auto found = std::find(asked.begin(), asked.end(), address);
    if (found == asked.end()) return false;
    asked.erase(found);
    return true;
  }

  void tellReader() {
    const bool tell = !openDialog && watch.tellReader(g_get_monotonic_time());
    if (tell == toldReader) return;
    toldReader = tell;
    if (notResponding) notResponding(tell);
  }

  // A page answers a probe within milliseconds unless its script never yields.
  static gboolean tick(gpointer data) {
    auto* engine = static_cast<Engine*>(data);
    if (engine->processUp && !engine->openDialog && !engine->closed) {
      if (engine->watch.notAnswering(g_get_monotonic_time()) &&
          (engine->deferred || engine->started)) {
        engine->restart(engine->deferred ? engine->deferred : engine->started);
      } else if (const auto probe = engine->watch.probe(g_get_monotonic_time())) {
        engine->sendProbe(*probe);
      }
    }
    engine->tellReader();
    return G_SOURCE_CONTINUE;
  }

  struct Probe {
    std::weak_ptr<Engine> engine;
    unsigned number;
  };

  void sendProbe(unsigned number) {
    webkit_web_view_evaluate_javascript(
        view, "0", -1, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          const std::unique_ptr<Probe> probe(static_cast<Probe*>(data));
          GError* error = nullptr;
          if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source),
                                                                           result, &error)) {
            g_object_unref(value);
          }
          if (error) g_error_free(error);
          if (const auto engine = probe->engine.lock()) {
            engine->watch.answered(probe->number);
            engine->tellReader();
          }
        },
        new Probe{weak_from_this(), number});
  }

  static void responsiveChanged(WebKitWebView* view, GParamSpec*, Engine* engine) {
    engine->watch.engineReports(webkit_web_view_get_is_web_process_responsive(view));
    engine->tellReader();
  }

  // The page waits for the answer of a dialog it no longer shows: it is answered as cancelled.
  void dismissDialog() {
    if (!openDialog) return;
    if (closeShownDialog) std::exchange(closeShownDialog, nullptr)();
    WebKitScriptDialog* dialog = std::exchange(openDialog, nullptr);
    webkit_script_dialog_close(dialog);
    webkit_script_dialog_unref(dialog);
    watch.forget();
  }

  void answerDialog(const ScriptDialogAnswer& answer) {
    if (!openDialog) return;
    closeShownDialog = nullptr;
    if (answer.stopDialogs) dialogs.stop();
    if (webkit_script_dialog_get_dialog_type(openDialog) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
      webkit_script_dialog_confirm_set_confirmed(openDialog, answer.accepted);
    } else if (answer.accepted &&
               webkit_script_dialog_get_dialog_type(openDialog) == WEBKIT_SCRIPT_DIALOG_PROMPT) {
      webkit_script_dialog_prompt_set_text(openDialog, answer.text.c_str());
    }
    dismissDialog();
  }

  static gboolean scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, Engine* engine) {
    const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
    // Leaving a page is the engine's own question, and a restart never asks it.
    if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM || !engine->showDialog) return FALSE;
    // Unanswered, a confirm is false and a prompt null: as if cancelled.
    if (!engine->dialogs.admit()) return TRUE;
    ScriptDialogRequest request{
        .kind = type == WEBKIT_SCRIPT_DIALOG_ALERT     ? ScriptDialogRequest::Kind::Alert
                : type == WEBKIT_SCRIPT_DIALOG_CONFIRM ? ScriptDialogRequest::Kind::Confirm
                                                       : ScriptDialogRequest::Kind::Prompt,
        .message = webkit_script_dialog_get_message(dialog),
        .defaultText = type == WEBKIT_SCRIPT_DIALOG_PROMPT
                           ? webkit_script_dialog_prompt_get_default_text(dialog)
                           : "",
        .offersStop = engine->dialogs.offersStop()};
    engine->openDialog = webkit_script_dialog_ref(dialog);
    engine->watch.forget();
    engine->tellReader();
    std::weak_ptr<Engine> weak = engine->weak_from_this();
    engine->closeShownDialog =
        engine->showDialog(request, [weak](const ScriptDialogAnswer& answer) {
          if (const auto e = weak.lock()) e->answerDialog(answer);
        });
    return TRUE;
  }

  RouteDecision route(const std::string& address, bool byReader) const {
    return routeNavigation(address, byReader, workingFolder(), [this](const std::string& mime) {
      return webkit_web_view_can_show_mime_type(view, mime.c_str());
    });
  }

  void load(const std::string& address) {
    // Not even started: the engine would connect to a web server before asking where to go.
    if (route(address, false).route != Route::Show) return;
    start([this, address] { loadUri(address); });
  }

  bool readerJustActed(WebKitNavigationAction* action) const {
    return g_get_monotonic_time() - readerInputAt < kReaderInputWindow &&
           webkit_navigation_action_is_user_gesture(action);
  }

  bool fromReader(WebKitNavigationAction* action) {
    const bool byReader = readerJustActed(action);
    readerInputAt = 0;
    return byReader;
  }

  static gboolean input(GtkEventControllerLegacy*, GdkEvent* event, Engine* engine) {
    const GdkEventType type = gdk_event_get_event_type(event);
    if (type == GDK_BUTTON_PRESS || type == GDK_KEY_PRESS || type == GDK_TOUCH_BEGIN) {
      engine->readerInputAt = g_get_monotonic_time();
    }
    return FALSE;
  }

  // A navigation within the document, as a link to "#section" of a page without a base would be.
  void jumpTo(const std::string& section) {
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "section", "s", section.c_str());
    // The engine leaves a floating argument list to whoever made it.
    GVariant* values = g_variant_ref_sink(g_variant_dict_end(&arguments));
    webkit_web_view_call_async_javascript_function(view, "location.hash = section;", -1, values,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
    g_variant_unref(values);
  }

  // True when the view does not go there: the desktop opens it, or nobody does.
  bool divert(const std::string& address, bool byReader) {
    const RouteDecision decision = route(address, byReader);
    switch (decision.route) {
      case Route::Show:
        return false;
      case Route::OpenOnDesktop:
        if (openOnDesktop) openOnDesktop(decision.target);
        return true;
      case Route::NotInCourse:
        events.documentFailed("File not found: " + decision.target);
        return true;
      case Route::JumpInPage:
        jumpTo(decision.target);
        return true;
      case Route::Refuse:
        return true;
    }
    return true;
  }

  static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, Engine* engine) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      // Nothing is ever downloaded: what the view cannot show goes nowhere.
      if (webkit_response_policy_decision_is_mime_type_supported(
              WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
        return FALSE;
      }
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const std::string address =
        webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    engine->events.beforeNavigate(address);
    // A new window is held back or let through when the engine asks for it; the reader's input
    // is left to that.
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    const bool byReader = newWindow ? engine->readerJustActed(action) : engine->fromReader(action);
    const bool own = engine->takeAsked(address);
    const bool admitted =
        newWindow || engine->throttle.admit(g_get_monotonic_time(), own || byReader);
    if (admitted && !engine->divert(address, byReader)) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, Engine* engine) {
    if (event == WEBKIT_LOAD_STARTED) {
      // Whatever leads away from a page still being written acts at once: its rest is dropped.
      engine->writer->documentReplaced();
      engine->loading = true;
      engine->watch.forget();
    } else if (event == WEBKIT_LOAD_COMMITTED) {
      // The engine may never answer a probe that a new document overtook.
      engine->watch.forget();
      engine->processUp = true;
      engine->started = nullptr;
      engine->asked.clear();
      engine->dialogs.newDocument();
      engine->readerInputAt = 0;
      engine->writer->documentReplaced();
      engine->committed = uriOf(view);
      engine->events.navigateComplete(engine->committed);
    } else if (event == WEBKIT_LOAD_FINISHED) {
      engine->loading = false;
      {
        const DocumentWriter::Batch wholePage(*engine->writer);
        engine->events.documentComplete(uriOf(view));
      }
      engine->startDeferred();
    }
  }

  // A page that asks for a new window is shown here instead.
  static GtkWidget* create(WebKitWebView*, WebKitNavigationAction* action, Engine* engine) {
    const std::string address =
        webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const bool byReader = engine->fromReader(action);
    if (!engine->throttle.admit(g_get_monotonic_time(), byReader)) {
      engine->events.beforeNavigate(address);
      return nullptr;
    }
    // The load that follows no longer knows whether the reader asked for it.
    if (!engine->divert(address, byReader)) engine->load(address);
    return nullptr;
  }

  // The window must not lose its page: it is shown again, assembled afresh, or the page asked
  // for when the program ended the process. A process that keeps dying is given up on after a few
  // tries, with one error box.
  static void webProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                   Engine* engine) {
    engine->writer->documentReplaced();
    engine->loading = false;
    engine->processUp = false;
    engine->asked.clear();
    engine->dismissDialog();
    engine->watch.forget();
    engine->tellReader();
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
      if (engine->afterRestart) engine->run(std::exchange(engine->afterRestart, nullptr));
      return;
    }
    const gint64 now = g_get_monotonic_time();
    std::erase_if(engine->crashes, [now](gint64 at) { return now - at > kCrashWindow; });
    engine->crashes.push_back(now);
    if (engine->crashes.size() > kCrashesTolerated) {
      if (engine->crashes.size() == kCrashesTolerated + 1) {
        engine->events.documentFailed("The page cannot be shown: its web process keeps stopping");
      }
      return;
    }
    engine->load(engine->committed.empty() ? "about:blank" : engine->committed);
  }

  static gboolean contextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*,
                              Engine* engine) {
    adaptContextMenu(menu, G_ACTION(engine->refreshAction.get()));
    return FALSE;
  }

  static void countedMatches(WebKitFindController*, guint count, Engine* engine) {
    if (engine->matches) engine->matches(count);
  }

  static void failedToFind(WebKitFindController*, Engine* engine) {
    if (engine->matches) engine->matches(0);
  }
};

WebKitHtmlView::WebKitHtmlView(HtmlViewEvents& events) {
  // Ephemeral: the engine keeps no cache, cookies or storage on disk; the program writes nothing.
  const GObjectRef<WebKitNetworkSession> session(webkit_network_session_new_ephemeral());
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", courseContext(),
                                            "network-session", session.get(), nullptr));
  g_object_ref_sink(view);
  engine_ = std::make_shared<Engine>(events, view);
  Engine* engine = engine_.get();
  engine->writer = std::make_shared<DocumentWriter>(
      view, [engine](const std::string& message) { engine->events.documentFailed(message); });

  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // Every page going back or forward is assembled afresh, so a cached copy would only run its
  // scripts twice.
  webkit_settings_set_enable_page_cache(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  if (!machineHasGpu()) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }

  g_signal_connect(session.get(), "download-started",
                   G_CALLBACK(+[](WebKitNetworkSession*, WebKitDownload* download) {
                     webkit_download_cancel(download);
                   }),
                   nullptr);
  GtkEventController* input = gtk_event_controller_legacy_new();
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
  engine->probeTimer = g_timeout_add(kProbePeriodMs, &Engine::tick, engine);
  g_signal_connect_swapped(engine->refreshAction.get(), "activate", G_CALLBACK(+[](Engine* e) {
                             if (e->refresh) e->refresh();
                           }),
                           engine);
  WebKitFindController* finder = webkit_web_view_get_find_controller(view);
  g_signal_connect(finder, "counted-matches", G_CALLBACK(&Engine::countedMatches), engine);
  g_signal_connect(finder, "failed-to-find-text", G_CALLBACK(&Engine::failedToFind), engine);
}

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
  if (std::exchange(engine_->closed, true)) return;
  engine_->notResponding = nullptr;
  engine_->showDialog = nullptr;
  engine_->dismissDialog();
  webkit_web_view_terminate_web_process(engine_->view);
}

GtkWidget* WebKitHtmlView::widget() const { return GTK_WIDGET(engine_->view); }

void WebKitHtmlView::navigate(const std::string& address) {
  if (!address.empty()) engine_->load(address);
}

std::shared_ptr<HtmlDocument> WebKitHtmlView::document() { return engine_->writer->document(); }

void WebKitHtmlView::evaluate(const std::string& functionBody, Evaluated done) {
  webkit_web_view_call_async_javascript_function(
      engine_->view, functionBody.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Evaluated> finished(static_cast<Evaluated*>(data));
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
      new Evaluated(std::move(done)));
}

namespace {

constexpr double kMinZoom = 0.3;
constexpr double kMaxZoom = 5.0;
constexpr guint kFindOptions =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

}  // namespace

void WebKitHtmlView::goBack() {
  Engine* engine = engine_.get();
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
  webkit_web_view_set_zoom_level(engine_->view, std::clamp(level, kMinZoom, kMaxZoom));
}

void WebKitHtmlView::print(GtkWindow* parent) {
  const GObjectRef<WebKitPrintOperation> operation(webkit_print_operation_new(engine_->view));
  webkit_print_operation_run_dialog(operation.get(), parent);
}

void WebKitHtmlView::find(const std::string& text, std::function<void(unsigned count)> matches) {
  engine_->matches = std::move(matches);
  WebKitFindController* finder = webkit_web_view_get_find_controller(engine_->view);
  if (text.empty()) {
    webkit_find_controller_search_finish(finder);
    if (engine_->matches) engine_->matches(0);
    return;
  }
  webkit_find_controller_search(finder, text.c_str(), kFindOptions, G_MAXUINT);
  webkit_find_controller_count_matches(finder, text.c_str(), kFindOptions, G_MAXUINT);
}

void WebKitHtmlView::findNext() {
  webkit_find_controller_search_next(webkit_web_view_get_find_controller(engine_->view));
}

void WebKitHtmlView::findPrevious() {
  webkit_find_controller_search_previous(webkit_web_view_get_find_controller(engine_->view));
}

void WebKitHtmlView::findFinish() {
  engine_->matches = nullptr;
  webkit_find_controller_search_finish(webkit_web_view_get_find_controller(engine_->view));
}

void WebKitHtmlView::setDesktopOpener(std::function<void(const std::string&)> open) {
  engine_->openOnDesktop = std::move(open);
}

void WebKitHtmlView::setRefreshCommand(std::function<void()> refresh) {
  engine_->refresh = std::move(refresh);
}
