#!/usr/bin/env bash
# The demo's start played twice in a real window, on the loose sample
# content and on what "-pack" made of it: every shot must be the same
# picture, texts (the search panel's names, the tooltips, the dialogue)
# included.
#
# usage: packed_shots_test.sh PROGRAM CONTENT REPLAY_DATA
set -uo pipefail
program=$(realpath "$1")
content=$(realpath "$2")
data=$(realpath "$3")

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "" "$@"
rw_start_work
mkdir -p "$work/loose" "$work/shots_loose" "$work/shots_packed"
for list in game_pack lang_pack lang_pack.de audio_pack splash add_textures particles; do
  cp -r "$content/$list" "$work/loose/"
done

# The menus, the hall with the dialogue, the hall's search panel and the
# panel once most things are found. (The glow of the "You found" window is
# drawn differently from run to run, packed or not: it is left out.)
replay() {
  awk -v shots="$1" '
    /click-object start/    { print "+20 shot " shots "/1_menu.png" }
    { print }
    /^\+120 click 512 384/  { print "+40 shot " shots "/2_dialogue.png" }
    /click-object candle/   { print "+20 shot " shots "/3_search.png" }
    /click-object teacup/   { print "+40 shot " shots "/4_found.png"; print "+5 quit"; exit }
  ' "$data/demo_start.replay"
}

run() { # folder, shots folder
  rw_user_folder window
  replay "$2" >"$work/demo.replay"
  (cd "$1" && SDL_AUDIODRIVER=dummy timeout 300 "$program" -replay "$work/demo.replay" >"$work/out.txt" 2>&1)
  local code=$?
  [ "$code" -eq 0 ] || { echo "exit code $code in $1"; tail -n 30 "$work/out.txt"; exit 1; }
}

run "$work/loose" "$work/shots_loose"
(cd "$work/loose" && "$program" -pack -headless >/dev/null 2>"$work/pack.txt") ||
  { echo "-pack failed"; cat "$work/pack.txt"; exit 1; }
grep -q "wrote packed/lang_pack:" "$work/pack.txt" || { echo "-pack did not say what it wrote"; cat "$work/pack.txt"; exit 1; }
run "$work/loose/packed" "$work/shots_packed"

fail=0
for shot in 1_menu 2_dialogue 3_search 4_found; do
  a=$work/shots_loose/$shot.png
  b=$work/shots_packed/$shot.png
  [ -s "$a" ] && [ -s "$b" ] || { echo "$shot: no shot"; fail=1; continue; }
  rw_python - "$a" "$b" <<'PY' || { echo "$shot: the packed game's picture differs"; fail=1; }
import sys
from png_rows import decompressed as pixels
a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
sys.exit(0 if a == b else 1)
PY
done
[ -n "${CF_SHOTS_TO:-}" ] && cp -r "$work"/shots_* "$CF_SHOTS_TO"/
[ "$fail" -eq 0 ] && echo "ok: four shots of the packed game equal the loose game's"
exit "$fail"
