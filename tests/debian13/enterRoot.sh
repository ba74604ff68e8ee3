#!/bin/sh
# Run by run.sh in a mount and process namespace of its own: mounts what the root needs, puts the
# clone and its build at their own paths in it, installs the package with apt and runs the tests
# there (testsInRoot.sh). Every mount is undone on the way out, whatever the tests did.
# Usage: enterRoot.sh ROOT DEB SOURCE_DIR BUILD_DIR
set -eu
root=$1
deb=$2
source_dir=$3
build_dir=$4

# Newest first, one a line, so that they are undone in the reverse order.
mounted=
mountAt() {
  target=$1
  shift
  mount "$@" "$target"
  mounted="$target
$mounted"
}
# A process the tests left behind would keep its mount busy for a moment after it is killed.
unmountPatiently() {
  for _ in $(seq 50); do
    umount "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  umount "$1"
}
unmountAll() {
  status=$?
  # As the first process of its process namespace this shell ends every process of the run, and
  # only those (never outside such a namespace, where -1 would mean every process of the machine).
  [ "$$" -ne 1 ] || kill -KILL -1 2>/dev/null || true
  if ! printf '%s' "$mounted" | {
    left=0
    while IFS= read -r target; do unmountPatiently "$target" || left=1; done
    exit "$left"
  }; then
    echo "enterRoot.sh: mounts left in $root" >&2
    status=1
  fi
  exit "$status"
}
trap unmountAll EXIT
trap 'exit 130' INT TERM HUP

# The engine's sandbox (bubblewrap) makes / a slave mount first; in a chroot whose root is no
# mount point that fails ("Failed to make / slave"), so the root is bound onto itself.
mountAt "$root" --bind "$root"
mountAt "$root/proc" -t proc proc
mountAt "$root/sys" --bind -o ro /sys
# The devices a program expects, and no others: without /dev/dri the renderers are the same as on
# a machine without a graphics processor, as here.
mountAt "$root/dev" -t tmpfs -o mode=755,nosuid dev
for node in null zero full random urandom tty; do
  touch "$root/dev/$node"
  mountAt "$root/dev/$node" --bind "/dev/$node"
done
ln -s /proc/self/fd "$root/dev/fd"
mkdir "$root/dev/shm"
mountAt "$root/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev shm
mountAt "$root/tmp" -t tmpfs -o mode=1777,nosuid,nodev tmp
mountAt "$root/run" -t tmpfs -o mode=755,nosuid,nodev run

# The test programs name the clone's files and the built program by their full paths.
mkdir -p "$root$source_dir"
mountAt "$root$source_dir" --bind "$source_dir"
case "$build_dir/" in
  "$source_dir"/*) ;;
  *)
    mkdir -p "$root$build_dir"
    mountAt "$root$build_dir" --bind "$build_dir"
    ;;
esac

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    XDG_RUNTIME_DIR=/run/user/0 "$@"
}

# The root was made with a build of the package with the same dependencies; this one replaces it.
cp "$deb" "$root/tmp/"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install --reinstall -y -q \
  "/tmp/$(basename "$deb")"
rm "$root/tmp/$(basename "$deb")"
# Where the window tests start the program, they start the one the package installed.
mountAt "$root$build_dir/vastrel" --bind -o ro "$root/usr/bin/vastrel"

mkdir "$root/run/user"
mkdir -m 700 "$root/run/user/0"
status=0
in_root sh "$source_dir/tests/debian13/testsInRoot.sh" "$source_dir" "$build_dir" || status=$?
exit "$status"
