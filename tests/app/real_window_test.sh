#!/usr/bin/env bash
# Usage: real_window_test.sh PROGRAM CONTENT
# Starts PROGRAM in a fresh folder holding CONTENT's lists, waits for its window, checks that a
# second copy ends at once with 0, closes the window with Alt+F4 sent from
# outside and expects exit code 0 and a log.txt in the folder.
set -uo pipefail
program=$1
content=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "" "$@"
rw_need xdotool
rw_game_folder
rw_copy_lists "$content" "$work/run"
cd "$work/run"

step "starting $program"
"$program" &
pid=$!

rw_find_window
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
rw_close_window
[ "$code" -eq 0 ] || fail "the program ended with $code"
[ -f log.txt ] || fail "no log.txt in the current folder"
step "ok"
