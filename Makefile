# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD_DIR := build
JOBS := $(shell nproc)

# Debian 12 packages the build, the program and the tests need.
PACKAGES := g++ cmake make pkg-config libglib2.0-dev libgtk-4-dev libwebkitgtk-6.0-dev \
	libadwaita-1-dev gsettings-desktop-schemas \
	libgtest-dev libxml2-dev libjson-glib-dev libstemmer-dev shared-mime-info adwaita-icon-theme fonts-dejavu-core \
	xvfb xauth imagemagick xdotool python3 dbus dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 \
	weston x11-utils

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
# Waits up to ten minutes for another install to release dpkg's lock rather than failing.
APT_GET := $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600

.PHONY: deps build run test clean

# apt-get update does not wait for the lock on the package lists: it is tried again while another
# holds it, for ten minutes at most.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  for try in $$(seq 60); do \
	    out=$$($(APT_GET) -q update 2>&1) && break; \
	    echo "$$out" | grep -q 'Could not get lock' && [ $$try -lt 60 ] || { echo "$$out" >&2; exit 1; }; \
	    sleep 10; \
	  done; \
	  $(APT_GET) install -y --no-install-recommends $$missing; \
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
