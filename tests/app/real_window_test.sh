#!/usr/bin/env bash
# Usage: real_window_test.sh PROGRAM
# Starts PROGRAM in a fresh folder, waits for its window, checks that a
# second copy ends at once with 0, closes the window with Alt+F4 sent from
# outside and expects exit code 0 and a log.txt in the folder.
set -uo pipefail
program=$1

# A display of its own, so that windows of tests running beside it never
# take its focus or its keys; the current display only without Xvfb.
if [ -z "${CF_APP_TEST_DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  export CF_APP_TEST_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || { echo "no display and no xvfb-run"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool missing"; exit 77; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
step() { echo "[${SECONDS}s] $*"; }
fail() { echo "[${SECONDS}s] FAIL: $*"; [ -f "$work/run/log.txt" ] && cat "$work/run/log.txt"; exit 1; }

# Own lock and data folders, so a copy of the game running on this machine
# does not count as the first copy.
mkdir -p -m 700 "$work/runtime" "$work/data" "$work/run"
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data
# The game starts in full screen unless its settings ask for a window.
mkdir -p "$work/data/quillbox/Copperfen_Manor"
cat >"$work/data/quillbox/Copperfen_Manor/config.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<config>
	<video.window value="true"/>
</config>
XML
cd "$work/run"

step "starting $program"
"$program" &
pid=$!

window=
for _ in $(seq 1 100); do
  window=$(timeout 10 xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
step "window $window appeared"
geometry=$(timeout 10 xdotool getwindowgeometry "$window")
echo "$geometry"
echo "$geometry" | grep -q "Geometry: 1024x768" || fail "the window is not 1024x768"

# A second copy ends at once with 0 and leaves the first one's log alone.
step "starting a second copy"
start=$(date +%s)
timeout 10 "$program"
second=$?
[ "$second" -eq 0 ] || fail "the second copy ended with $second"
[ $(( $(date +%s) - start )) -le 5 ] || fail "the second copy took too long"
grep -q "cApp::initialize success" log.txt || fail "log.txt lacks the start entry"

# The close request: Alt+F4 sent to the window from outside.
step "sending Alt+F4"
timeout 10 xdotool key --window "$window" alt+F4 >/dev/null 2>&1
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "the program did not end after the close request"
fi
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "the program ended with $code"
[ -f log.txt ] || fail "no log.txt in the current folder"
step "ok"
