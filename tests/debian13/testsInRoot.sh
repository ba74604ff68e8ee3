#!/bin/sh
# In the Debian 13 root: the window tests, the installed program leaving no files, the page's
# accessibility tree from the window, and the accessibility tests.
# Usage: testsInRoot.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1
build_dir=$2
passed=0
failed=0

run() {
  name=$1
  shift
  echo "== $name"
  if "$@"; then
    passed=$((passed + 1))
    echo "== $name: passed"
  else
    failed=$((failed + 1))
    echo "== $name: FAILED"
  fi
}

dpkg-query -W -f '${Package} ${Version}\n' vastrel libgtk-4-1 libwebkitgtk-6.0-4
screen="-screen 0 1280x1024x24"

# As ctest runs them on Debian 12: one display for all, no accessibility bus.
cd "$build_dir/tests/gui" || exit 1
run "window tests" env GTK_A11Y=none xvfb-run -a -s "$screen" ./gui_tests
cd /
run "no files left" sh "$source_dir/tests/gui/leaves_no_files.sh" /usr/bin/vastrel \
  /usr/share/vastrel/HTML
run "page tree" xvfb-run -a -s "$screen" dbus-run-session -- \
  /usr/bin/python3 "$source_dir/tests/debian13/pageTree.py" /usr/bin/vastrel
run "accessibility tests" sh "$source_dir/tests/a11y/run.sh" /usr/bin/vastrel \
  /usr/share/vastrel/HTML

echo "debian13: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
