#pragma once

#include <cstddef>
#include <vector>

#include "resultList.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkListItem GtkListItem;
typedef struct _GtkListItemFactory GtkListItemFactory;
typedef struct _GdkFrameClock GdkFrameClock;

// The rows of the course search's results, made by a list view over a ResultList: each shows the
// title in bold, the page's name, and the text around the match with the query's words in bold,
// and is read by its title with that text as its description. A click opens it.
//
// Laying out a row is most of what a key costs, and the list view keeps rows for a couple of
// hundred places around those in view. So a key lays out only what is seen: the rows it keeps for
// places that stay are filled again here, those in view, or first in the list, at once, the others
// a few each frame after, those scrolled into view first; and the places a key adds beyond the
// first screenful are given to the list a few each frame, until it makes no more rows for them.
class ResultRows {
 public:
  explicit ResultRows(ResultList& results);
  ~ResultRows();
  ResultRows(const ResultRows&) = delete;
  ResultRows& operator=(const ResultRows&) = delete;

  // For the list view, which takes it over.
  GtkListItemFactory* factory() const;
  // The list view the rows are in, whose frames fill and add the rest.
  void attach(GtkWidget* list);
  void show(std::vector<SearchResult> results);
  // The list has a place for the result at this position.
  void reveal(size_t position);

 private:
  void bound(GtkListItem* item);
  void unbound(GtkListItem* item);
  bool inView(GtkListItem* item) const;
  // Fills the waiting rows in view, and this many others.
  void fillWaiting(size_t others);
  void addPlaces();
  bool done() const { return waiting_.empty() && results_.shown() == results_.size(); }
  static int tick(GtkWidget* list, GdkFrameClock* clock, void* rows);

  ResultList& results_;
  GtkListItemFactory* factory_;
  GtkWidget* list_ = nullptr;
  std::vector<GtkListItem*> bound_;
  // Bound, and showing a result no longer at its place.
  std::vector<GtkListItem*> waiting_;
  unsigned tick_ = 0;
  // The frame that lays out what a key showed at once is left to that.
  bool skipFrame_ = false;
};
