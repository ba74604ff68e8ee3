/*
 * Connects the functions of a ReaderCommands to keys, mouse buttons and the wheel. keep() stores a
 * copy of the struct on the window, and the callbacks point into that copy, so the caller's own
 * struct may go away. installReaderControls installs the keys first, because that step creates the
 * copy, and then adds the mouse handlers to the view.
 */
#include "readerControls.h"

#include <gtk/gtk.h>

#include <initializer_list>

namespace {

constexpr guint kBackButton = 8;
constexpr guint kForwardButton = 9;

// Owned by the window: freed with it.
ReaderCommands* keep(GtkWidget* window, const ReaderCommands& commands) {
  auto* copy = new ReaderCommands(commands);
  // Storing a second copy under this key deletes the first, which shortcuts already installed
  // still point into, so a window gets its keys only once.
  g_object_set_data_full(G_OBJECT(window), "reader-commands", copy,
                         [](gpointer data) { delete static_cast<ReaderCommands*>(data); });
  return copy;
}

// Keeps the address of command, not a copy, so command must live as long as the controller: pass a
// member of the struct made by keep(). It must also hold a function, since calling an empty one
// throws.
void bind(GtkShortcutController* controller, std::initializer_list<const char*> triggers,
          const std::function<void()>& command) {
  for (const char* trigger : triggers) {
    GtkShortcutAction* action = gtk_callback_action_new(
        [](GtkWidget*, GVariant*, gpointer data) -> gboolean {
          (*static_cast<const std::function<void()>*>(data))();
          return TRUE;
        },
        const_cast<std::function<void()>*>(&command), nullptr);
    // The shortcut takes over the trigger and the action, and the controller takes over the
    // shortcut, so nothing is released here.
    gtk_shortcut_controller_add_shortcut(
        controller, gtk_shortcut_new(gtk_shortcut_trigger_parse_string(trigger), action));
  }
}

}  // namespace

void installReaderKeys(GtkWidget* window, const ReaderCommands& commands) {
  ReaderCommands* c = keep(window, commands);
  auto* keys = GTK_SHORTCUT_CONTROLLER(gtk_shortcut_controller_new());
  // In the capture phase the window sees a key before the widget that has the focus.
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(keys), GTK_PHASE_CAPTURE);
  bind(keys, {"F5", "<Control>r"}, c->refresh);
  bind(keys, {"<Alt>Left"}, c->back);
  bind(keys, {"<Alt>Right"}, c->forward);
  bind(keys, {"<Control>f"}, c->find);
  bind(keys, {"F3"}, c->findNext);
  bind(keys, {"<Shift>F3"}, c->findPrevious);
  bind(keys, {"<Control><Shift>f"}, c->searchCourse);
  // On many keyboards plus is Shift with the equals key, so the unshifted key works too, as does
  // the one on the keypad.
  bind(keys, {"<Control>plus", "<Control>equal", "<Control>KP_Add"}, c->zoomIn);
  bind(keys, {"<Control>minus", "<Control>KP_Subtract"}, c->zoomOut);
  bind(keys, {"<Control>0", "<Control>KP_0"}, c->zoomReset);
  bind(keys, {"<Control>p"}, c->print);
  bind(keys, {"<Control>o"}, c->openCourse);
  bind(keys, {"F6"}, c->nextPane);
  bind(keys, {"<Shift>F6"}, c->previousPane);
  gtk_widget_add_controller(window, GTK_EVENT_CONTROLLER(keys));
}

void installReaderControls(GtkWidget* window, GtkWidget* view, const ReaderCommands& commands) {
  installReaderKeys(window, commands);
  // Finds the copy that installReaderKeys has just stored; the handlers below outlive this call
  // and cannot use commands.
  auto* c = static_cast<ReaderCommands*>(g_object_get_data(G_OBJECT(window), "reader-commands"));
  GtkGesture* buttons = gtk_gesture_click_new();
  // 0 listens to every button, where the default is the primary one alone; the handler picks out
  // the two it wants.
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(buttons), 0);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(buttons), GTK_PHASE_CAPTURE);
  g_signal_connect(
      buttons, "pressed",
      G_CALLBACK(+[](GtkGestureClick* gesture, int, double, double, ReaderCommands* c) {
        const guint button = gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture));
        if (button != kBackButton && button != kForwardButton) return;
        // Claiming the press keeps it from the view's own gestures. Other buttons have returned
        // above, unclaimed, and still reach the page.
        gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
        (button == kBackButton ? c->back : c->forward)();
      }),
      c);
  gtk_widget_add_controller(view, GTK_EVENT_CONTROLLER(buttons));

  GtkEventController* wheel = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL);
  gtk_event_controller_set_propagation_phase(wheel, GTK_PHASE_CAPTURE);
  g_signal_connect(wheel, "scroll",
                   G_CALLBACK(+[](GtkEventControllerScroll* scroll, double, double dy,
                                  ReaderCommands* c) -> gboolean {
                     const GdkModifierType state =
                         gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(scroll));
                     // Returning FALSE lets the view scroll as usual. With Ctrl, each event is one
                     // zoom step whatever its size: a dy of -0.2 and one of -3 both zoom in once.
                     if (!(state & GDK_CONTROL_MASK) || dy == 0) return FALSE;
                     (dy < 0 ? c->zoomIn : c->zoomOut)();
                     return TRUE;
                   }),
                   c);
  gtk_widget_add_controller(view, wheel);
}
