#!/usr/bin/env bash
# Usage: message_box_signal_test.sh PROGRAM CONTENT_DIR
# A message box open in a real window does not hold the program up:
# SIGTERM while it waits for an answer ends the program with 0, saved as
# a close request saves. Under -replay the same box is only logged and the
# run goes on to its end. Needs a display (it starts Xvfb itself when there
# is none); skipped (77) without one.
set -uo pipefail
# SDL's box, closed unanswered, keeps what it allocated when the program
# ends: that is SDL's, not a leak of the program.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
program=$(realpath "$1")
content=$(realpath "$2")

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "" "$program" "$content"
rw_need xdotool pgrep
rw_game_folder
export SDL_AUDIODRIVER=dummy
rw_copy_lists "$content" "$work/run"
cd "$work/run"
# The hall's script opens a box as the hall starts to run.
sed -i 's/^\tlog("hall: running\\n")$/&\n\twinmsg("a box nobody answers")/' game_pack/scripts/hall.lua
grep -q 'winmsg("a box nobody answers")' game_pack/scripts/hall.lua || fail "the hall's script was not changed"
user=$work/data/quillbox/Copperfen_Manor

step "a box in a real window, then SIGTERM"
"$program" -location hall &
pid=$!
rw_find_window
# SDL shows the box from a child process of the program.
for _ in $(seq 1 200); do
  pgrep -P "$pid" >/dev/null && grep -q "hall: running" log.txt 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its box showed"
  sleep 0.1
done
pgrep -P "$pid" >/dev/null || fail "no box appeared"
sleep 1
kill -TERM "$pid"
rw_wait_end 15 "SIGTERM did not end the program while its box was open"
[ "$code" -eq 0 ] || fail "the program ended with $code after SIGTERM"
grep -q "a box nobody answers (closed unanswered" log.txt || fail "the box is not logged as closed unanswered"
[ -f "$user/config.xml" ] || fail "no settings written at the end"
ls "$user"/*.slot >/dev/null 2>&1 || fail "no saved game written at the end"

step "the same box under -replay in a real window"
rm -f log.txt
printf '0 move 512 384\n+300 quit\n' >"$work/box.replay"
"$program" -location hall -replay "$work/box.replay" >"$work/replay_out.txt" 2>&1 &
pid=$!
rw_wait_end 60 "the replay did not end: its box waited for an answer"
[ "$code" -eq 0 ] || { cat "$work/replay_out.txt"; fail "the replay ended with $code"; }
grep -q "a box nobody answers" log.txt || fail "the box is not in the log"
grep -q "replay 300 step quit" log.txt || fail "the replay did not reach its end"
step "ok"
