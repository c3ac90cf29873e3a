#!/usr/bin/env bash
# Usage: demo_real_window_test.sh PROGRAM CONTENT REPLAY_DATA
# The demo replay once in a real window (under Xvfb when there is no
# display) with SDL's disk audio driver: five shots along the way, each
# not blank, and a sound file that is not silent.
set -uo pipefail
program=$1
content=$2
data=$3

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "" "$@"
rw_start_work
rw_user_folder window
mkdir -p "$work/shots"
cp -r "$content" "$work/run"

# The first day with a shot after the search, in the library, in the
# alchemy game, during the movie and in the basket game, then the cellar.
# The cellar's games are played headless only: drawing draws random
# numbers too, so their pieces would lie elsewhere here. A window's movie
# keeps the sound's clock, not the frames', so it is skipped just after
# its shot, and the next click closes the first comic page, where the
# headless course's movie has ended by itself.
(cat "$data/demo_start.replay" "$data/demo_end.replay"; printf '+120 click-object map_icon\n+60 click-object map5\n+200 quit\n') |
  awk -v shots="$work/shots" '
  /^\+800 click 512 384/ { print "+400 shot " shots "/4_movie.png"; print "+1 click 512 384"; print "+399 click 512 384"; next }
  /^\+2000 click-object skip/ { print "+1980 shot " shots "/5_basket.png"; print "+20 click-object skip"; next }
  { print }
  /click-object umbrella/ { print "+20 shot " shots "/1_hall.png" }
  /click-object frog3/    { print "+20 shot " shots "/2_library.png" }
  /click-object item3/    { print "+20 shot " shots "/3_alchemy.png" }
  /click-object map5/     { print "+150 shot " shots "/6_cellar.png" }' > "$work/demo.replay"

(cd "$work/run" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/sound.raw \
   timeout 900 "$program" -replay "$work/demo.replay" > "$work/out.txt" 2>&1)
code=$?
if [ "$code" -ne 0 ]; then
  echo "exit code $code"; tail -n 40 "$work/out.txt"; exit 1
fi
grep -q " minigame-skipped mg_basket" "$work/out.txt" || { echo "the demo did not reach the basket"; exit 1; }
grep -q " location-shown cellar" "$work/out.txt" || { echo "the story did not reach the cellar"; exit 1; }

fail=0
for shot in 1_hall 2_library 3_alchemy 4_movie 5_basket 6_cellar; do
  png=$work/shots/$shot.png
  [ -s "$png" ] || { echo "$shot: no shot"; fail=1; continue; }
  # Not blank: the picture holds many colours, not one.
  colours=$(python3 -c "
import sys, zlib, struct
d = open(sys.argv[1], 'rb').read()
w, h = struct.unpack('>II', d[16:24])
raw = b''; i = 8
while i < len(d):
    n, kind = struct.unpack('>I4s', d[i:i+8])
    if kind == b'IDAT': raw += d[i+8:i+8+n]
    i += 12 + n
print(len(set(zlib.decompress(raw)[::97])))" "$png")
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
  (cd "$work/run" && HOME=$work XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy \
     timeout 120 "$program" -replay "$work/lang.replay" > "$work/lang_$lang.txt" 2>&1) ||
    { echo "language $lang: the run failed"; tail -n 20 "$work/lang_$lang.txt"; fail=1; }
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
