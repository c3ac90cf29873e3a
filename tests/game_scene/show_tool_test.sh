#!/usr/bin/env bash
# Usage: show_tool_test.sh CFTOOL DATA [SCREEN]
# Builds the fixture scene (three overlapping textured quads) in a folder of
# its own, starts "cftool show" on it in a real window, moves the mouse over
# it with xdotool and checks that the object named is the topmost one drawn
# there. The window shows the game's 1024 x 768 units, made smaller on a
# screen (SCREEN, default 1280x1024) too small for it. Runs on a display of
# its own; skipped (77) without Xvfb and xdotool.
set -uo pipefail
cftool=$(realpath "$1")
data=$(realpath "$2")
screen=${3:-1280x1024}

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "$screen" "$@"
rw_need xdotool
rw_start_work
rw_show_on_fail=("$work/out.txt" "$work/err.txt")
rw_user_folder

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
rw_find_window "cftool show"
xdotool windowfocus --sync "$window" >/dev/null 2>&1

# The whole game area, in the game's proportions, within the screen.
eval "$(xdotool getwindowgeometry --shell "$window")"
screen_width=${screen%x*}
screen_height=${screen#*x}
[ "$WIDTH" -le "$screen_width" ] && [ "$HEIGHT" -le "$screen_height" ] ||
  fail "the window (${WIDTH}x${HEIGHT}) does not fit the screen ($screen)"
[ $((WIDTH * 3 - HEIGHT * 4)) -ge -4 ] && [ $((WIDTH * 3 - HEIGHT * 4)) -le 4 ] ||
  fail "the window (${WIDTH}x${HEIGHT}) is not 4:3"
if [ "$screen_width" -gt 1024 ] && [ "$screen_height" -gt 768 ]; then
  [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 1024x768"
fi

# The last name printed once the mouse has rested on (x, y) of the scene,
# in game units with y up.
expect_at() {
  local x=$(($1 * WIDTH / 1024)) y=$(((768 - $2) * HEIGHT / 768)) want=$3 got=
  xdotool mousemove --window "$window" "$x" "$y"
  for _ in $(seq 1 30); do
    sleep 0.1
    got=$(tail -n 1 out.txt)
    [ "$got" = "$want" ] && return 0
  done
  fail "at $x,$y: got '$got', want '$want'"
}

# Red x 20-140, green x 80-200 (behind red), blue x 160-300 (sorted on top,
# though the farthest); all from y 40 to 200.
expect_at 50 120 red
expect_at 110 120 red
expect_at 150 120 green
expect_at 180 120 blue
expect_at 250 120 blue
expect_at 10 120 -
expect_at 150 20 -
expect_at 150 220 -
expect_at 60 140 red

xdotool keydown Escape; sleep 0.1; xdotool keyup Escape
rw_wait_end 5 "Escape did not end cftool show"
[ "$code" -eq 0 ] || fail "cftool show ended with $code"
head -n 1 out.txt | grep -qx ready || fail "no ready line"
echo "ok"
