#!/usr/bin/env bash
# Usage: language_real_test.sh PROGRAM CONTENT REPLAY_DATA
# The language setting in a real window (under Xvfb when there is no
# display): with "lang" de the second language pack's texts show in the
# options window.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"
rw_replay_start "$@"

fail=0
# The options window's title rows differ from the English shot's, and so
# do the check boxes' (the second pack has pictures of its own for them);
# the logo above the window, in neither pack's words, does not.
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
if ! rw_python - "$work/shots/options_en.png" "$work/shots/options_de.png" <<'PY'
import sys
from png_rows import filtered_rows as rows
en, de = rows(sys.argv[1]), rows(sys.argv[2])
title = any(en[r] != de[r] for r in range(172, 204))
boxes = any(en[r] != de[r] for r in range(335, 360))
logo = all(en[r] == de[r] for r in range(60, 150))
print("title differs:", title, "check boxes differ:", boxes, "logo equal:", logo)
sys.exit(0 if title and boxes and logo else 1)
PY
then echo "the language setting did not change the options window's texts"; fail=1; fi
[ "$fail" -eq 0 ] && echo "ok: the second language shown"
exit "$fail"
