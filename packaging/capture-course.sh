#!/bin/sh
# Starts the program with COMMAND on the current X display, waits until its window shows the
# sample course's home page, saves a picture of the window to OUTPUT and closes the program.
# Fails, keeping the last picture, if the course does not appear. COURSE_PAPER is the page's
# colour to expect (RRGGBB), the light style's unless given.
# Usage: capture-course.sh OUTPUT COMMAND [ARG...]
set -eu
output=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Channel by channel, colour $1 is within $3 of colour $2 (both RRGGBB).
near() {
  for bits in 16 8 0; do
    a=$(( (0x$1 >> bits) & 255 ))
    b=$(( (0x$2 >> bits) & 255 ))
    [ $(( a > b ? a - b : b - a )) -le "$3" ] || return 1
  done
}

pixel() { convert "$1" -format "%[hex:p{$2}]" info:; }

# The home page of the sample course: its dark header band and the paper colour below it, both
# drawn by the course's style sheet, so a missing course or style sheet shows as a failure.
looks_like_course() {
  near "$(pixel "$1" 400,10)" 1D284E 24 && near "$(pixel "$1" 700,100)" "${COURSE_PAPER:-FBFAF6}" 4
}

"$@" >"$work/launch.log" 2>&1 &
launcher=$!

window=
gone=
shown=
steady=0
tries=0
while [ $tries -lt 120 ]; do
  tries=$((tries + 1))
  sleep 0.25
  if [ -z "$window" ]; then
    # A launcher that failed leaves nothing to wait for; one that succeeded may be gone too.
    if [ -n "$launcher" ] && ! kill -0 "$launcher" 2>/dev/null; then
      wait "$launcher" || break
      launcher=
    fi
    window=$(xwininfo -root -tree | awk '/"Kendrow": /{print $1; exit}')
    [ -n "$window" ] || continue
  fi
  # Asked each time: a new window is mapped and sized after it is named. One that is gone
  # means the program ended.
  info=$(xwininfo -id "$window" 2>/dev/null) || { gone=yes; break; }
  geometry=$(echo "$info" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}')
  import -window root -crop "$geometry" +repage "$work/now.png" 2>/dev/null || { gone=yes; break; }
  if looks_like_course "$work/now.png"; then
    # Shown once it has not changed for two seconds: the fonts and the logo are in, and the
    # scroll indicator that a new page flashes has faded.
    if [ -f "$work/before.png" ] && cmp -s "$work/now.png" "$work/before.png"; then
      steady=$((steady + 1))
    else
      steady=0
    fi
    if [ $steady -ge 8 ]; then
      shown=done
      break
    fi
  fi
  mv "$work/now.png" "$work/before.png"
done

last=$work/now.png
[ -f "$last" ] || last=$work/before.png
[ -f "$last" ] || import -window root "$last"
cp "$last" "$output"

# The program may have been started by a launcher that is gone: it is found by its window.
if [ -n "$window" ] && [ -z "$gone" ]; then
  pid=$(xprop -id "$window" _NET_WM_PID | awk '{print $NF}')
  kill "$pid" 2>/dev/null || true
  tries=0
  while kill -0 "$pid" 2>/dev/null && [ $tries -lt 100 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
fi
[ -z "$launcher" ] || wait "$launcher" || true

if [ "$shown" != done ]; then
  echo "the sample course did not appear (window: ${window:-none}${gone:+, closed});" \
    "last picture: $output" >&2
  cat "$work/launch.log" >&2
  exit 1
fi
echo "course shown; picture: $output ($geometry)"
