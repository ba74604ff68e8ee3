#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../pages/courseAddress.h"
#include "WebKitEngine.h"

namespace {

std::string uriOf(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

}  // namespace

void WebKitHtmlView::Engine::start(std::function<void()> navigation) {
  if (closed) return;
  if (openDialog || watch.notAnswering(g_get_monotonic_time()) || writer->writingLongPiece()) {
    restart(std::move(navigation));
  } else if (loading) {
    deferred = std::move(navigation);
  } else {
    run(std::move(navigation));
  }
}

void WebKitHtmlView::Engine::run(std::function<void()> navigation) {
  // What is still to be written into the page shown is dropped: the navigation acts at once.
  writer->documentReplaced();
  writer->dropAhead();
  started = navigation;
  navigation();
}

void WebKitHtmlView::Engine::startDeferred() {
  if (!deferred || loading) return;
  run(std::exchange(deferred, nullptr));
}

void WebKitHtmlView::Engine::restart(std::function<void()> navigation) {
  deferred = nullptr;
  started = nullptr;
  afterRestart = std::move(navigation);
  dismissDialog();
  // The call out fails as the process ends; that is no failure of the page's.
  writer->documentReplaced();
  webkit_web_view_terminate_web_process(view);
}

void WebKitHtmlView::Engine::loadUri(const std::string& address) {
  loading = true;
  asked.push_back(address);
  webkit_web_view_load_uri(view, address.c_str());
}

void WebKitHtmlView::Engine::goTo(WebKitBackForwardListItem* item) {
  if (!item) return;
  asked.push_back(webkit_back_forward_list_item_get_uri(item));
  webkit_web_view_go_to_back_forward_list_item(view, item);
}

bool WebKitHtmlView::Engine::takeAsked(const std::string& address) {
  const auto found = std::find(asked.begin(), asked.end(), address);
  if (found == asked.end()) return false;
  asked.erase(found);
  return true;
}

RouteDecision WebKitHtmlView::Engine::route(const std::string& address, bool byReader) const {
  return routeNavigation(address, byReader, workingFolder(), [this](const std::string& mime) {
    // For a type the engine does not know itself this starts GStreamer in this process, which
    // writes its plugin registry where GST_REGISTRY_1_0 says: the program gives it a folder that
    // goes with it.
    return webkit_web_view_can_show_mime_type(view, mime.c_str());
  });
}

void WebKitHtmlView::Engine::load(const std::string& address) {
  // Not even started: the engine would connect to a web server before asking where to go.
  if (route(address, false).route != Route::Show) return;
  start([this, address] { loadUri(address); });
}

bool WebKitHtmlView::Engine::readerJustActed(WebKitNavigationAction* action) const {
  return g_get_monotonic_time() - readerInputAt < kReaderInputWindow &&
         webkit_navigation_action_is_user_gesture(action);
}

bool WebKitHtmlView::Engine::fromReader(WebKitNavigationAction* action) {
  const bool byReader = readerJustActed(action);
  readerInputAt = 0;
  return byReader;
}

gboolean WebKitHtmlView::Engine::input(GtkEventControllerLegacy*, GdkEvent* event, Engine* engine) {
  const GdkEventType type = gdk_event_get_event_type(event);
  if (type == GDK_BUTTON_PRESS || type == GDK_KEY_PRESS || type == GDK_TOUCH_BEGIN) {
    engine->readerInputAt = g_get_monotonic_time();
  }
  return FALSE;
}

void WebKitHtmlView::Engine::jumpTo(const std::string& section) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "section", "s", section.c_str());
  // The engine leaves a floating argument list to whoever made it.
  GVariant* values = g_variant_ref_sink(g_variant_dict_end(&arguments));
  webkit_web_view_call_async_javascript_function(view, "location.hash = section;", -1, values,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
  g_variant_unref(values);
}

bool WebKitHtmlView::Engine::divert(const std::string& address, bool byReader) {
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

gboolean WebKitHtmlView::Engine::decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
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
  if (admitted && !engine->divert(address, byReader)) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      // Sent before the decision, so that it reaches the web process before the load.
      engine->writer->writeAhead(address, [engine, &address](std::shared_ptr<HtmlDocument> ahead) {
        engine->events.documentComing(address, std::move(ahead));
      });
    }
    return FALSE;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void WebKitHtmlView::Engine::loadChanged(WebKitWebView* view, WebKitLoadEvent event,
                                         Engine* engine) {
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
    engine->committed = uriOf(view);
    engine->events.navigateComplete(engine->committed);
  } else if (event == WEBKIT_LOAD_FINISHED) {
    engine->loading = false;
    engine->writer->loadFinished(uriOf(view));
    {
      const DocumentWriter::Batch wholePage(*engine->writer);
      engine->events.documentComplete(uriOf(view));
    }
    engine->startDeferred();
  }
}

GtkWidget* WebKitHtmlView::Engine::create(WebKitWebView*, WebKitNavigationAction* action,
                                          Engine* engine) {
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

void WebKitHtmlView::Engine::webProcessTerminated(WebKitWebView*,
                                                  WebKitWebProcessTerminationReason reason,
                                                  Engine* engine) {
  engine->writer->forgetAhead();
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
