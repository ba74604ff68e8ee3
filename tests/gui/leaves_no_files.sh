#!/bin/sh
# A run of the program leaves no file under the user's home and none in the course folder: on a
# bare display, and in a desktop session with a session bus and a runtime folder of its own.
# Usage: leaves_no_files.sh PROGRAM PAGE_SET
set -eu
program=$1
pages=$2
home=$(mktemp -d)
course=$(mktemp -d)
runtime=$(mktemp -d)
trap 'rm -rf "$home" "$course" "$runtime"' EXIT
cp -r "$pages" "$course/HTML"
before=$(cd "$course" && find . | sort)

cd "$course"
run="'$program' & pid=\$!; sleep 6; kill \$pid; wait \$pid || true"
for session in bare desktop; do
  if [ $session = bare ]; then
    # No bus to be had, and none started: where dbus-x11 is installed, GLib would otherwise
    # launch one that writes into the home.
    set -- env DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/no-bus" sh -c "$run"
  else
    set -- env XDG_RUNTIME_DIR="$runtime" dbus-run-session -- sh -c "$run"
  fi
  env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    -u DBUS_SESSION_BUS_ADDRESS HOME="$home" xvfb-run -a -s "-screen 0 1280x1024x24" "$@"

  left=$(find "$home" -mindepth 1)
  after=$(find . | sort)
  if [ -n "$left" ] || [ "$before" != "$after" ]; then
    echo "files left behind ($session):"
    echo "$left"
    [ "$before" = "$after" ] || echo "course folder changed"
    exit 1
  fi
done
echo "no files left"
