#!/bin/sh
# Runs the accessibility tests against a program, as a screen reader would meet it: under a
# private session bus (and so a private accessibility bus), on a display of its own, with a
# throw-away home. Usage: run.sh PROGRAM SAMPLE_COURSE [unittest arguments...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
sample=$(realpath "$2")
shift 2
home=$(mktemp -d)
# A runtime folder, as a desktop session has, where the bus's own helpers keep what they must.
runtime=$(mktemp -d)
trap 'rm -rf "$home" "$runtime"' EXIT
export VASTREL_PROGRAM="$program" VASTREL_SAMPLE_COURSE="$sample" HOME="$home"
export XDG_RUNTIME_DIR="$runtime"
export XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"
export XDG_STATE_HOME="$home/.local/state"
unset GTK_A11Y NO_AT_BRIDGE
cd "$here"
[ $# -gt 0 ] || set -- discover -s "$here" -p "test_*.py"
status=0
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
  /usr/bin/python3 -B -m unittest "$@" -v || status=$?
# The program writes nothing, whatever the tests made it do.
left=$(find "$home" ! -type d)
if [ -n "$left" ]; then
  echo "files left in the home:" >&2
  echo "$left" >&2
  status=1
fi
exit $status
