#!/usr/bin/env bash
# Usage: story_pixels_real_test.sh PROGRAM CONTENT REPLAY_DATA
# What the sample content draws, read back from shots in a real window
# (under Xvfb when there is no display): the hint's ring around the object
# it names, the dragon game's coloured trails and a constellation's lines,
# each over its background.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"
rw_replay_start "$@"

run() { # NAME REPLAY-FILE [OPTIONS]
  local name=$1 replay=$2
  shift 2
  rw_play "$name" 300 SDL_AUDIODRIVER=dummy -replay "$replay" "$@"
  [ -s "$work/shots/$name.png" ] || { echo "$name: no shot"; exit 1; }
}

# The hall's search as the demo starts it, then Hint before the first
# find: with the replay's
# seed the first target is the vase, centred at (230, 520).
awk -v shot="$work/shots/hint.png" '/click-object candle/ { print "+60 click-object hint"; print "+30 shot " shot; print "+1 quit"; exit }
  { print }' "$data/demo_start.replay" > "$work/hint.replay"
run hint "$work/hint.replay"

printf '0 move 1000 700\n+240 shot %s\n+1 quit\n' "$work/shots/dragon.png" > "$work/dragon.replay"
run dragon "$work/dragon.replay" -minigame mg_dragon
printf '0 move 900 700\n+150 shot %s\n+1 quit\n' "$work/shots/stars.png" > "$work/stars.replay"
run stars "$work/stars.replay" -minigame mg_stars

rw_python - "$work/shots" <<'PY'
import sys
from png_rows import pixels as load
shots = sys.argv[1]
fail = []

# The ring (radius 53 to 63) around the vase: the marker's yellow on its
# four sides; nothing of the kind is painted there.
px = load(shots + '/hint.png')
cx, cy = 230, 768 - 520
ring = [px(cx + dx, cy + dy) for dx, dy in ((58, 0), (-58, 0), (0, 58), (0, -58))]
if not all(r > 200 and g > 160 and b < 170 for r, g, b in ring):
    fail.append('hint: no ring around the vase: %s' % ring)

# The dragon: between the stones and the gems only the trails carry the
# six line colours.
px = load(shots + '/dragon.png')
colours = [(0xFF, 0x10, 0x00), (0xFF, 0xFF, 0x40), (0x10, 0x88, 0xEF), (0x00, 0xBA, 0x36), (0xFF, 0x00, 0x54), (0x10, 0x16, 0xDF)]
seen = set(); count = 0
for y in range(80, 700, 2):
    for x in range(300, 700, 2):
        p = px(x, y)
        for k, c in enumerate(colours):
            if sum(abs(p[i] - c[i]) for i in range(3)) < 60:
                seen.add(k); count += 1
if count < 200 or len(seen) < 6:
    fail.append('dragon: %d trail pixels of %d colours' % (count, len(seen)))

# The bat: the line between its first two stars, at (332, 426) and
# (416, 303) on the screen with the pointer where the replay leaves it.
px = load(shots + '/stars.png')
hits = 0
for t in (0.3, 0.4, 0.5, 0.6, 0.7):
    x = round(332 + (416 - 332) * t); y = round(426 + (303 - 426) * t)
    if any(min(px(x + d, y)) > 150 for d in (-2, -1, 0, 1, 2)):
        hits += 1
if hits < 4:
    fail.append('stars: the line is seen at %d of 5 points' % hits)
print('\n'.join(fail) or 'ok: the hint ring, %d trail pixels, the bat line' % count)
sys.exit(1 if fail else 0)
PY
