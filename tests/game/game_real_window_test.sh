#!/usr/bin/env bash
# Usage: game_real_window_test.sh PROGRAM WINDOW_GRAB CONTENT_DIR MODE
# Starts the game on a copy of the sample content in a real window and
# reads the window back while it runs.
#   intro  no option: the three intro windows show in order, then the main
#          menu, without any input
#   hall   -location hall: the hall is drawn, its dialogue is clicked
#          through, the things its search asks for are clicked where the
#          game places them, the key's click reaches its script, and Alt+F4
#          stops it, records it and saves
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

if [ "$mode" = hall ]; then
  # Where the game places what the test clicks, in the 1024 x 768 game
  # space: a run of its own from a replay, whose click-object steps name
  # the position of each object they find.
  targets=(candle book clock apple vase hat teacup umbrella)
  {
    printf '60 click 500 300\n+20 click 500 300\n+20 click 500 300\n+20 click 500 300\n+60 move 512 384\n'
    for target in "${targets[@]}"; do printf '+40 click-object %s\n' "$target"; done
    printf '+60 click 512 200\n+60 click-object key\n+10 quit\n'
  } >"$work/where.replay"
  mkdir -p -m 700 "$work/where/data"
  rw_copy_lists "$content" "$work/where"
  (cd "$work/where" && XDG_DATA_HOME=$work/where/data XDG_RUNTIME_DIR=$work/where/data timeout 60 "$program" -location hall \
    -replay "$work/where.replay" -headless >"$work/where.txt" 2>&1) ||
    { cat "$work/where.txt"; fail "the headless run that finds the objects failed"; }
  declare -A at
  while read -r name x y; do at[$name]="$x $y"; done < <(
    sed -n 's/^replay [0-9]* step click-object \([a-z_0-9]*\) at \([0-9-]*\) \([0-9-]*\)$/\1 \2 \3/p' "$work/where.txt")
  for target in "${targets[@]}" key; do
    [ -n "${at[$target]:-}" ] || { cat "$work/where.txt"; fail "the game did not place '$target'"; }
  done
fi

case $mode in
  intro) "$program" & ;;
  hall) "$program" -location hall & ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
pid=$!

rw_find_window
step "window $window"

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
    # One pass over the colours, so that a sample takes one process: under
    # load a sample of many takes longer than the first window shows.
    class=$(awk '
      function channel(c, i) { return index("0123456789abcdef", substr(c, i, 1)) * 16 + index("0123456789abcdef", substr(c, i + 1, 1)) - 17 }
      function bright(c,   m) { m = channel(c, 2); if (channel(c, 4) > m) m = channel(c, 4); if (channel(c, 6) > m) m = channel(c, 6); return m }
      { c = tolower($2) }
      $1 == "905,683" { moon = channel(c, 2) }
      $1 == "10,757" { corner = channel(c, 6) }
      $1 ~ /,344$/ && bright(c) > 64 { first = 1 }
      $1 ~ /,413$/ && bright(c) > 64 { second = 1 }
      END { print (moon > 200 ? "M" : corner > 32 ? "3" : second ? "2" : first ? "1" : "") }' <<<"$out")
    # A frame of a cross-fade can read as an earlier screen: only a later
    # one counts, so a screen that is missing or out of order still shows.
    [ -n "$class" ] && [[ "$class" > "${seen: -1}" ]] && seen=$seen$class && step "showing ${class/M/the main menu}"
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

  # Game space to window pixels, whatever size the window has.
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
  step "window ${WIDTH}x${HEIGHT}"

  # The butler and the maid greet the player first: a click per line, and
  # the dialogue holds every click until its windows have left.
  timeout 10 xdotool windowfocus --sync "$window" >/dev/null 2>&1
  # A press held over several frames, so that no frame misses it.
  press() {
    timeout 10 xdotool mousedown 1 >/dev/null 2>&1
    sleep 0.2
    timeout 10 xdotool mouseup 1 >/dev/null 2>&1
    sleep 0.2
  }
  # (--sync waits for a move, so never to the point the pointer is at.)
  moved=
  click() {
    local x=$(($1 * WIDTH / 1024)) y=$(($2 * HEIGHT / 768))
    if [ "$moved" != "$x $y" ]; then
      timeout 10 xdotool mousemove --window "$window" --sync "$x" "$y" >/dev/null 2>&1
      moved="$x $y"
      sleep 0.2
    fi
    press
  }
  click_at() { read -r x y <<<"${at[$1]}"; click "$x" "$y"; }
  spoken=
  for _ in $(seq 1 30); do
    click 500 300
    grep -q "hall: the butler and the maid have spoken" log.txt && { spoken=1; break; }
    kill -0 "$pid" 2>/dev/null || fail "the program ended during the dialogue"
  done
  [ -n "$spoken" ] || { rw_no_other_window; fail "the dialogue did not end"; }
  step "the dialogue ended"
  # The eight things the search asks for, where the game put them: the
  # script's onSearchDone runs when the last is found, and the found-items
  # window that follows closes on a click. Then the key shows; its click
  # reaches the script's onClick.
  for target in "${targets[@]}"; do click_at "$target"; done
  rw_wait_log "hall: everything found" 10 "the search did not end"
  step "everything found"
  # The found-items window takes its click once it has come in; the key
  # takes one once the window has gone.
  for _ in 1 2 3 4 5; do
    click 512 200
    sleep 0.5
    click_at key
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      grep -q "hall: clicked key" log.txt && break 2
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null || fail "the program ended after the search"
  done
  grep -q "hall: clicked key" log.txt || { rw_no_other_window; fail "the key's click did not reach the hall's script"; }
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
