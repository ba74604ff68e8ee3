#!/bin/sh
# The README's pictures: the sample course in the desktop's light style and in its dark style, set
# as GNOME's Settings stores it (org.gnome.desktop.interface color-scheme) in the GSettings keyfile
# of a throw-away home. Run on an X display with a private session bus, in the folder of the
# course.
# Usage: capture-styles.sh PROGRAM LIGHT_OUTPUT DARK_OUTPUT
set -eu
program=$1
light=$2
dark=$3
here=$(cd "$(dirname "$0")" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
settings=$home/.config/glib-2.0/settings
mkdir -p "$settings"

# The page colours of the course's style sheet in each style.
for style in "default $light FBFAF6" "prefer-dark $dark 161A24"; do
  set -- $style
  printf "[org/gnome/desktop/interface]\ncolor-scheme='%s'\n" "$1" > "$settings/keyfile"
  env -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" \
    XDG_CONFIG_HOME="$home/.config" GSETTINGS_BACKEND=keyfile COURSE_PAPER="$3" \
    sh "$here/capture-course.sh" "$2" "$program"
done
