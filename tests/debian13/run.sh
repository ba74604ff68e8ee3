#!/bin/sh
# Installs the package built here on Debian 13 and runs the window and accessibility tests there:
# in a fresh copy of a Debian 13 root, made once and kept as a tarball in CACHE_DIR, with the
# clone and its build at the paths the test programs were built with.
# Usage: run.sh DEB SOURCE_DIR BUILD_DIR CACHE_DIR
set -eu
[ "$(id -u)" -eq 0 ] || { echo "run.sh: chroot and mounts need root" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
mkdir -p "$4"
cache=$(realpath "$4")

# A root is made again when what makes it, the mirrors, the package's dependencies or the week
# change, so that it follows Debian 13's updates; the package itself goes in afresh every run.
sources=$cache/sources.list
sh "$here/debianSources.sh" trixie > "$sources"
key=$({ cat "$here/makeRoot.sh" "$sources"; dpkg-deb --field "$deb" Depends; date +%G-%V; } |
  sha256sum | cut -c1-16)
tarball=$cache/trixie-$key.tar
if [ ! -f "$tarball" ]; then
  echo "Making a Debian 13 root ($tarball)"
  rm -f "$cache"/trixie-*.tar "$cache"/trixie-*.tar.new
  sh "$here/makeRoot.sh" "$deb" "$tarball" "$sources"
fi

root=$(mktemp -d "$cache/root.XXXXXX")
# The mounts live in the namespace below and end with it; a mount still seen here would make
# rm reach into what it binds (the clone), so the root is then left for a person to look at.
cleanUp() {
  if awk -v r="$root" '$5 == r || index($5, r "/") == 1 { found = 1 } END { exit !found }' \
    /proc/self/mountinfo; then
    echo "run.sh: $root still has mounts; not removed" >&2
  else
    rm -rf "$root"
  fi
}
trap cleanUp EXIT
trap 'exit 130' INT TERM
tar --numeric-owner -xpf "$tarball" -C "$root"

# A mount namespace and a process namespace of its own: when the run ends, however it ends, its
# mounts go and so does every process it started (Xvfb, the bus, the engine's processes).
unshare --mount --propagation private --pid --fork --kill-child \
  sh "$here/enterRoot.sh" "$root" "$deb" "$source_dir" "$build_dir"
