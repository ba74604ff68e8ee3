#!/bin/sh
# A run of the program leaves no file under the user's home and none in the course folder.
# Usage: leaves_no_files.sh PROGRAM PAGE_SET
set -eu
program=$1
pages=$2
home=$(mktemp -d)
course=$(mktemp -d)
trap 'rm -rf "$home" "$course"' EXIT
cp -r "$pages" "$course/HTML"
before=$(cd "$course" && find . | sort)

cd "$course"
env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" \
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "'$program' & pid=\$!; sleep 6; kill \$pid; wait \$pid || true"

left=$(find "$home" -mindepth 1)
after=$(find . | sort)
if [ -n "$left" ] || [ "$before" != "$after" ]; then
  echo "files left behind:"
  echo "$left"
  [ "$before" = "$after" ] || echo "course folder changed"
  exit 1
fi
echo "no files left"
