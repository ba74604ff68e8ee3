/*
 * Runs one index build at a time on a worker thread and passes the result to the main loop through
 * an idle callback. There finished() ends the building state and hands the index on.
 */
#include "indexBuilder.h"

#include <glib.h>

#include <utility>

#include "../course/pageContent.h"
#include "../course/searchIndex.h"

IndexBuilder::IndexBuilder(Built built)
    : built_(std::move(built)), alive_(std::make_shared<Alive>(Alive{this})) {}

IndexBuilder::~IndexBuilder() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void IndexBuilder::start(std::shared_ptr<const SearchIndex> previous) {
  if (building_) return;
  building_ = true;
  // Once on this thread, before the parser is used on any other.
  preparePageParser();
  // The earlier build has already delivered its result, so its thread has next to nothing left to
  // do and this wait is short.
  if (worker_.joinable()) worker_.join();
  std::weak_ptr<Alive> alive = alive_;
  worker_ = std::jthread([previous = std::move(previous), alive](std::stop_token stop) {
    const KnownPages known = previous ? knownPagesOf(previous->crawl()) : KnownPages{};
    auto index = std::make_shared<const SearchIndex>(crawlCourse(known, stop), previous.get());
    // A crawl told to stop may be incomplete, so its index is dropped.
    if (stop.stop_requested()) return;
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        new std::function<void()>([alive, index] {
          if (const auto a = alive.lock()) a->builder->finished(index);
        }),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  });
}

void IndexBuilder::finished(std::shared_ptr<const SearchIndex> index) {
  // Cleared first, so that built_ may call start() again at once.
  building_ = false;
  built_(std::move(index));
}
