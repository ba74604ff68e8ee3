# `make bench`: Vastrel against the engine's own browser (WebKitGTK's MiniBrowser) showing the
# same course: first content shown and complete at every page size and on three real pages of
# Debian's documentation, page switch from a scripted and from a real click, start-up, memory,
# Back during the 20 MB page, and the share of the page assembly in Vastrel's times. Prints the
# figures, their ratios and PASS or FAIL for each target; writes bench-results/ (report.txt,
# results.json, plot.png). Not part of `make test`.
BENCH_OUT ?= bench-results
BENCH_ROUNDS ?= 5
BENCH_SWITCHES ?= 64

# MiniBrowser comes with the engine's library; gnuplot draws the plot; xdotool clicks and presses
# Back; the real pages come from the documentation packages, read with lxml.
bench: PACKAGES += libwebkitgtk-6.0-4 python3 gnuplot-nox xdotool python3-lxml python3.11-doc \
	git-doc sqlite3-doc

.PHONY: bench
bench: build
	cmake --build $(BUILD_DIR) --target page_files_bench
	/usr/bin/python3 -B bench/run_bench.py --vastrel $(BUILD_DIR)/vastrel \
	  --page-files-bench $(BUILD_DIR)/tests/page_files_bench --out $(BENCH_OUT) \
	  --rounds $(BENCH_ROUNDS) --switches $(BENCH_SWITCHES)
