#!/usr/bin/env bash
# Usage: game_real_window_test.sh PROGRAM WINDOW_GRAB CONTENT_DIR MODE
# Starts the game on a copy of the sample content in a real window and
# reads the window back while it runs.
#   intro  no option: the three intro windows show in order, then the main
#          menu, without any input
#   hall   -location hall: the hall is drawn, its dialogue is clicked
#          through, a click on its door reaches its script, the search
#          ends, and Alt+F4 stops it, records it and saves
# Needs Xvfb (or a display) and xdotool; skipped (77) without them.
set -uo pipefail
program=$(realpath "$1")
grab=$(realpath "$2")
content=$(realpath "$3")
mode=$4

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "" "$@"
rw_need xdotool
rw_game_folder
rw_copy_lists "$content" "$work/run"
cd "$work/run"

case $mode in
  intro) "$program" & ;;
  hall) "$program" -location hall & ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
pid=$!

rw_find_window
step "window $window"

# Brightness (the largest channel) of one read-back colour "#rrggbb".
channel() { echo $((16#${1:$2:2})); }
bright() {
  local c=$1 r g b
  r=$(channel "$c" 1); g=$(channel "$c" 3); b=$(channel "$c" 5)
  local m=$r; [ "$g" -gt "$m" ] && m=$g; [ "$b" -gt "$m" ] && m=$b
  echo "$m"
}

if [ "$mode" = intro ]; then
  # Points in scene units (y up): the moon of the main menu; the corner of
  # the third intro picture; the line "presents" of the first; the start of
  # the second's line, left of where the first's title is drawn.
  points=(905,683 10,757)
  for x in $(seq 470 6 554); do points+=("$x,344"); done
  for x in $(seq 250 6 370); do points+=("$x,413"); done
  seen=
  for _ in $(seq 1 150); do
    out=$("$grab" "$window" "$work/frame.png" "${points[@]}") || fail "the window cannot be read back"
    moon=$(grep '^905,683 ' <<<"$out" | cut -d' ' -f2)
    corner=$(grep '^10,757 ' <<<"$out" | cut -d' ' -f2)
    first=0; second=0
    while read -r point colour; do
      [ "$(bright "$colour")" -gt 64 ] || continue
      case $point in *,344) first=1 ;; *,413) second=1 ;; esac
    done <<<"$out"
    if [ "$(channel "$moon" 1)" -gt 200 ]; then
      class=M
    elif [ "$(channel "$corner" 5)" -gt 32 ]; then
      class=3
    elif [ $second = 1 ]; then
      class=2
    elif [ $first = 1 ]; then
      class=1
    else
      class=
    fi
    [ -n "$class" ] && [ "${seen: -1}" != "$class" ] && seen=$seen$class && step "showing ${class/M/the main menu}"
    [ "$class" = M ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended during the intro"
    sleep 0.15
  done
  [ "$seen" = 123M ] || fail "the screens showed in the order '$seen', not the intro windows 1, 2, 3 and then the main menu"
  # The menu stays.
  sleep 1
  out=$("$grab" "$window" "$work/frame.png" 905,683 10,10)
  grep -q -x '905,683 #f6efd0' <<<"$out" || fail "the main menu did not stay: $out"
  grep -q -x '10,10 #251a10' <<<"$out" || fail "the main menu's ground is not drawn: $out"
  [ -n "${CF_GAME_TEST_SHOT:-}" ] && cp "$work/frame.png" "$CF_GAME_TEST_SHOT"
fi

if [ "$mode" = hall ]; then
  # The apple's red, where the hall places it.
  drawn=
  for _ in $(seq 1 100); do
    out=$("$grab" "$window" "$work/frame.png" 900,130 512,384) || fail "the window cannot be read back"
    grep -q -x '900,130 #b3261e' <<<"$out" && { drawn=1; break; }
    sleep 0.1
  done
  [ -n "$drawn" ] || fail "the hall was not drawn: $out"
  step "the hall is drawn"
  grep -q "hall: running" log.txt || fail "the hall's script did not run"
  [ -n "${CF_GAME_TEST_SHOT:-}" ] && cp "$work/frame.png" "$CF_GAME_TEST_SHOT"

  # The butler and the maid greet the player first: a click per line, and
  # the dialogue holds every click until its windows have left.
  timeout 10 xdotool windowfocus --sync "$window" >/dev/null 2>&1
  sleep 1
  press() {
    timeout 10 xdotool mousedown 1 >/dev/null 2>&1
    sleep 0.15
    timeout 10 xdotool mouseup 1 >/dev/null 2>&1
    sleep 0.2
  }
  # (--sync waits for a move, so never to the point the pointer is at.)
  click() {
    timeout 10 xdotool mousemove --window "$window" --sync "$1" "$2" >/dev/null 2>&1
    sleep 0.2
    press
  }
  click 500 300
  for _ in 1 2 3; do press; done
  sleep 1.5
  # Clicks (window pixels, y down) on the eight things the search asks
  # for: it runs the script's onSearchDone when the last is found, and the
  # found-items window that follows closes on a click. Then the key shows;
  # its click reaches the script's onClick.
  for at in "560 380" "160 568" "960 128" "900 638" "230 248" "600 598" "440 408" "60 348"; do
    read -r x y <<<"$at"
    click "$x" "$y"
  done
  sleep 0.5
  grep -q "hall: everything found" log.txt || fail "the search did not end"
  sleep 1
  click 512 200
  sleep 1.5
  click 470 628
  sleep 0.3
  grep -q "hall: clicked key" log.txt || fail "the key's click did not reach the hall's script"
  step "the search's end and the key's click reached the script"

  rw_close_window
  [ "$code" -eq 0 ] || fail "the program ended with $code"
  grep -q "hall: stopped" log.txt || fail "closing did not stop the hall"
  save=$(find "$work/data" -name 'slot*.slot' | head -n 1)
  [ -n "$save" ] || fail "closing saved no progress"
  grep -q -a "hall" "$save" || fail "the save does not hold the hall"
fi
grep -q "unrecognized resource type" log.txt && fail "a resource was not recognised"
step "ok"
