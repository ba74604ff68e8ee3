#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../pages/HtmlView.h"
#include "wordHighlights.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

// A dialog a page's script asks for: alert, confirm or prompt.
struct ScriptDialogRequest {
  enum class Kind { Alert, Confirm, Prompt };
  Kind kind;
  std::string message;
  std::string defaultText;
  // The dialog may offer to stop the page showing more.
  bool offersStop;
};

struct ScriptDialogAnswer {
  // OK rather than Cancel; for a prompt, with text.
  bool accepted;
  std::string text;
  bool stopDialogs;
};

// Shows a dialog and later gives the answer, at most once; returns what closes the dialog shown
// without an answer, when the view no longer needs it.
using ScriptDialogShow = std::function<std::function<void()>(
    const ScriptDialogRequest& request, std::function<void(const ScriptDialogAnswer&)> answered)>;

// The HTML view over WebKitGTK: the only part of the program that knows the engine.
class WebKitHtmlView final : public HtmlView {
 public:
  explicit WebKitHtmlView(HtmlViewEvents& events);
  ~WebKitHtmlView() override;
  WebKitHtmlView(const WebKitHtmlView&) = delete;
  WebKitHtmlView& operator=(const WebKitHtmlView&) = delete;

  GtkWidget* widget() const;
  // Ends the page's web process before the window goes: a page stuck in a loop would keep it
  // running for seconds after the program. The view shows nothing more.
  void close();

  void navigate(const std::string& address) override;
  std::shared_ptr<HtmlDocument> document() override;

  // The reader's controls that the engine leaves to the program.
  void goBack();
  void goForward();
  double zoomLevel() const;
  void setZoomLevel(double level);
  void print(GtkWindow* parent);
  // Gives the page the keyboard focus, also after the reader has tabbed past its last link.
  void focusPage();
  // Finding text: matches reports the number of matches of each new search (0 when none).
  void find(const std::string& text, std::function<void(unsigned count)> matches);
  void findNext();
  void findPrevious();
  void findFinish();
  // Highlights every occurrence of these words in the page, without changing its document; the
  // first in reading order is the current one, scrolled into view. matches reports their number.
  void highlightWords(const std::vector<HighlightWord>& words,
                      std::function<void(unsigned count)> matches);
  // Makes the next (1) or previous (-1) highlighted word the current one.
  void moveHighlight(int step);
  void clearHighlights();
  // What opens an address, or the file:// address of a course file, that the reader asked for and
  // the view does not show.
  void setDesktopOpener(std::function<void(const std::string& address)> open);
  // What the context menu's reload entry runs.
  void setRefreshCommand(std::function<void()> refresh);

  // A page that stops answering for a while, or answers again.
  void setNotRespondingHandler(std::function<void(bool notResponding)> changed);
  // The reader waits for the page: not told again until it has answered and stopped again.
  void keepWaiting();
  // Ends the page's web process and shows the page before, or the home page.
  void stopPage();
  // Who shows the pages' script dialogs; without one, the engine shows its own.
  void setScriptDialogs(ScriptDialogShow show);

  // Runs a function body in the page and hands over its result as text, or the error.
  using Evaluated = std::function<void(const std::string& result, const std::string& error)>;
  void evaluate(const std::string& functionBody, Evaluated done);

  struct Engine;

 private:
  std::shared_ptr<Engine> engine_;
};
