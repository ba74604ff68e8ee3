#!/bin/sh
# Makes a Debian 13 root as a tarball: the package built here installed with apt, which has to
# resolve its dependencies from Debian 13's own archive, and what the tests run there need.
# Usage: makeRoot.sh DEB TARBALL SOURCES_FILE
set -eu
deb=$(realpath "$1")
tarball=$2
sources=$3

# Xvfb and xdotool drive the window; dbus and at-spi2-core give the private accessibility bus that
# Python reads with Atspi; ImageMagick takes the window tests' screenshots. The icons, MIME data
# and fonts are the ones the tests have on Debian 12.
packages=xvfb,xauth,xdotool,dbus,at-spi2-core,python3-gi,gir1.2-atspi-2.0,imagemagick
packages=$packages,adwaita-icon-theme,shared-mime-info,fonts-dejavu-core

set --
while read -r line; do set -- "$@" "$line"; done < "$sources"

# In a mount namespace of its own, so that nothing it mounts outlives it if it is stopped; its
# scratch root beside the tarball rather than in /tmp. The hook bind-mounts the package into the
# root for apt; the empty file it mounts on is removed, the folders made for it stay.
TMPDIR=$(dirname "$tarball") unshare --mount --propagation private \
  mmdebstrap --variant=apt --format=tar --include="$packages,$deb" \
  --hook-dir=/usr/share/mmdebstrap/hooks/file-mirror-automount \
  --customize-hook="rm \"\$1$deb\"" \
  trixie "$tarball.new" "$@"
mv "$tarball.new" "$tarball"
