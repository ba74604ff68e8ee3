# `make test-debian13`: the package built here installed with apt on Debian 13 (GTK 4.18,
# WebKitGTK 2.54), and the window and accessibility tests run there under Xvfb and a private
# accessibility bus. The Debian 13 root comes from the same Debian mirrors as this machine's
# packages (about a gigabyte the first time) and is kept in $(DEBIAN13_CACHE) for the next run.
# Not part of `make test`.
DEBIAN13_CACHE ?= $(BUILD_DIR)/debian13
# Expanded when the recipe runs, once the build has configured the version.
DEBIAN13_DEB = $(BUILD_DIR)/vastrel_$(shell sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' \
  $(BUILD_DIR)/CMakeCache.txt)_$(shell dpkg --print-architecture).deb

test-debian13: PACKAGES += mmdebstrap

.PHONY: test-debian13
test-debian13: deb
	sh tests/debian13/run.sh $(DEBIAN13_DEB) . $(BUILD_DIR) $(DEBIAN13_CACHE)
