# Installing, the Debian package and the README's screenshot.

# What the icons, the validators (of the manual page too), the package, its lintian check and the
# launch test need.
PACKAGES += librsvg2-bin desktop-file-utils appstream dpkg-dev file x11-utils libgtk-3-bin lintian \
	groff-base

PREFIX ?= /usr/local
SCREENSHOT := docs/screenshot.png
SCREENSHOT_DARK := docs/screenshot-dark.png
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24"

.PHONY: install deb screenshot

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

deb: build
	cd $(BUILD_DIR) && cpack -G DEB
	@echo "Package:" $(BUILD_DIR)/vastrel_*.deb

# The sample course in HTML/ as the program shows it when started here, in the desktop's light
# and dark style.
screenshot: build
	$(XVFB) dbus-run-session -- sh packaging/capture-styles.sh ./$(BUILD_DIR)/vastrel \
	  $(SCREENSHOT) $(SCREENSHOT_DARK)
