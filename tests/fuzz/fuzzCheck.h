#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant is a crash to the fuzzer and a failure to the seed-corpus test.
inline void check(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "Invariant broken: %s\n", invariant);
  std::abort();
}
