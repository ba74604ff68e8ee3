#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../pages/PagePresentation.h"
#include "../view/WebKitHtmlView.h"
#include "CourseSearch.h"
#include "FindBar.h"
#include "HangBar.h"
#include "openCourse.h"
#include "paneFocus.h"
#include "readerControls.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _GtkWidget GtkWidget;

// The main window: the HTML view fills it edge to edge; the trace line and the refresh image lie
// hidden beneath.
class TForm1 final : public HtmlViewEvents {
 public:
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  GtkWindow* window() const { return window_; }

  GtkWidget* Label2 = nullptr;
  GtkWidget* btnRefresh = nullptr;
  GtkWidget* Pages = nullptr;
  GtkWidget* TabSheet1 = nullptr;
  GtkWidget* TabSheet2 = nullptr;
  WebKitHtmlView htmlDoc;
  PagePresentation pages;
  FindBar findBar;
  HangBar hangBar;
  CourseSearch courseSearch;
  // What Ctrl+O does with the course chosen: by default, a process of its own.
  CourseLauncher launchCourse;

  void FormCreate();
  void htmlDocBeforeNavigate2(const std::string& URL);
  void htmlDocNavigateComplete2(const std::string& URL);
  void htmlDocDocumentComplete(const std::string& URL);
  void btnRefreshClick();

 private:
  void beforeNavigate(const std::string& address) override;
  void documentComing(const std::string& address, std::shared_ptr<HtmlDocument> ahead) override;
  void navigateComplete(const std::string& address) override;
  void documentComplete(const std::string& address) override;
  void documentFailed(const std::string& message) override;

  // Errors end the handler and are shown in the error box; none crosses into the toolkit.
  template <typename Handler>
  void guarded(Handler&& handler);
  void setTrace(const std::string& text);
  // What F6 moves the focus between, in the order it does.
  std::vector<FocusPane> panes();

  GtkWindow* window_ = nullptr;
  GtkWidget* client_ = nullptr;
  // The window's keys, which the pages' dialogs take as well.
  ReaderCommands commands_;
};
