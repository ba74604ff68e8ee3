#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../course/searchIndex.h"
#include "indexBuilder.h"
#include "resultList.h"
#include "resultRows.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkSingleSelection GtkSingleSelection;
class FindBar;
class WebKitHtmlView;

// The search over the whole course: an entry and the results beneath it, over the top of the
// view. Results follow the typing; Up and Down choose one, Enter or a click opens it (or the
// first), Esc closes. A screen reader hears the entry's state (reading, the count, no results) as
// its description, and each result by its title. An opened result is navigated to as any link, and
// the find bar then finds the query in it.
class CourseSearch {
 public:
  CourseSearch(WebKitHtmlView& view, FindBar& findBar);
  CourseSearch(const CourseSearch&) = delete;
  CourseSearch& operator=(const CourseSearch&) = delete;

  GtkWidget* widget() const { return panel_; }
  GtkWidget* entry() const { return entry_; }
  // The index of the last build is there and no other is under way.
  bool isReady() const { return index_ && !builder_.building(); }
  bool isOpen() const;
  // Each opening reads again the pages whose files changed since the index read them.
  void open();
  void close();
  // The view completed the load of an address.
  void documentComplete(const std::string& address);

 private:
  void indexBuilt(std::shared_ptr<const SearchIndex> index);
  void showResults();
  void showStatus();
  void moveSelection(int step);
  bool listHasFocus() const;
  void openResult(int row);

  WebKitHtmlView& view_;
  FindBar& findBar_;
  ResultList results_;
  ResultRows rows_{results_};
  GtkWidget* panel_;
  GtkWidget* entry_;
  GtkWidget* status_;
  GtkWidget* spinner_;
  // The list view's, over results_.
  GtkSingleSelection* selection_;
  GtkWidget* list_;
  GtkWidget* scroller_;
  std::shared_ptr<const SearchIndex> index_;
  // The page opened from a result, until the view has shown it, and the query to find in it,
  // with the other forms of its words that the page has.
  std::string openingBodyFile_;
  std::string openingQuery_;
  std::vector<std::string> openingForms_;
  // Checked by an answer of the page that arrives after the search has gone.
  std::shared_ptr<CourseSearch*> alive_;
  IndexBuilder builder_;
};
