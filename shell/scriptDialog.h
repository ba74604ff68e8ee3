#pragma once

#include <functional>

#include "../view/WebKitHtmlView.h"
#include "readerControls.h"

// Shows a page's alert, confirm or prompt in a dialog modal to the window. The window's keys act
// in it too, so that Back or Refresh leave a page that asks again and again.
std::function<void()> showScriptDialog(GtkWindow* parent, const ReaderCommands& keys,
                                       const ScriptDialogRequest& request,
                                       std::function<void(const ScriptDialogAnswer&)> answered);
