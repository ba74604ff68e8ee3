/*
 * Checks that ResultList announces through its GListModel only the places added or taken away at
 * its end, while the places that stay keep their items and show new results. The tests fill the
 * list with results titled by a prefix and an index, so a title tells which assignment it came
 * from and which place it has. Changes records the signals in between, and is made after the first
 * assign so that the first filling is not counted.
 */
#include "../shell/resultList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<SearchResult> resultsTitled(const std::string& prefix, size_t count) {
  std::vector<SearchResult> results;
  for (size_t i = 0; i < count; ++i) {
    const std::string name = prefix + std::to_string(i);
    results.push_back({name, name, "about:blank?page:" + name, {}, true, {}});
  }
  return results;
}

// The arguments of one "items-changed" signal: {50, 155, 0} says that from place 50 on 155 items
// went and none came.
struct Change {
  guint position;
  guint removed;
  guint added;
  bool operator==(const Change&) const = default;
};

// The changes the model announces while it lives.
class Changes {
 public:
  // The handler gets the address of seen, so this object must stay where it is while connected.
  // The plus turns the lambda into a plain function pointer, which G_CALLBACK can cast.
  explicit Changes(GListModel* model)
      : model_(model),
        handler_(g_signal_connect(model, "items-changed",
                                  G_CALLBACK(+[](GListModel*, guint position, guint removed,
                                                 guint added, std::vector<Change>* seen) {
                                    seen->push_back({position, removed, added});
                                  }),
                                  &seen)) {}
  // A signal after this would otherwise write to a vector that is gone. No reference to the model
  // is held, so the list must be declared before its Changes.
  ~Changes() { g_signal_handler_disconnect(model_, handler_); }
  std::vector<Change> seen;

 private:
  GListModel* model_;
  gulong handler_;
};

// The model hands over a reference, given back once the title is copied. The position must lie
// within the model, since past its end the item is null.
std::string titleAt(GListModel* model, guint position) {
  gpointer item = g_list_model_get_item(model, position);
  const std::string title = ResultList::resultOf(item).title;
  g_object_unref(item);
  return title;
}

TEST(ResultList, ChangesOnlyByThePlacesAddedOrTakenAwayAtItsEnd) {
  struct Case {
    size_t placesBefore;
    size_t results;
    size_t atLeast;
    size_t placesAfter;
    std::vector<Change> changes;
  };
  // Each row keeps to placesAfter = min(results, max(placesBefore, atLeast)). With 3, 30 and 12
  // that is 12, so 9 places come at 3; with 205, 50 and 12 it is 50, so 155 go from 50 on. When
  // the number of places stays the same nothing is announced, though the results are new.
  for (const Case& c : std::vector<Case>{
           {0, 3, 12, 3, {{0, 0, 3}}},
           {3, 30, 12, 12, {{3, 0, 9}}},
           {50, 50, 12, 50, {}},
           {50, 2000, 12, 50, {}},
           {205, 50, 12, 50, {{50, 155, 0}}},
           {5, 0, 12, 0, {{0, 5, 0}}},
       }) {
    ResultList list;
    list.assign(resultsTitled("before", c.placesBefore), c.placesBefore);
    Changes changes(list.model());
    list.assign(resultsTitled("after", c.results), c.atLeast);
    // size() counts the results and shown() the places: 2000 and 50 in the fourth row.
    EXPECT_EQ(list.size(), c.results) << c.placesBefore << " " << c.results;
    EXPECT_EQ(list.shown(), c.placesAfter) << c.placesBefore << " " << c.results;
    EXPECT_EQ(g_list_model_get_n_items(list.model()), c.placesAfter);
    EXPECT_EQ(changes.seen, c.changes) << c.placesBefore << " " << c.results;
    if (c.placesAfter) {
      EXPECT_EQ(titleAt(list.model(), 0), "after0");
    }
  }
}

TEST(ResultList, MorePlacesAreGivenAsAskedForUpToTheResults) {
  ResultList list;
  list.assign(resultsTitled("page", 40), 12);
  Changes changes(list.model());
  // The argument is how many places to add, not how many to reach: 12 and 12 make 24, then 40 more
  // stop at the 40 results with 16 added. The last call finds none left and sends no signal.
  list.showMore(12);
  list.showMore(40);
  list.showMore(1);
  EXPECT_EQ(changes.seen, (std::vector<Change>{{12, 0, 12}, {24, 0, 16}}));
  EXPECT_EQ(titleAt(list.model(), 39), "page39");
  EXPECT_EQ(g_list_model_get_item(list.model(), 40), nullptr);
}

// The list view keeps the row of an item it has seen before; so the item of a place that stays is
// the same, and shows the place's new result.
TEST(ResultList, APlaceKeepsItsItemWhileItStays) {
  ResultList list;
  list.assign(resultsTitled("first", 5), 5);
  gpointer kept = g_list_model_get_item(list.model(), 1);
  gpointer dropped = g_list_model_get_item(list.model(), 4);
  // Three results for five places: 0 to 2 stay, 3 and 4 go. That keeps the item of place 1 and
  // drops that of place 4.
  list.assign(resultsTitled("second", 3), 0);
  gpointer again = g_list_model_get_item(list.model(), 1);
  EXPECT_EQ(again, kept);
  EXPECT_EQ(ResultList::resultOf(kept).title, "second1");
  // A place gone shows nothing, for whoever still holds its item.
  EXPECT_EQ(ResultList::resultOf(dropped).title, "");
  // kept and again are the same item but two references, so it is rightly released twice.
  for (gpointer item : {kept, dropped, again}) g_object_unref(item);
}

}  // namespace
