#!/usr/bin/env bash
# Usage: minigame_start_test.sh PROGRAM CONTENT_DIR MINIGAME X,Y=#rrggbb...
# Starts PROGRAM -minigame MINIGAME on a copy of the sample content, grabs
# its window (xwd) until the colours at the given window pixels (x right,
# y down) match within a few steps per channel, or a deadline passes: the
# minigame's pictures are drawn where its description puts them. Needs a
# display (it starts Xvfb itself when there is none), xdotool and xwd;
# skipped (77) when they cannot be had.
set -uo pipefail
program=$(realpath "$1")
content=$(realpath "$2")
minigame=$3
shift 3

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "" "$program" "$content" "$minigame" "$@"
rw_need xdotool xwd
rw_game_folder
export SDL_AUDIODRIVER=dummy
rw_copy_lists "$content" "$work/run"
cd "$work/run"

"$program" -minigame "$minigame" &
pid=$!
rw_find_window

# XWD: big-endian header words; the pixels follow the header and colour map.
word() { od -An -tu1 -j "$1" -N4 shot.xwd | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
grab() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  xwd -silent -id "$window" -out shot.xwd || fail "xwd"
  header=$(word 0)
  width=$(word 16)
  height=$(word 20)
  byte_order=$(word 28)
  bits=$(word 44)
  line=$(word 48)
  colours=$(word 76)
  [ "$width" -eq 1024 ] && [ "$height" -eq 768 ] || fail "the window is ${width}x${height}"
  [ "$bits" -eq 32 ] || { echo "a ${bits}-bit display"; exit 77; }
}

# Whether the window pixel of "X,Y=#rrggbb" has that colour, within a few
# steps per channel; `got` holds what it drew.
matches() {
  local point=${1%%=*} want=${1##*=}
  local x=${point%%,*} y=${point##*,}
  read -r b0 b1 b2 b3 < <(od -An -tu1 -j $((header + colours * 12 + y * line + x * 4)) -N4 shot.xwd)
  if [ "$byte_order" -eq 0 ]; then r=$b2 g=$b1 b=$b0; else r=$b1 g=$b2 b=$b3; fi
  local wr=$((16#${want:1:2})) wg=$((16#${want:3:2})) wb=$((16#${want:5:2}))
  got=$(printf '#%02x%02x%02x' "$r" "$g" "$b")
  [ $((r > wr ? r - wr : wr - r)) -le 6 ] && [ $((g > wg ? g - wg : wg - g)) -le 6 ] &&
    [ $((b > wb ? b - wb : wb - b)) -le 6 ]
}

# The loading and the half-second fade in take their time on a busy
# machine: the picture counts once every point matches.
report=()
deadline=$((SECONDS + 90))
while :; do
  grab
  status=0
  report=()
  for check in "$@"; do
    if matches "$check"; then
      report+=("at ${check%%=*}: $got")
    else
      report+=("at ${check%%=*}: want ${check##*=}, drew $got")
      status=1
    fi
  done
  [ $status -eq 0 ] || [ "$SECONDS" -ge "$deadline" ] || { sleep 0.5; continue; }
  break
done
printf '%s\n' "${report[@]}"
[ $status -eq 0 ] || fail "$minigame does not show as its description places it"
echo "ok"
