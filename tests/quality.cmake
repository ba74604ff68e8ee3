# Tests that look for faults beyond the unit tests: each fuzz target over its seed corpus.
add_subdirectory(fuzz)
