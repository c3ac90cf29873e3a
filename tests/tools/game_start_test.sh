#!/usr/bin/env bash
# The game program started as a user might start it wrongly: --help, away
# from its content, with no display. Each ends at once with one line that
# says why, never a game running unseen.
#
# usage: game_start_test.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_start_work
rw_user_folder
cd "$work"
failures=0
check() { # name, exit code wanted, stream, regex; runs the rest
  local name=$1 want=$2 stream=$3 regex=$4
  shift 4
  timeout 60 "$@" >out.txt 2>err.txt
  local got=$?
  if [ "$got" -ne "$want" ] || ! grep -q -E -- "$regex" "$stream.txt"; then
    echo "FAIL: $name: exit $got (want $want), no $stream line matching '$regex'"
    echo "-- stdout:"; head -n 20 out.txt; echo "-- stderr:"; head -n 20 err.txt
    failures=$((failures + 1))
  fi
}
check "--help" 0 out "^  -replay FILE " "$program" --help
check "-h" 0 out "^usage: Copperfen_Manor" "$program" -location hall -h
check "no game configuration" 1 err "^Copperfen_Manor: the game configuration \"config\" is missing" \
  "$program" -replay /dev/null -headless
check "no display" 1 err "^Copperfen_Manor: no display" env -u DISPLAY -u WAYLAND_DISPLAY "$program"
[ "$(wc -l <err.txt)" -le 1 ] || { echo "FAIL: no display: more than one line on stderr"; failures=$((failures + 1)); }
# A display named but not there (a server not yet up, a wrong number): SDL
# would fall back to a driver that draws nowhere, and the game would run
# unseen.
rw_copy_lists "$(dirname "${BASH_SOURCE[0]}")/../../content" "$work/run"
cd "$work/run"
check "a display that cannot be opened" 1 err "^Copperfen_Manor: the game window could not be created" \
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9871 "$program" -minigame mg_puzzle
grep -q "the display cannot be opened" log.txt ||
  { echo "FAIL: log.txt does not say the display cannot be opened"; failures=$((failures + 1)); }
# A developer start naming what the content lacks (a typo) ends with the
# name, not with an empty window that stays until it is closed.
for start in "-minigame mg_pazzle|no minigame of the type 'mg_pazzle'" "-form mainmenuu|no scene description 'mainmenuu'" \
  "-location hal|no location 'hal' \(no scene description, no script hal.lua\)"; do
  words=${start%%|*}
  check "$words" 1 err "^Copperfen_Manor ${words%% *}: ${start#*|}$" "$program" $words -replay /dev/null -headless
done
cd "$work"
[ $failures -eq 0 ] || exit 1
echo "ok"
