#!/usr/bin/env bash
# Draws screens of the sample content through a real graphics device, with
# the configuration's fonts and texts, and checks colours where each screen
# shows a fixed part of its art: the textures decode, the models place
# them, and nothing the drawing needs is missing from the log. Runs on a
# display of its own; skipped (77) without Xvfb or a usable GL context.
#
# usage: content_snap_test.sh CFTOOL CONTENT_DIR
# No sound card on test machines: the sound service opens a silent output.
export SDL_AUDIODRIVER=dummy
set -uo pipefail
cftool=$(realpath "$1")
content=$(realpath "$2")

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display 1280x1024 "$@"
rw_start_work
rw_user_folder
cd "$work"
rw_copy_lists "$content" lists
# snap opens the folder as one resource list; the particle templates are
# Flume's files, not resources.
rm -rf lists/particles

# screen, then point=colour pairs in scene units (y up).
checks=(
  "mainmenu 905,683=#f6efd0 10,10=#251a10"
  "window_options 234,384=#e8c47c"
  "window_ok 274,384=#e8c47c"
  "hall 900,130=#b3261e"
  "gui 512,94=#e8c47c"
  "intro_3 10,757=#1d2b2a"
)
for check in "${checks[@]}"; do
  read -r screen pairs <<<"$check"
  points=()
  for pair in $pairs; do points+=("${pair%%=*}"); done
  rm -f log.txt
  out=$("$cftool" snap lists "$screen" "$screen.png" 0.2 "${points[@]}" 2>&1)
  status=$?
  if [ $status -ne 0 ]; then
    grep -q -E 'no window|no graphics device' <<<"$out" && { echo "no graphics: $out"; exit 77; }
    fail "snap $screen: $out"
  fi
  [ "$(head -c 24 "$screen.png" | tail -c 8 | od -An -tx1 | tr -d ' ')" = "0000040000000300" ] ||
    fail "$screen.png is not 1024 x 768"
  for pair in $pairs; do
    grep -q -x -F "${pair%%=*} ${pair##*=}" <<<"$out" || fail "$screen at ${pair%%=*}: want ${pair##*=}, drew:"$'\n'"$out"
  done
  # The cursor files' kind belongs to the game's cursor service.
  errors=$(grep -v -E '^Error: *$|File [a-z_0-9]+\.cur have unrecognized resource type' log.txt 2>/dev/null |
    grep -i -E 'error|not found|missing|cannot|failed' || true)
  [ -z "$errors" ] || fail "drawing $screen logged: $errors"
done
echo "ok: snap"
