# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD_DIR := build
JOBS := $(shell nproc)

# Debian 12 packages the build, the program and the tests need.
PACKAGES := g++ cmake make pkg-config libglib2.0-dev libgtk-4-dev libwebkitgtk-6.0-dev \
	libgtest-dev shared-mime-info adwaita-icon-theme fonts-dejavu-core \
	xvfb xauth imagemagick xdotool

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: deps build run test clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/vastrel

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j 2

clean:
	rm -rf $(BUILD_DIR)

# Further targets (packaging, fuzzing, benchmarks), each in a file of its own.
include $(wildcard mk/*.mk)
