// The program's library in the web process: writes a page's first call of document operations as
// the page's empty document loads, when the program sent it ahead, so that the page is not drawn
// empty first and waits for no call from the program.

#include <webkit/webkit-web-process-extension.h>

#include <optional>
#include <string>

#include "../runOps.h"
#include "../writeAhead.h"

namespace {

struct Ahead {
  std::string address;
  guint32 call;
  GVariant* arguments;
  bool taken = false;
};

// Of one page: the call sent ahead for it, until it runs or is dropped.
struct PageWriter {
  WebKitWebPage* page;
  std::optional<Ahead> ahead;

  void forget() {
    if (ahead) g_variant_unref(ahead->arguments);
    ahead.reset();
  }
  ~PageWriter() { forget(); }
};

void tell(WebKitWebPage* page, const char* name, GVariant* parameters) {
  webkit_web_page_send_message_to_view(page, webkit_user_message_new(name, parameters), nullptr,
                                       nullptr, nullptr);
}

// The arguments, named a0, a1, ... in the order they were added, as the list "args".
JSCValue* argumentList(JSCContext* context, GVariant* arguments) {
  JSCValue* list = jsc_value_new_array(context, G_TYPE_NONE);
  GVariantIter iter;
  g_variant_iter_init(&iter, arguments);
  const char* name;
  GVariant* value;
  for (guint index = 0; g_variant_iter_next(&iter, "{&sv}", &name, &value); ++index) {
    JSCValue* item = g_variant_is_of_type(value, G_VARIANT_TYPE_INT32)
                         ? jsc_value_new_number(context, g_variant_get_int32(value))
                         : jsc_value_new_string(context, g_variant_get_string(value, nullptr));
    jsc_value_object_set_property_at_index(list, index, item);
    g_object_unref(item);
    g_variant_unref(value);
  }
  return list;
}

// The exception as the engine reports one of a call from the program, "Error: message".
std::string run(WebKitWebPage* page, GVariant* arguments) {
  // The engine gives the main frame's script context through its frame alone.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  JSCContext* context = webkit_frame_get_js_context(webkit_web_page_get_main_frame(page));
  G_GNUC_END_IGNORE_DEPRECATIONS
  const std::string source = "(function (args) {" + std::string(kRunOps) + "\n})";
  JSCValue* function = jsc_context_evaluate(context, source.c_str(), -1);
  JSCValue* list = argumentList(context, arguments);
  JSCValue* result = jsc_value_function_call(function, JSC_TYPE_VALUE, list, G_TYPE_NONE);
  std::string failure;
  if (JSCException* exception = jsc_context_get_exception(context)) {
    char* text = jsc_exception_to_string(exception);
    failure = text;
    g_free(text);
    jsc_context_clear_exception(context);
  }
  g_object_unref(result);
  g_object_unref(list);
  g_object_unref(function);
  g_object_unref(context);
  return failure;
}

constexpr char kWriterKey[] = "vastrel-page-writer";

gboolean runAhead(gpointer page) {
  auto* writer = static_cast<PageWriter*>(g_object_get_data(G_OBJECT(page), kWriterKey));
  if (!writer->ahead || !writer->ahead->taken) return G_SOURCE_REMOVE;
  // The written document loads too, and must not take anything.
  Ahead ahead = *writer->ahead;
  writer->ahead.reset();
  const std::string failure = run(writer->page, ahead.arguments);
  g_variant_unref(ahead.arguments);
  tell(writer->page, kAheadWritten,
       g_variant_new("(ubs)", ahead.call, failure.empty(), failure.c_str()));
  return G_SOURCE_REMOVE;
}

void documentLoaded(WebKitWebPage* page, PageWriter* writer) {
  if (!writer->ahead || writer->ahead->taken) return;
  const char* address = webkit_web_page_get_uri(page);
  if (!address || writer->ahead->address != address) return;
  writer->ahead->taken = true;
  // Before the load's end reaches the program, which then counts on the write.
  tell(page, kAheadTaken, g_variant_new("(u)", writer->ahead->call));
  // After the empty document's load ends, as the program's own call would come: a write inside
  // its load would hold the load's end until the written page is complete.
  g_idle_add_full(G_PRIORITY_DEFAULT, runAhead, g_object_ref(page),
                  [](gpointer page) { g_object_unref(page); });
}

gboolean messageReceived(WebKitWebPage*, WebKitUserMessage* message, PageWriter* writer) {
  const char* name = webkit_user_message_get_name(message);
  GVariant* parameters = webkit_user_message_get_parameters(message);
  if (g_strcmp0(name, kWriteAhead) == 0 &&
      g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sua{sv})"))) {
    const char* address;
    guint32 call;
    GVariant* arguments;
    g_variant_get(parameters, "(&su@a{sv})", &address, &call, &arguments);
    writer->forget();
    writer->ahead = Ahead{address, call, arguments};
    return TRUE;
  }
  if (g_strcmp0(name, kDropAhead) == 0 && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(u)"))) {
    guint32 call;
    g_variant_get(parameters, "(u)", &call);
    if (writer->ahead && writer->ahead->call == call) writer->forget();
    return TRUE;
  }
  return FALSE;
}

void pageCreated(WebKitWebProcessExtension*, WebKitWebPage* page) {
  auto* writer = new PageWriter{page, std::nullopt};
  g_object_set_data_full(G_OBJECT(page), kWriterKey, writer,
                         [](gpointer writer) { delete static_cast<PageWriter*>(writer); });
  g_signal_connect(page, "document-loaded", G_CALLBACK(documentLoaded), writer);
  g_signal_connect(page, "user-message-received", G_CALLBACK(messageReceived), writer);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_process_extension_initialize(
    WebKitWebProcessExtension* extension) {
  g_signal_connect(extension, "page-created", G_CALLBACK(pageCreated), nullptr);
}
