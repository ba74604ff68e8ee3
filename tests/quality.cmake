# Tests that look for faults beyond the unit tests: each fuzz target over its seed corpus, and the
# memory a very large page file needs.
add_subdirectory(fuzz)

# Its figure is the process's peak, which AddressSanitizer's quarantine of freed memory inflates.
if(NOT VASTREL_SANITIZE AND NOT VASTREL_FUZZ)
  add_executable(page_memory_test pageMemory_test.cpp)
  target_link_libraries(page_memory_test PRIVATE vastrel_pages GTest::gtest_main)
  add_test(NAME page_memory COMMAND page_memory_test)
  set_tests_properties(page_memory PROPERTIES TIMEOUT 300)
endif()

# Not a test: `make bench-pages` runs it and prints figures.
add_executable(page_files_bench EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/pageFiles_bench.cpp)
target_link_libraries(page_files_bench PRIVATE vastrel_pages)
