#!/usr/bin/env bash
# Usage: demo_real_window_test.sh PROGRAM CONTENT REPLAY_DATA
# The demo replay once in a real window (under Xvfb when there is no
# display) with SDL's disk audio driver: five shots along the way, each
# not blank, and a sound file that is not silent.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"
rw_replay_start "$@"

# The first day with a shot after the search, in the library, in the
# alchemy game, during the movie and in the basket game, then the cellar.
# The second day's games in a window are the story's own real-window
# test's. The movie's shot lies halfway through it.
(cat "$data/demo_start.replay" "$data/demo_end.replay"; printf '+120 click-object map_icon\n+60 click-object map5\n+200 quit\n') |
  awk -v shots="$work/shots" '
  /^\+800 click 512 384/ { print "+400 shot " shots "/4_movie.png"; print "+400 click 512 384"; next }
  /^\+2000 click-object skip/ { print "+1980 shot " shots "/5_basket.png"; print "+20 click-object skip"; next }
  { print }
  /click-object umbrella/ { print "+20 shot " shots "/1_hall.png" }
  /click-object frog3/    { print "+20 shot " shots "/2_library.png" }
  /click-object item3/    { print "+20 shot " shots "/3_alchemy.png" }
  /click-object map5/     { print "+150 shot " shots "/6_cellar.png" }' > "$work/demo.replay"

rw_play out 900 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" -replay "$work/demo.replay"
grep -q " minigame-skipped mg_basket" "$work/out.txt" || { echo "the demo did not reach the basket"; exit 1; }
grep -q " location-shown cellar" "$work/out.txt" || { echo "the story did not reach the cellar"; exit 1; }

fail=0
for shot in 1_hall 2_library 3_alchemy 4_movie 5_basket 6_cellar; do
  png=$work/shots/$shot.png
  [ -s "$png" ] || { echo "$shot: no shot"; fail=1; continue; }
  # Not blank: the picture holds many colours, not one.
  colours=$(rw_png_colours "$png")
  if [ "$colours" -lt 8 ]; then echo "$shot: blank ($colours values)"; fail=1; fi
done

# Not silent: the sound file holds bytes other than the silent ones.
[ -s "$work/sound.raw" ] || { echo "no sound file"; exit 1; }
loud=$(od -An -v -tu1 -w1 "$work/sound.raw" | awk '$1 != 0 && $1 != 128 && $1 != 255 { n++ } END { print n + 0 }')
if [ "$loud" -lt 1000 ]; then echo "the sound is silent ($loud bytes)"; fail=1; fi
# The language setting: with "lang" de the second language pack's texts
# show in the options window. Its title rows differ from the English
# shot's; the rows of the check boxes (pictures, not texts) do not.
lang_replay='0 move 512 384
+60 click 512 384
+60 click 512 384
+60 click 512 384
+60 text Jo
+30 click-object ok
+90 click-object options
+60 shot SHOT
+1 quit'
for lang in en de; do
  rm -rf "$work/data/quillbox/Copperfen_Manor"/*
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<config>\n\t<video.window value="true"/>\n\t<lang value="%s"/>\n</config>\n' \
    "$lang" > "$work/data/quillbox/Copperfen_Manor/config.xml"
  echo "${lang_replay/SHOT/$work/shots/options_$lang.png}" > "$work/lang.replay"
  rw_play "lang_$lang" 120 SDL_AUDIODRIVER=dummy -replay "$work/lang.replay"
done
if ! python3 - "$work/shots/options_en.png" "$work/shots/options_de.png" <<'PY'
import sys, zlib, struct
def rows(path):
    d = open(path, 'rb').read()
    w, h, depth, kind = struct.unpack('>IIBB', d[16:26])
    raw = b''; i = 8
    while i < len(d):
        n, tag = struct.unpack('>I4s', d[i:i+8])
        if tag == b'IDAT': raw += d[i+8:i+8+n]
        i += 12 + n
    raw = zlib.decompress(raw)
    stride = 1 + w * {2: 3, 6: 4}[kind] * depth // 8
    return [raw[r * stride:(r + 1) * stride] for r in range(h)]
en, de = rows(sys.argv[1]), rows(sys.argv[2])
title = any(en[r] != de[r] for r in range(172, 204))
boxes = all(en[r] == de[r] for r in range(335, 360))
print("title differs:", title, "check boxes equal:", boxes)
sys.exit(0 if title and boxes else 1)
PY
then echo "the language setting did not change the options window's texts"; fail=1; fi
[ "$fail" -eq 0 ] && echo "ok: six shots, $loud sound bytes, the second language shown"
exit "$fail"
