#!/usr/bin/env bash
# Usage: signal_loop_test.sh PROGRAM CONTENT_DIR RUNS
# SIGTERM, SIGINT or SIGHUP at a random moment of a windowed start and its
# play (the intro, a location loading and running, a minigame, the main
# menu): every run ends with 0 within 5 s of the signal, and the next start
# reads its settings and saves without a damage message. Needs a display
# (it starts Xvfb itself when there is none); skipped (77) without one.
set -uo pipefail
program=$(realpath "$1")
content=$(realpath "$2")
runs=$3

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "" "$program" "$content" "$runs"
rw_game_folder
export SDL_AUDIODRIVER=dummy
rw_copy_lists "$content" "$work/run"
cd "$work/run"
user=$work/data/quillbox/Copperfen_Manor

# A player with a saved game first, so that every later start has
# something to read back.
printf '0 move 512 384\n+2 click 500 300\n+60 quit\n' >"$work/first.replay"
"$program" -location hall -replay "$work/first.replay" >"$work/first.txt" 2>&1 || fail "the first run failed"
ls "$user"/*.slot >/dev/null 2>&1 || fail "the first run saved no game"

starts=("" "-location hall" "-location library" "-minigame mg_alchemy" "-load")
signals=(TERM INT HUP)
late=0
for run in $(seq 1 "$runs"); do
  start=${starts[$((RANDOM % ${#starts[@]}))]}
  signal=${signals[$((RANDOM % ${#signals[@]}))]}
  # Most signals fall in the first second and a half, where the start is.
  if [ $((run % 3)) -eq 0 ]; then delay_ms=$((RANDOM % 6000)); else delay_ms=$((RANDOM % 1500)); fi
  rm -f log.txt
  # shellcheck disable=SC2086
  "$program" $start >"$work/run.txt" 2>&1 &
  pid=$!
  sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
  # Until its handlers are in (the first thing main does) the program is
  # still being loaded, and a signal kills it by the system's default.
  for _ in $(seq 1 500); do
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ -n "$caught" ] && [ $((0x$caught & 0x4003)) -eq $((0x4003)) ] && break
    sleep 0.01
  done
  kill -"$signal" "$pid" 2>/dev/null
  rw_wait_end 5 "run $run ($start, SIG$signal after $delay_ms ms) did not end within 5 s"
  [ "$code" -eq 0 ] || { tail -n 20 log.txt; fail "run $run ($start, SIG$signal after $delay_ms ms) ended with $code"; }
  [ "$delay_ms" -ge 1500 ] && late=$((late + 1))
  # The files it left read back whole: no damaged list, no reset save.
  grep -q "profile list .*\(fails\|cut short\|shorter\|cannot be read\)" log.txt && fail "run $run: a damaged profile list"
  grep -qi "settings .*damaged\|cannot read the settings" log.txt && fail "run $run: damaged settings"
done
step "$runs runs ended with 0 ($late signals after the start's first 1.5 s)"

# The next start reads what the last run wrote: the profile list, its save.
rm -f log.txt
printf '0 move 512 384\n+30 quit\n' >"$work/last.replay"
"$program" -load -replay "$work/last.replay" >"$work/last.txt" 2>&1 || fail "the start after the signals failed"
grep -q "profile list \|Damaged save\|cannot write" log.txt && { grep "profile list \|Damaged\|cannot write" log.txt; fail "the start after the signals found damage"; }
step "ok"
