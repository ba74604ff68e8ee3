#!/bin/sh
# The search benchmark's generated course, in a small size, checks clean.
# Usage: checkGeneratedCourse.sh PROGRAM SOURCE_DIR
set -eu
program=$1
source=$2
course=$(mktemp -d)
trap 'rm -rf "$course"' EXIT
python3 -B "$source/bench/searchCourse.py" --pages 60 "$course/course" > /dev/null
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --check "$course/course"
