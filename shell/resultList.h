#pragma once

#include <gio/gio.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "../course/searchIndex.h"

// The results the course search lists, as the list model of a list view. Its items are places in
// the list, not results: a place that stays when the results change keeps its item, and the list
// view the row it made for it, which only needs filling again (ResultRows does that), instead of
// a new row for every result of every key. The model may hold places for the first results only,
// and be given the others later.
class ResultList {
 public:
  ResultList();
  ~ResultList();
  ResultList(const ResultList&) = delete;
  ResultList& operator=(const ResultList&) = delete;

  // Every result replaced, with places for as many of the first as the model has now, but for at
  // least atLeast of them; the model changes only by the places added or taken away at its end.
  void assign(std::vector<SearchResult> results, size_t atLeast);
  // Places for this many more results, as far as there are any.
  void showMore(size_t count);
  size_t shown() const;
  size_t size() const { return results_->size(); }
  bool empty() const { return results_->empty(); }
  const SearchResult& operator[](size_t position) const { return results_->at(position); }

  // The model, owned by the list; g_object_ref it to keep it longer.
  GListModel* model() const { return model_; }
  // The result now at the place an item of the model stands for: none, empty, once the place is
  // gone.
  static const SearchResult& resultOf(gpointer item);

 private:
  std::shared_ptr<std::vector<SearchResult>> results_;
  GListModel* model_;
};
