#!/usr/bin/env bash
# Usage: pack_mode_test.sh PROGRAM CONTENT RUNS
# Runs "PROGRAM -pack" RUNS times, each in a fresh copy of CONTENT with an
# empty user folder, and expects exit code 0, the three packs and no file
# left out of its list every time.
# The end of pack mode used to crash in some runs only, hence the repeats.
set -uo pipefail
program=$1
content=$2
runs=$3

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "" "$@"
rw_start_work

for run in $(seq 1 "$runs"); do
  rm -rf "$work/run"
  rw_user_folder
  rw_copy_lists "$content" "$work/run"
  step "run $run"
  rw_play "out" 120 -pack
  # Every kind is known before the first list opens, on a first start too.
  if grep -q "unrecognized resource type" "$work/run/log.txt"; then
    echo "run $run: files were dropped from their lists"
    grep "unrecognized resource type" "$work/run/log.txt"
    exit 1
  fi
  for pack in game_pack audio_pack lang_pack; do
    [ -s "$work/run/packed/$pack" ] || { echo "run $run: packed/$pack missing or empty"; exit 1; }
  done
done
echo "ok: $runs runs"
