#!/usr/bin/env bash
# Usage: minigame_skip_test.sh PROGRAM CONTENT_DIR MINIGAME
# Starts PROGRAM -minigame MINIGAME headless on a copy of the sample content
# with a replay that presses the description's skip button twice: a second
# before the meter has counted thirty seconds of play (nothing happens) and
# a second after (the minigame is won, closes two seconds later and raises
# "on_minigame_won"). Reads the course from the replay's lines.
set -uo pipefail
program=$(realpath "$1")
content=$(realpath "$2")
minigame=$3

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_start_work
rw_show_on_fail=("$work/out.txt")
rw_user_folder
export SDL_AUDIODRIVER=dummy
rw_copy_lists "$content" "$work/run"
# Frames of 1/60 s; the fade in takes the first half second (30 frames).
cat >"$work/skip.replay" <<'REPLAY'
0     move 512 384
1770  click-object skip    # 29 s of play
1890  click-object skip    # 31 s
2100  quit
REPLAY
cd "$work/run"
timeout 300 "$program" -minigame "$minigame" -replay "$work/skip.replay" -headless >"$work/out.txt" 2>&1 ||
  fail "the run ended with $?"

line() { grep -m1 "^replay [0-9]* $1\$" "$work/out.txt" | awk '{ print $2 }'; }
skipped=$(line "minigame-skipped $minigame")
[ -n "$(line "window-shown $minigame")" ] || fail "$minigame was not shown"
[ -n "$skipped" ] || fail "skip did not end $minigame"
[ "$skipped" -gt 1890 ] || fail "skip ended $minigame at frame $skipped, before thirty seconds of play"
[ -n "$(line "minigame-won $minigame")" ] || fail "the skip did not win $minigame"
hidden=$(line "window-hidden $minigame")
event=$(line "event on_minigame_won")
[ -n "$hidden" ] && [ -n "$event" ] || fail "$minigame did not close with on_minigame_won"
[ $((hidden - skipped)) -ge 115 ] && [ $((hidden - skipped)) -le 125 ] ||
  fail "$minigame closed $((hidden - skipped)) frames after the win, not two seconds"
echo "ok: skipped at frame $skipped, closed at $hidden"
