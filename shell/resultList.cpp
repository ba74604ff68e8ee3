#include "resultList.h"

#include <memory>
#include <new>
#include <utility>

namespace {

using Results = std::shared_ptr<const std::vector<SearchResult>>;

}  // namespace

// GObject instances are zeroed memory: their C++ members are constructed in init and destroyed in
// finalize.

struct VastrelResultItem {
  GObject parent;
  Results results;
  size_t position;
};

struct VastrelResultItemClass {
  GObjectClass parent;
};

G_DEFINE_TYPE(VastrelResultItem, vastrel_result_item, G_TYPE_OBJECT)

static void vastrel_result_item_init(VastrelResultItem* self) { new (&self->results) Results(); }

static void vastrel_result_item_finalize(GObject* object) {
  reinterpret_cast<VastrelResultItem*>(object)->results.~Results();
  G_OBJECT_CLASS(vastrel_result_item_parent_class)->finalize(object);
}

static void vastrel_result_item_class_init(VastrelResultItemClass* type) {
  G_OBJECT_CLASS(type)->finalize = vastrel_result_item_finalize;
}

struct VastrelResultModel {
  GObject parent;
  Results results;
  // Made when first asked for, then the same each time: the list view tells a changed item from
  // the same one by its address.
  std::vector<GObject*> items;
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
  new (&self->results) Results(std::make_shared<const std::vector<SearchResult>>());
  new (&self->items) std::vector<GObject*>();
}

static void releaseItems(VastrelResultModel* self) {
  for (GObject* item : self->items) {
    if (item) g_object_unref(item);
  }
}

static void vastrel_result_model_finalize(GObject* object) {
  VastrelResultModel* self = resultModel(object);
  releaseItems(self);
  self->items.~vector();
  self->results.~Results();
  G_OBJECT_CLASS(vastrel_result_model_parent_class)->finalize(object);
}

static void vastrel_result_model_class_init(VastrelResultModelClass* type) {
  G_OBJECT_CLASS(type)->finalize = vastrel_result_model_finalize;
}

static void vastrel_result_model_list_init(GListModelInterface* list) {
  list->get_item_type = [](GListModel*) { return vastrel_result_item_get_type(); };
  list->get_n_items = [](GListModel* model) {
    return static_cast<guint>(resultModel(model)->results->size());
  };
  list->get_item = [](GListModel* model, guint position) -> gpointer {
    VastrelResultModel* self = resultModel(model);
    if (position >= self->items.size()) return nullptr;
    GObject*& item = self->items[position];
    if (!item) {
      auto* made =
          static_cast<VastrelResultItem*>(g_object_new(vastrel_result_item_get_type(), nullptr));
      made->results = self->results;
      made->position = position;
      item = G_OBJECT(made);
    }
    return g_object_ref(item);
  };
}

ResultList::ResultList()
    : model_(G_LIST_MODEL(g_object_new(vastrel_result_model_get_type(), nullptr))) {}

ResultList::~ResultList() { g_object_unref(model_); }

void ResultList::assign(std::vector<SearchResult> results) {
  VastrelResultModel* self = resultModel(model_);
  const guint removed = static_cast<guint>(self->results->size());
  releaseItems(self);
  self->items.assign(results.size(), nullptr);
  self->results = std::make_shared<const std::vector<SearchResult>>(std::move(results));
  g_list_model_items_changed(model_, 0, removed, static_cast<guint>(self->results->size()));
}

size_t ResultList::size() const { return resultModel(model_)->results->size(); }

const SearchResult& ResultList::operator[](size_t position) const {
  return resultModel(model_)->results->at(position);
}

const SearchResult& ResultList::resultOf(gpointer item) {
  const auto* self =
      G_TYPE_CHECK_INSTANCE_CAST(item, vastrel_result_item_get_type(), VastrelResultItem);
  return self->results->at(self->position);
}
