#!/usr/bin/env bash
# Usage: show_tool_test.sh CFTOOL DATA
# Builds the fixture scene (three overlapping textured quads) in a folder of
# its own, starts "cftool show" on it in a real window, moves the mouse over
# it with xdotool and checks that the object named is the topmost one drawn
# there. Runs on a display of its own; skipped (77) without Xvfb and
# xdotool.
set -uo pipefail
cftool=$(realpath "$1")
data=$(realpath "$2")

if [ -z "${CF_OWN_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null 2>&1 || { echo "no xvfb-run"; exit 77; }
  CF_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
command -v xdotool >/dev/null 2>&1 || { echo "xdotool missing"; exit 77; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "-- output:"; cat "$work/out.txt" "$work/err.txt" 2>/dev/null; exit 1; }

mkdir "$work/scene"
cp "$data"/show/*.png "$data"/show/show.resource "$work/scene/"
"$cftool" gscene "$data/show/quads.xml" "$work/scene/quads.gscene" >/dev/null || fail "cftool gscene failed"
cd "$work"

# The window's GL driver and SDL's session bus keep memory to the end of the
# process, outside any frame of ours; the scene code itself is leak-checked
# by the unit and offscreen pixel tests.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$cftool" show scene show 30 >out.txt 2>err.txt &
pid=$!

# The window is placed and sized before the scene is built and "ready"
# printed.
for _ in $(seq 1 100); do
  grep -qx ready out.txt 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "cftool show ended before it was ready"
  sleep 0.1
done
grep -qx ready out.txt || fail "cftool show never got ready"
window=
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
xdotool windowfocus --sync "$window" >/dev/null 2>&1

# The last name printed once the mouse has rested on (x, y) of the window.
expect_at() {
  local x=$1 y=$2 want=$3 got=
  xdotool mousemove --window "$window" "$x" "$y"
  for _ in $(seq 1 30); do
    sleep 0.1
    got=$(tail -n 1 out.txt)
    [ "$got" = "$want" ] && return 0
  done
  fail "at $x,$y: got '$got', want '$want'"
}

# Red x 20-140, green x 80-200 (behind red), blue x 160-300 (sorted on top,
# though the farthest); all from y 40 to 200 of the window.
expect_at 50 120 red
expect_at 110 120 red
expect_at 150 120 green
expect_at 180 120 blue
expect_at 250 120 blue
expect_at 10 120 -
expect_at 150 20 -
expect_at 150 220 -
expect_at 60 100 red

xdotool keydown Escape; sleep 0.1; xdotool keyup Escape
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Escape did not end cftool show"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "cftool show ended with $code"
head -n 1 out.txt | grep -qx ready || fail "no ready line"
echo "ok"
