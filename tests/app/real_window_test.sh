#!/usr/bin/env bash
# Usage: real_window_test.sh PROGRAM CONTENT
# Starts PROGRAM in a fresh folder holding CONTENT's lists, waits for its window, types a
# German player's name into the first start's name window on a German
# keyboard layout (its umlauts and ß, AltGr's euro and at sign, a dead
# key's é), checks that a second copy ends at once with 0, closes the
# window with Alt+F4 sent from outside and expects exit code 0, a log.txt
# in the folder and the name in the list of players; started again, the
# game knows the player (no name window) and keeps the name as it was.
set -uo pipefail
program=$1
content=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "" "$@"
rw_need xdotool xwd
rw_game_folder
rw_copy_lists "$content" "$work/run"
cd "$work/run"

# The German layout, on the test's own display only (a display shared
# with others keeps its own); without either, a plain name.
name=Anna
if [ -n "${CF_OWN_DISPLAY:-}" ] && command -v setxkbmap >/dev/null 2>&1 && setxkbmap de >/dev/null 2>&1; then
  name='Jürgen Weiß€@é'
  step "German keyboard layout"
fi

# The pixel X Y of the window as "r g b".
word() { od -An -tu1 -j "$1" -N4 shot.xwd | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
pixel() {
  xwd -silent -id "$window" -out shot.xwd || fail "xwd"
  local header byte_order line colours b0 b1 b2 b3
  header=$(word 0) byte_order=$(word 28) line=$(word 48) colours=$(word 76)
  read -r b0 b1 b2 b3 < <(od -An -tu1 -j $((header + colours * 12 + $2 * line + $1 * 4)) -N4 shot.xwd)
  if [ "$byte_order" -eq 0 ]; then echo "$b2 $b1 $b0"; else echo "$b1 $b2 $b3"; fi
}
# The main menu's moon at the top right; the name window's brown fill at
# its left, where the menu shows the greyer sky.
menu_shown() { local r g b; read -r r g b < <(pixel 904 85); [ "$r" -ge 200 ] && [ "$g" -ge 200 ]; }
name_window_shown() { local r g b; read -r r g b < <(pixel 300 300); [ "$r" -gt "$g" ]; }
wait_until() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq 1 $((seconds * 2))); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended waiting for $what"
    "$@" && return 0
    sleep 0.5
  done
  fail "no $what after $seconds s"
}
# The list of players holds the name in UTF-16, as the game writes it.
name_in_list() {
  rw_python - "$work/data/quillbox/Copperfen_Manor/profile_desc.info" "$name" <<'PY'
import os, sys
data = open(sys.argv[1], "rb").read()
name = os.fsencode(sys.argv[2]).decode("utf-8")  # this file's UTF-8, whatever the locale
sys.exit(0 if name.encode("utf-16-le") in data else 1)
PY
}

step "starting $program"
"$program" &
pid=$!

rw_find_window
step "window $window appeared"
geometry=$(timeout 10 xdotool getwindowgeometry "$window")
echo "$geometry"
echo "$geometry" | grep -q "Geometry: 1024x768" || fail "the window is not 1024x768"

wait_until 120 "name window over the main menu" eval 'menu_shown && name_window_shown'
step "the name window is open"
timeout 10 xdotool mousemove --window "$window" 100 700
timeout 10 xdotool windowfocus "$window"
sleep 0.5
if [ "$name" = Anna ]; then
  timeout 10 xdotool type --delay 80 Anna
else
  # Every key on the German layout: none is remapped for a character.
  # xdotool reads its text in the locale's encoding: UTF-8, as this file.
  LC_ALL=C.UTF-8 timeout 10 xdotool type --delay 80 'Jürgen Weiß'
  timeout 10 xdotool key --delay 80 ISO_Level3_Shift+e ISO_Level3_Shift+q dead_acute e
fi
sleep 0.5
timeout 10 xdotool key Return
wait_until 10 "name window closing after Enter" eval '! name_window_shown'
step "the name window took the name"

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
name_in_list || fail "the list of players lacks the name typed: $(od -c "$work/data/quillbox/Copperfen_Manor/profile_desc.info" | head -n 8)"
step "the list of players holds $name"

step "starting $program again"
"$program" &
pid=$!
rw_find_window
wait_until 120 "main menu" menu_shown
sleep 2
name_window_shown && fail "the name window opened again: the player was not found"
rw_close_window
[ "$code" -eq 0 ] || fail "the program ended with $code the second time"
name_in_list || fail "the list of players lost the name after a second start"
step "ok"
