/*
 * Builds a modal window for one request from a page and passes the user's answer to a callback, at
 * most once. The buttons, Escape and the window's own close all lead to answer(), which hides the
 * window and then calls back. The function returned to the caller closes the window without
 * calling back. Whichever comes first marks the shared state as done, and the later ones then do
 * nothing.
 */
#include "scriptDialog.h"

#include <gtk/gtk.h>

#include <memory>
#include <utility>

#include "accessibleText.h"

namespace {

// Belongs to the window as object data and is deleted when the window is finalized, not when it is
// destroyed, so whoever holds a reference can still read done. The two widgets stay null when the
// request does not call for them.
struct Shown {
  std::function<void(const ScriptDialogAnswer&)> answered;
  GtkWidget* entry = nullptr;
  GtkWidget* stop = nullptr;
  bool done = false;
};

Shown* shownOf(GtkWidget* window) {
  return static_cast<Shown*>(g_object_get_data(G_OBJECT(window), "script-dialog"));
}

// Hidden at once, destroyed later: a key of the dialog's own may be what closes it.
void closeDialog(GtkWidget* window) {
  // Marked before the window is hidden, so that anything arriving until the idle call runs counts
  // as too late.
  shownOf(window)->done = true;
  gtk_widget_set_visible(window, FALSE);
  // The idle source holds a reference of its own, dropped after its single run, so the pointer is
  // still valid when the window is destroyed.
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        gtk_window_destroy(GTK_WINDOW(data));
        return G_SOURCE_REMOVE;
      },
      g_object_ref(window), g_object_unref);
}

void answer(GtkWidget* window, bool accepted) {
  Shown* shown = shownOf(window);
  if (shown->done) return;
  // Read while the widgets still exist. Text and check are passed on a refusal too: "abc" typed
  // and then cancelled gives accepted false with text "abc".
  const ScriptDialogAnswer given{
      .accepted = accepted,
      .text = shown->entry ? gtk_editable_get_text(GTK_EDITABLE(shown->entry)) : "",
      .stopDialogs = shown->stop && gtk_check_button_get_active(GTK_CHECK_BUTTON(shown->stop))};
  // Moved to a local, so the callback does not depend on the window's data while it runs. It is
  // called last: the closing function used from inside it finds the dialog done and does nothing.
  const auto answered = std::move(shown->answered);
  closeDialog(window);
  answered(given);
}

GtkWidget* button(GtkWidget* window, const char* label, bool accepts) {
  GtkWidget* b = gtk_button_new_with_mnemonic(label);
  nameMnemonicButton(b);
  // Swapped, so that the handler receives the window, which carries the state, and not the button.
  g_signal_connect_swapped(b, "clicked",
                           accepts ? G_CALLBACK(+[](GtkWidget* w) { answer(w, true); })
                                   : G_CALLBACK(+[](GtkWidget* w) { answer(w, false); }),
                           window);
  return b;
}

}  // namespace

std::function<void()> showScriptDialog(GtkWindow* parent, const ReaderCommands& keys,
                                       const ScriptDialogRequest& request,
                                       std::function<void(const ScriptDialogAnswer&)> answered) {
  // An alert dialog, which a screen reader reads with its message, where a plain window would be
  // read by its title alone.
  GtkWidget* window = GTK_WIDGET(
      g_object_new(GTK_TYPE_WINDOW, "accessible-role", GTK_ACCESSIBLE_ROLE_ALERT_DIALOG, nullptr));
  gtk_window_set_title(GTK_WINDOW(window), "Message from the page");
  gtk_window_set_transient_for(GTK_WINDOW(window), parent);
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(window), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  // Attached before any handler is connected, since answer() and closeDialog() use it without a
  // null check.
  auto* shown = new Shown{.answered = std::move(answered)};
  g_object_set_data_full(G_OBJECT(window), "script-dialog", shown,
                         [](gpointer data) { delete static_cast<Shown*>(data); });

  GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  for (const auto margin : {gtk_widget_set_margin_top, gtk_widget_set_margin_bottom,
                            gtk_widget_set_margin_start, gtk_widget_set_margin_end}) {
    margin(content, 18);
  }
  GtkWidget* message = gtk_label_new(request.message.c_str());
  gtk_label_set_wrap(GTK_LABEL(message), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(message), 60);
  gtk_label_set_xalign(GTK_LABEL(message), 0);
  gtk_box_append(GTK_BOX(content), message);
  setAccessibleDescription(window, request.message.c_str());
  if (request.message.empty()) {
    // The toolkit would give an empty label its class name.
    gtk_widget_set_visible(message, FALSE);
  } else {
    gtk_accessible_update_relation(GTK_ACCESSIBLE(window), GTK_ACCESSIBLE_RELATION_DESCRIBED_BY,
                                   message, nullptr, -1);
  }
  if (request.kind == ScriptDialogRequest::Kind::Prompt) {
    shown->entry = gtk_entry_new();
    // Named by the question it answers, when the page asks one.
    if (request.message.empty()) {
      setAccessibleName(shown->entry, "Answer");
    } else {
      gtk_accessible_update_relation(GTK_ACCESSIBLE(shown->entry),
                                     GTK_ACCESSIBLE_RELATION_LABELLED_BY, message, nullptr, -1);
    }
    gtk_editable_set_text(GTK_EDITABLE(shown->entry), request.defaultText.c_str());
    // Enter in the entry then acts as OK, the default widget set below.
    gtk_entry_set_activates_default(GTK_ENTRY(shown->entry), TRUE);
    gtk_box_append(GTK_BOX(content), shown->entry);
  }
  if (request.offersStop) {
    shown->stop = gtk_check_button_new_with_mnemonic("_Don't let this page show more dialogs");
    nameButton(shown->stop, "Don't let this page show more dialogs");
    gtk_box_append(GTK_BOX(content), shown->stop);
  }
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_widget_set_halign(buttons, GTK_ALIGN_END);
  // An alert offers OK alone, yet closing it by Escape still answers with accepted false.
  if (request.kind != ScriptDialogRequest::Kind::Alert) {
    gtk_box_append(GTK_BOX(buttons), button(window, "_Cancel", false));
  }
  GtkWidget* ok = button(window, "_OK", true);
  gtk_box_append(GTK_BOX(buttons), ok);
  gtk_box_append(GTK_BOX(content), buttons);
  gtk_window_set_child(GTK_WINDOW(window), content);
  gtk_window_set_default_widget(GTK_WINDOW(window), ok);

  g_signal_connect(window, "close-request", G_CALLBACK(+[](GtkWidget* w) -> gboolean {
                     answer(w, false);
                     // TRUE keeps GTK from destroying the window at once; the idle call does that.
                     return TRUE;
                   }),
                   nullptr);
  // Escape goes through the close-request handler above, so it counts as a refusal.
  GtkEventController* escape = gtk_shortcut_controller_new();
  gtk_shortcut_controller_add_shortcut(
      GTK_SHORTCUT_CONTROLLER(escape),
      gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_Escape, GdkModifierType(0)),
                       gtk_named_action_new("window.close")));
  gtk_widget_add_controller(window, escape);
  installReaderKeys(window, keys);

  gtk_window_present(GTK_WINDOW(window));
  gtk_widget_grab_focus(shown->entry ? shown->entry : ok);
  // Held until the view no longer needs to close it.
  const std::shared_ptr<GtkWidget> held(GTK_WIDGET(g_object_ref(window)), g_object_unref);
  // Copies of this function share one reference, released with the last of them.
  return [held] {
    if (!shownOf(held.get())->done) closeDialog(held.get());
  };
}
