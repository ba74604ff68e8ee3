#pragma once

#include <gio/gio.h>

#include <cstddef>
#include <vector>

#include "../course/searchIndex.h"

// The results the course search lists, as the list model of a list view, which makes rows only for
// the items on screen: thousands of results cost a row each only when scrolled to. Each item the
// model hands out keeps its result, also once the list has been replaced.
class ResultList {
 public:
  ResultList();
  ~ResultList();
  ResultList(const ResultList&) = delete;
  ResultList& operator=(const ResultList&) = delete;

  // Every result replaced, in one change of the model.
  void assign(std::vector<SearchResult> results);
  size_t size() const;
  bool empty() const { return size() == 0; }
  const SearchResult& operator[](size_t position) const;

  // The model, owned by the list; g_object_ref it to keep it longer.
  GListModel* model() const { return model_; }
  // The result an item of the model stands for.
  static const SearchResult& resultOf(gpointer item);

 private:
  GListModel* model_;
};
