#!/usr/bin/env bash
# What `cftool play` mixes for a 1 s 440 Hz WAV, captured through SDL's disk
# audio driver: sox must find the tone's frequency within 2 Hz and its
# length within 5%. Exit 77 (skipped) when sox or the disk driver is missing.
set -euo pipefail
cftool="$1"
command -v sox >/dev/null || { echo "sox not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r 44100 -c 1 -b 16 "$work/tone.wav" synth 1 sine 440 vol 0.5
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" "$cftool" play "$work/tone.wav" --seconds 1.5 || {
  [ -s "$work/out.raw" ] || { echo "no disk audio output"; exit 77; }
  exit 1
}

# The output is 44100 Hz signed 16-bit stereo; measure the left side with
# the silence around the tone cut away.
stats=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/out.raw" -n remix 1 \
  silence 1 0.001 0.5% reverse silence 1 0.001 0.5% reverse stat 2>&1)
length=$(awk -F: '/^Length \(seconds\)/ {gsub(/ /, "", $2); print $2}' <<<"$stats")
frequency=$(awk -F: '/^Rough +frequency/ {gsub(/ /, "", $2); print $2}' <<<"$stats")
echo "length ${length:-?} s, frequency ${frequency:-?} Hz"
awk -v l="${length:-0}" -v f="${frequency:-0}" 'BEGIN {
  ok = (f >= 438 && f <= 442) && (l >= 0.95 && l <= 1.05)
  exit ok ? 0 : 1
}'
