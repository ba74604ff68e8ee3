# Faults beyond the unit tests: every test under AddressSanitizer and UndefinedBehaviorSanitizer
# (part of `make test`: `sanitize` for the tests that need no display, `sanitize-gui` for the
# window tests), fuzzing with libFuzzer (`make fuzz`) and the page-file benchmark
# (`make bench-pages`).

SANITIZE_BUILD_DIR := build-asan
SANITIZE_GUI_BUILD_DIR := build-asan-gui
FUZZ_BUILD_DIR := build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := decodePageText pageNames pageContent references searchWords
ASAN_OPTIONS_ALL := halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
UBSAN_ENV := UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
SANITIZER_ENV := ASAN_OPTIONS=$(ASAN_OPTIONS_ALL) $(UBSAN_ENV) \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-suppressions.txt

# clang and libFuzzer, for `make fuzz` only.
fuzz fuzz-build: PACKAGES += clang libclang-rt-14-dev

.PHONY: sanitize sanitize-gui fuzz fuzz-build bench-pages $(addprefix fuzz-,$(FUZZ_TARGETS))

test: sanitize sanitize-gui

# Only the folder tests/ of that build, which holds the tests that need no display and no more.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASTREL_SANITIZE=ON \
	  -DVASTREL_GUI_TESTS=OFF
	$(SANITIZER_ENV) cmake --build $(SANITIZE_BUILD_DIR)/tests -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_BUILD_DIR)/tests --output-on-failure -j $(JOBS)

# Leaks are not looked for: the ones reported at exit are in fontconfig, JavaScriptCore and a
# module unloaded by then. The engine's own processes are not instrumented and do not mind.
sanitize-gui: deps
	cmake -S . -B $(SANITIZE_GUI_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASTREL_SANITIZE=ON
	cmake --build $(SANITIZE_GUI_BUILD_DIR) -j $(JOBS) --target gui_tests vastrel
	ASAN_OPTIONS=$(ASAN_OPTIONS_ALL):detect_leaks=0 $(UBSAN_ENV) \
	  ctest --test-dir $(SANITIZE_GUI_BUILD_DIR)/tests/gui --output-on-failure

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASTREL_FUZZ=ON \
	  -DVASTREL_GUI_TESTS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

# One after the other unless run with -j. New inputs go to $(FUZZ_BUILD_DIR)/corpus/<target>, the
# seeds in tests/fuzz/corpus stay as they are; a crash leaves its input in .../artifacts/<target>.
fuzz: $(addprefix fuzz-,$(FUZZ_TARGETS))

$(addprefix fuzz-,$(FUZZ_TARGETS)): fuzz-%: fuzz-build
	@work=$(CURDIR)/$(FUZZ_BUILD_DIR); \
	mkdir -p $$work/corpus/$* $$work/artifacts/$*; \
	echo "Fuzzing $* for $(FUZZ_SECONDS) s, log in $$work/$*.log"; \
	$(SANITIZER_ENV) $$work/tests/fuzz/fuzz_$* -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -artifact_prefix=$$work/artifacts/$*/ $$work/corpus/$* $(CURDIR)/tests/fuzz/corpus/$* \
	  > $$work/$*.log 2>&1; \
	status=$$?; \
	if [ $$status -ne 0 ]; then tail -n 40 $$work/$*.log; exit $$status; fi; \
	echo "$*: $$(sed -n 's/^stat::number_of_executed_units: *//p' $$work/$*.log) executions," \
	  "$$(sed -n 's/^stat::average_exec_per_sec: *//p' $$work/$*.log) a second," \
	  "$$(ls $$work/corpus/$* | wc -l) inputs in the corpus," \
	  "peak $$(sed -n 's/^stat::peak_rss_mb: *//p' $$work/$*.log) MB"

bench-pages: build
	cmake --build $(BUILD_DIR) --target page_files_bench
	./$(BUILD_DIR)/tests/page_files_bench
