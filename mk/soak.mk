# Thousands of page switches in one run of the real window; not part of `make test`.
SOAK_SWITCHES ?= 10000

.PHONY: soak
soak: build
	cmake --build $(BUILD_DIR) --target soak -j $(JOBS)
	GTK_A11Y=none xvfb-run -a -s "-screen 0 1280x1024x24" ./$(BUILD_DIR)/tests/gui/soak $(SOAK_SWITCHES)
