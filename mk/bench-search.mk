# `make bench-search`: the search over a generated course of 2,000 pages (about 100 MB): index
# build time, key to results (in the index alone, then in the window under Xvfb), index memory
# against the text, and the time and memory `vastrel --check` takes over the same course and over
# a real documentation set, Python's (python3.11-doc, 530 pages, 50 MB) made a page set. Not part
# of `make test`.
BENCH_SEARCH_COURSE ?= bench-results/search-course
BENCH_DOCS ?= /usr/share/doc/python3.11/html
BENCH_DOCS_COURSE ?= bench-results/python-docs

# The documentation's HTML is read with lxml, from Debian's Python.
bench-search: PACKAGES += python3 python3.11-doc python3-lxml

.PHONY: bench-search
bench-search: build
	cmake --build $(BUILD_DIR) --target search_bench search_panel_bench
	/usr/bin/python3 -B bench/searchCourse.py $(BENCH_SEARCH_COURSE)
	./$(BUILD_DIR)/tests/search_bench $(BENCH_SEARCH_COURSE)
	/usr/bin/python3 -B bench/checkTime.py --clean ./$(BUILD_DIR)/vastrel $(BENCH_SEARCH_COURSE)
	/usr/bin/python3 -B bench/docsToPageSet.py $(BENCH_DOCS) $(BENCH_DOCS_COURSE)
	/usr/bin/python3 -B bench/checkTime.py ./$(BUILD_DIR)/vastrel $(BENCH_DOCS_COURSE)
	GTK_A11Y=none xvfb-run -a -s "-screen 0 1280x1024x24" \
	  ./$(BUILD_DIR)/tests/gui/search_panel_bench $(BENCH_SEARCH_COURSE)
