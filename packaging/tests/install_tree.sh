#!/bin/sh
# Installs the build into a scratch prefix and checks that everything a desktop needs is there:
# the program, its library for the engine's web process, its manual page, the desktop entry starting
# it in the installed course, the icons and the course.
# Usage: install_tree.sh CMAKE BUILD_DIR ROOT SOURCE_HTML APP_ID SOURCE_MANPAGE
set -eu
cmake=$1
build=$2
root=$3
html=$4
id=$5
manpage=$6
rm -rf "$root"
"$cmake" --install "$build" --prefix "$root" >/dev/null

fail() { echo "$*" >&2; exit 1; }

[ -x "$root/bin/vastrel" ] || fail "no program in $root/bin"
# Alone in its folder, as the engine loads all that the folder holds.
writers=$(cd "$root" && find lib* -path '*/vastrel/web-process/*')
case $writers in
  */vastrel/web-process/libvastrel-page-writer.so) ;;
  *) fail "not the web process's library alone in lib*/vastrel/web-process: $writers" ;;
esac
installed_manpage=$root/share/man/man1/vastrel.1.gz
gzip -dc "$installed_manpage" | cmp -s - "$manpage" || fail "$installed_manpage is not $manpage"
entry=$root/share/applications/$id.desktop
grep -qx "Path=$root/share/vastrel" "$entry" || fail "$entry does not start in $root/share/vastrel"
diff -r "$html" "$root/share/vastrel/HTML" || fail "installed course differs from $html"

icons=$root/share/icons/hicolor
[ -s "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256 512; do
  png=$icons/${size}x$size/apps/$id.png
  [ -f "$png" ] || fail "no icon $png"
  drawn=$(identify -format '%wx%h' "$png")
  [ "$drawn" = "${size}x$size" ] || fail "$png is $drawn"
done
echo "installed into $root"
