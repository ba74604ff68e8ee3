/*
 * Notices a page that has stopped answering, and runs the pages' script dialogs, which hold a page
 * up without it hanging. tick sends probes through watch and, when the page does not answer while
 * a navigation is pending, restarts the web process. scriptDialog keeps the dialog in openDialog
 * until answerDialog or dismissDialog ends it; while it is set, no probe is sent and no hang is
 * reported.
 */
#include <memory>
#include <utility>

#include "WebKitEngine.h"

void WebKitHtmlView::Engine::tellReader() {
  const bool tell = !openDialog && watch.tellReader(g_get_monotonic_time());
  // This runs on every tick, so the handler is called only when the state changes.
  if (tell == toldReader) return;
  toldReader = tell;
  if (notResponding) notResponding(tell);
}

gboolean WebKitHtmlView::Engine::tick(gpointer data) {
  auto* engine = static_cast<Engine*>(data);
  if (engine->processUp && !engine->openDialog && !engine->closed) {
    // A hang ends the process here only if it holds up a navigation; otherwise the page is left
    // running. deferred goes before started because it is the later request.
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

void WebKitHtmlView::Engine::sendProbe(unsigned number) {
  webkit_web_view_evaluate_javascript(
      view, "0", -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Probe> probe(static_cast<Probe*>(data));
        GError* error = nullptr;
        if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source),
                                                                         result, &error)) {
          g_object_unref(value);
        }
        // A failed call counts as an answer too: the probe has come back and is no longer awaited.
        if (error) g_error_free(error);
        if (const auto engine = probe->engine.lock()) {
          engine->watch.answered(probe->number);
          engine->tellReader();
        }
      },
      new Probe{weak_from_this(), number});
}

void WebKitHtmlView::Engine::responsiveChanged(WebKitWebView* view, GParamSpec*, Engine* engine) {
  engine->watch.engineReports(webkit_web_view_get_is_web_process_responsive(view));
  engine->tellReader();
}

void WebKitHtmlView::Engine::dismissDialog() {
  if (!openDialog) return;
  if (closeShownDialog) std::exchange(closeShownDialog, nullptr)();
  WebKitScriptDialog* dialog = std::exchange(openDialog, nullptr);
  webkit_script_dialog_close(dialog);
  webkit_script_dialog_unref(dialog);
  // Starts the watch afresh, so that the time under the dialog does not count as silence.
  watch.forget();
}

void WebKitHtmlView::Engine::answerDialog(const ScriptDialogAnswer& answer) {
  if (!openDialog) return;
  // The shown dialog has given its answer and needs no closing, so its closer is dropped uncalled
  // before dismissDialog would run it.
  closeShownDialog = nullptr;
  if (answer.stopDialogs) dialogs.stop();
  // The result has to be set before dismissDialog closes the dialog, since closing lets the page's
  // script go on with it. A cancelled prompt gets no text and so returns null.
  if (webkit_script_dialog_get_dialog_type(openDialog) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(openDialog, answer.accepted);
  } else if (answer.accepted &&
             webkit_script_dialog_get_dialog_type(openDialog) == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    webkit_script_dialog_prompt_set_text(openDialog, answer.text.c_str());
  }
  dismissDialog();
}

gboolean WebKitHtmlView::Engine::scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog,
                                              Engine* engine) {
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
  // The reference keeps the dialog open after this handler returns, so that the answer can come
  // later; dismissDialog releases it.
  engine->openDialog = webkit_script_dialog_ref(dialog);
  // The script stands still under the dialog, so a probe already out is given up rather than
  // timed.
  engine->watch.forget();
  engine->tellReader();
  std::weak_ptr<Engine> weak = engine->weak_from_this();
  engine->closeShownDialog = engine->showDialog(request, [weak](const ScriptDialogAnswer& answer) {
    if (const auto e = weak.lock()) e->answerDialog(answer);
  });
  return TRUE;
}
