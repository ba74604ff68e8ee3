#!/bin/sh
# Unpacks the Debian package into a scratch root and starts it as a desktop does, by its desktop
# entry with gtk-launch, on the current X display; the sample course has to appear.
# Usage: deb_launch.sh DEB_DIR VERSION APP_ID PICTURE
set -eu
dir=$1
version=$2
id=$3
picture=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "$*" >&2; exit 1; }

set -- "$dir"/vastrel_"$version"_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one package vastrel_${version}_*.deb in $dir"
deb=$1

# dpkg-shlibdeps found the libraries the program links against.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libgtk-4-1 libadwaita-1-0 libwebkitgtk-6.0-4 libc6; do
  echo "$depends" | grep -qF "$library" || fail "Depends lacks $library: $depends"
done

root=$work/root
dpkg-deb --extract "$deb" "$root"
entry=$root/usr/share/applications/$id.desktop
grep -qx "Path=/usr/share/vastrel" "$entry" || fail "$entry does not start in /usr/share/vastrel"
[ -f "$root/usr/share/vastrel/HTML/homepage.html" ] || fail "no course in /usr/share/vastrel"
# Unpacked here rather than at /, the entry starts the program in the unpacked course.
sed -i "s|^Path=/usr/|Path=$root/usr/|" "$entry"

mkdir "$work/home"
# In the light style the picture is checked against, whatever the desktop running the test
# prefers: no session bus to reach its settings portal, and default settings.
env -u XDG_DATA_HOME -u DBUS_SESSION_BUS_ADDRESS GSETTINGS_BACKEND=memory HOME="$work/home" \
  PATH="$root/usr/bin:$PATH" \
  XDG_DATA_DIRS="$root/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" \
  sh "$here/../capture-course.sh" "$picture" gtk-launch "$id"
