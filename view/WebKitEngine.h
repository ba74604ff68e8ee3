#pragma once

// The engine's side of the view, shared by the files that carry it out: navigations and their
// routes (engineNavigation.cpp), a page that stops answering and its dialogs (engineHang.cpp), and
// the view's own operations (WebKitHtmlView.cpp). Only view/ includes it.

#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocumentWriter.h"
#include "GObjectRef.h"
#include "WebKitHtmlView.h"
#include "dialogCounter.h"
#include "hangWatch.h"
#include "navigationRoute.h"
#include "navigationThrottle.h"

inline constexpr gint64 kCrashWindow = 30 * G_USEC_PER_SEC;
// How long a real click or key press stays the reader's own for the navigation it starts.
inline constexpr gint64 kReaderInputWindow = G_USEC_PER_SEC;
inline constexpr size_t kCrashesTolerated = 3;
// A probe takes milliseconds; one out for two seconds means the page is stuck, and a command of
// the reader's then restarts it. The reader is told after four, before the engine's own word
// would come, yet past the pauses of a long page being laid out.
inline constexpr guint kProbePeriodMs = 500;
inline constexpr gint64 kUnanswered = 2 * G_USEC_PER_SEC;
inline constexpr gint64 kTellReader = 4 * G_USEC_PER_SEC;
// More than five a second that nobody asked for is a page in a loop; a course that moves on by
// itself, or a few frames loading, stays well below.
inline constexpr unsigned kUnaskedNavigations = 5;
inline constexpr gint64 kFloodWindow = G_USEC_PER_SEC;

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

  // Navigations and where they go (engineNavigation.cpp).
  // A page that is stuck, in a loop or behind a dialog, would never let the navigation through.
  void start(std::function<void()> navigation);
  void run(std::function<void()> navigation);
  void startDeferred();
  // Ends the web process; the navigation starts once the engine reports it ended.
  void restart(std::function<void()> navigation);
  void load(const std::string& address);
  void loadUri(const std::string& address);
  void goTo(WebKitBackForwardListItem* item);
  bool takeAsked(const std::string& address);
  RouteDecision route(const std::string& address, bool byReader) const;
  bool readerJustActed(WebKitNavigationAction* action) const;
  bool fromReader(WebKitNavigationAction* action);
  // A navigation within the document, as a link to "#section" of a page without a base would be.
  void jumpTo(const std::string& section);
  // True when the view does not go there: the desktop opens it, or nobody does.
  bool divert(const std::string& address, bool byReader);
  static gboolean input(GtkEventControllerLegacy*, GdkEvent* event, Engine* engine);
  static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, Engine* engine);
  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, Engine* engine);
  // A page that asks for a new window is shown here instead.
  static GtkWidget* create(WebKitWebView*, WebKitNavigationAction* action, Engine* engine);
  // The window must not lose its page: it is shown again, assembled afresh, or the page asked
  // for when the program ended the process. A process that keeps dying is given up on after a few
  // tries, with one error box.
  static void webProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                   Engine* engine);

  // A page that stops answering, and its script dialogs (engineHang.cpp).
  struct Probe {
    std::weak_ptr<Engine> engine;
    unsigned number;
  };
  // A page answers a probe within milliseconds unless its script never yields.
  static gboolean tick(gpointer data);
  void sendProbe(unsigned number);
  void tellReader();
  static void responsiveChanged(WebKitWebView* view, GParamSpec*, Engine* engine);
  // The page waits for the answer of a dialog it no longer shows: it is answered as cancelled.
  void dismissDialog();
  void answerDialog(const ScriptDialogAnswer& answer);
  static gboolean scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, Engine* engine);

  // The view's menu and find bar (WebKitHtmlView.cpp).
  static gboolean contextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*,
                              Engine* engine);
  static void foundText(WebKitFindController*, guint count, Engine* engine);
  static void failedToFind(WebKitFindController*, Engine* engine);
};
