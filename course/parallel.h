#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// A search index is built while the reader waits for it, and reads: it takes half of the
// processors, two at least and four at most, and leaves the rest of the machine alone.
inline size_t indexThreads() {
  return std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 2, 4);
}

// Runs work(i) for every i below count on the processors there are, at most mostThreads at a
// time, each i once; returns when all have run. work must not throw.
template <typename Work>
void forEachInParallel(size_t count, Work work, size_t mostThreads = indexThreads()) {
  const size_t threads = std::min<size_t>(
      {count, mostThreads, std::max<size_t>(1, std::thread::hardware_concurrency())});
  std::atomic<size_t> next = 0;
  const auto run = [&] {
    for (size_t i; (i = next++) < count;) work(i);
  };
  std::vector<std::jthread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
  run();
}
