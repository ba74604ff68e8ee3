# `make bench-search`: the search over a generated course of 2,000 pages (about 100 MB): index
# build time, key to results, index memory against the text. Not part of `make test`.
BENCH_SEARCH_COURSE ?= bench-results/search-course

bench-search: PACKAGES += python3

.PHONY: bench-search
bench-search: build
	cmake --build $(BUILD_DIR) --target search_bench
	python3 -B bench/searchCourse.py $(BENCH_SEARCH_COURSE)
	./$(BUILD_DIR)/tests/search_bench $(BENCH_SEARCH_COURSE)
