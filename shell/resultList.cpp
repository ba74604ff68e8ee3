/*
 * Presents a vector of search results to a list view as a GListModel that may show only the first
 * of them. The model has one slot for each place shown, and a place object holds just a share of
 * the vector and an index into it. resultOf follows the two to the result, so new contents in the
 * vector change what existing places stand for. assign() and showMore() both go through setPlaces,
 * which resizes the list and signals the change.
 */
#include "resultList.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

using Results = std::shared_ptr<std::vector<SearchResult>>;

}  // namespace

// GObject instances are zeroed memory: their C++ members are constructed in init and destroyed in
// finalize.

struct VastrelResultPlace {
  // GObject needs the parent instance as the first member: the casts between the types rely on it.
  GObject parent;
  Results results;
  // An index rather than a pointer, because assign() replaces the results beneath it.
  size_t position;
};

struct VastrelResultPlaceClass {
  GObjectClass parent;
};

G_DEFINE_TYPE(VastrelResultPlace, vastrel_result_place, G_TYPE_OBJECT)

static void vastrel_result_place_init(VastrelResultPlace* self) { new (&self->results) Results(); }

static void vastrel_result_place_finalize(GObject* object) {
  reinterpret_cast<VastrelResultPlace*>(object)->results.~Results();
  // Chaining up is required and comes last, after this type's own members are destroyed.
  G_OBJECT_CLASS(vastrel_result_place_parent_class)->finalize(object);
}

static void vastrel_result_place_class_init(VastrelResultPlaceClass* type) {
  G_OBJECT_CLASS(type)->finalize = vastrel_result_place_finalize;
}

struct VastrelResultModel {
  GObject parent;
  Results results;
  // One for each result, made when first asked for and kept while its place is in the list: the
  // list view tells a place it has a row for by its item's address.
  std::vector<GObject*> places;
};

struct VastrelResultModelClass {
  GObjectClass parent;
};

static void vastrel_result_model_list_init(GListModelInterface* list);

G_DEFINE_TYPE_WITH_CODE(VastrelResultModel, vastrel_result_model, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(G_TYPE_LIST_MODEL, vastrel_result_model_list_init))

static VastrelResultModel* resultModel(gpointer model) {
  return G_TYPE_CHECK_INSTANCE_CAST(model, vastrel_result_model_get_type(), VastrelResultModel);
}

static void vastrel_result_model_init(VastrelResultModel* self) {
  new (&self->results) Results();
  new (&self->places) std::vector<GObject*>();
}

// Those from the first on; the list is then as long.
static void releasePlaces(VastrelResultModel* self, size_t first) {
  // Slots never asked for are null. Only the list's reference is dropped, so a place that a view
  // still holds lives on with its share of the results.
  for (size_t p = first; p < self->places.size(); ++p) {
    if (self->places[p]) g_object_unref(self->places[p]);
  }
  // The minimum keeps resize() from lengthening the list. With 5 places and first at 2, slots 2 to
  // 4 go and 2 places remain.
  self->places.resize(std::min(first, self->places.size()));
}

static void vastrel_result_model_finalize(GObject* object) {
  VastrelResultModel* self = resultModel(object);
  // Needed before the vector is destroyed, which would not release the objects its raw pointers
  // refer to.
  releasePlaces(self, 0);
  self->places.~vector();
  self->results.~Results();
  G_OBJECT_CLASS(vastrel_result_model_parent_class)->finalize(object);
}

static void vastrel_result_model_class_init(VastrelResultModelClass* type) {
  G_OBJECT_CLASS(type)->finalize = vastrel_result_model_finalize;
}

static void vastrel_result_model_list_init(GListModelInterface* list) {
  list->get_item_type = [](GListModel*) { return vastrel_result_place_get_type(); };
  // Counts the places shown, not the results, which is how the rest stay out of the view.
  list->get_n_items = [](GListModel* model) {
    return static_cast<guint>(resultModel(model)->places.size());
  };
  list->get_item = [](GListModel* model, guint position) -> gpointer {
    VastrelResultModel* self = resultModel(model);
    if (position >= self->places.size()) return nullptr;
    // A reference to the slot itself, so that the assignment below fills it for later calls.
    GObject*& place = self->places[position];
    if (!place) {
      auto* made =
          static_cast<VastrelResultPlace*>(g_object_new(vastrel_result_place_get_type(), nullptr));
      made->results = self->results;
      made->position = position;
      place = G_OBJECT(made);
    }
    // The caller gets a reference of its own; the slot keeps the one from g_object_new.
    return g_object_ref(place);
  };
}

ResultList::ResultList()
    : results_(std::make_shared<std::vector<SearchResult>>()),
      model_(G_LIST_MODEL(g_object_new(vastrel_result_model_get_type(), nullptr))) {
  // Shared, not copied: what assign() writes is seen by the model and its places at once.
  resultModel(model_)->results = results_;
}

ResultList::~ResultList() { g_object_unref(model_); }

// The model's places become this many.
static void setPlaces(VastrelResultModel* self, size_t places) {
  const size_t before = self->places.size();
  const size_t kept = std::min(before, places);
  releasePlaces(self, kept);
  self->places.resize(places, nullptr);
  // Signalled after the resize, since a handler may query the model straight away. Only the tail
  // is reported: 50 to 80 places is 0 removed and 30 added at 50, while 50 to 20 is 30 removed at
  // 20. Places that are kept are not reported, even when assign() has changed their results.
  if (before != places) {
    g_list_model_items_changed(G_LIST_MODEL(self), static_cast<guint>(kept),
                               static_cast<guint>(before - kept),
                               static_cast<guint>(places - kept));
  }
}

void ResultList::assign(std::vector<SearchResult> results, size_t atLeast) {
  *results_ = std::move(results);
  // The new results are already in the vector when the view hears of the change. The list keeps
  // its length where it can: with 50 shown and atLeast 20, a size() of 200 leaves 50, and one of
  // 30 cuts it to 30.
  setPlaces(resultModel(model_), std::min(size(), std::max(shown(), atLeast)));
}

void ResultList::showMore(size_t count) {
  // Limiting count before the addition keeps a huge value from overflowing the sum. With 50 shown,
  // count 100 and size() 120, the sum of 150 is cut to 120.
  setPlaces(resultModel(model_), std::min(size(), shown() + std::min(count, size())));
}

size_t ResultList::shown() const { return resultModel(model_)->places.size(); }

const SearchResult& ResultList::resultOf(gpointer item) {
  static const SearchResult none;
  const auto* place =
      G_TYPE_CHECK_INSTANCE_CAST(item, vastrel_result_place_get_type(), VastrelResultPlace);
  // A place still held after assign() brought fewer results may lie past the end and gets the
  // shared empty result. Otherwise the reference points into the vector and lasts only until the
  // next assign().
  return place->position < place->results->size() ? (*place->results)[place->position] : none;
}
