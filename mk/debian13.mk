# `make test-debian13`: the package built here installed with apt on Debian 13 (GTK 4.18,
# WebKitGTK 2.54), and the window and accessibility tests run there under Xvfb and a private
# accessibility bus. The Debian 13 root comes from the same Debian mirrors as this machine's
# packages (about a gigabyte the first time) and is kept in $(DEBIAN13_CACHE) for the next run.
# Not part of `make test`.
DEBIAN13_CACHE ?= $(BUILD_DIR)/debian13

test-debian13: PACKAGES += mmdebstrap

.PHONY: test-debian13
test-debian13: deb
	sh tests/debian13/run.sh \
	  $(BUILD_DIR)/vastrel_$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD_DIR)/CMakeCache.txt)_$$(dpkg --print-architecture).deb \
	  . $(BUILD_DIR) $(DEBIAN13_CACHE)
