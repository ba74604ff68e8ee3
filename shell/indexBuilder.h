#pragma once

#include <functional>
#include <memory>
#include <thread>

class SearchIndex;

// Builds the search index of the course in the working folder in a thread of its own and hands it
// to the main loop, so that the window never waits for the pages to be read.
class IndexBuilder {
 public:
  using Built = std::function<void(std::shared_ptr<const SearchIndex>)>;

  explicit IndexBuilder(Built built);
  // Stops a build under way and waits for it; what it had is dropped.
  ~IndexBuilder();
  IndexBuilder(const IndexBuilder&) = delete;
  IndexBuilder& operator=(const IndexBuilder&) = delete;

  // Reads again only the pages whose files changed since previous read them. Nothing while a
  // build is under way.
  void start(std::shared_ptr<const SearchIndex> previous);
  bool building() const { return building_; }

 private:
  struct Alive {
    IndexBuilder* builder;
  };
  void finished(std::shared_ptr<const SearchIndex> index);

  Built built_;
  bool building_ = false;
  // Checked on the main loop by a result that arrives after the builder has gone.
  std::shared_ptr<Alive> alive_;
  std::jthread worker_;
};
