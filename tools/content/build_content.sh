#!/usr/bin/env bash
# Writes the generated files of the sample content (textures, cursors,
# button sheets, sounds, fonts and models) from the sources beside this
# script. The hand-written files of content/ (configuration, scene
# descriptions, scripts, texts) are not touched.
#
# usage: tools/content/build_content.sh [CFTOOL [OUTDIR]]
#   CFTOOL  defaults to build/bin/cftool, OUTDIR to content/
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cftool=${1:-$root/build/bin/cftool}
out=${2:-$root/content}
fonts=/usr/share/fonts/truetype/dejavu

mkdir -p "$out"/game_pack/textures "$out"/game_pack/cursors "$out"/game_pack/models \
         "$out"/lang_pack/fonts "$out"/audio_pack/sounds "$out"/splash "$out"/add_textures

"$cftool" art "$here/art.xml" "$out"
"$cftool" gscene "$here/models/ui.xml" "$out/game_pack/models/ui.gscene"
"$cftool" gscene "$here/models/hall.xml" "$out/game_pack/models/hall.gscene"
"$cftool" gscene "$here/models/inventory.xml" "$out/game_pack/models/inventory.gscene"
"$cftool" gscene "$here/models/intro.xml" "$out/splash/intro.gscene"
# Each minigame's pictures, sounds and model: minigames/NAME.art.xml and
# minigames/NAME.gscene.xml, the model written as NAME.gscene.
for art in "$here"/minigames/*.art.xml; do
  "$cftool" art "$art" "$out"
done
for model in "$here"/minigames/*.gscene.xml; do
  "$cftool" gscene "$model" "$out/game_pack/models/$(basename "$model" .gscene.xml).gscene"
done
"$cftool" font "$fonts/DejaVuSans.ttf" 20 "$out/lang_pack/fonts/ui_font"
"$cftool" font "$fonts/DejaVuSerif-Bold.ttf" 28 "$out/lang_pack/fonts/title_font"
"$cftool" font "$fonts/DejaVuSans.ttf" 15 "$out/lang_pack/fonts/small_font"
# The demo story: its pictures, sounds and models (demo/*.art.xml,
# demo/NAME.gscene.xml), its particle effects and its movie.
"$cftool" art "$here/demo/demo.art.xml" "$out"
for model in "$here"/demo/*.gscene.xml; do
  "$cftool" gscene "$model" "$out/game_pack/models/$(basename "$model" .gscene.xml).gscene"
done
mkdir -p "$out"/particles "$out"/game_pack/movies
"$cftool" flume write "$here/demo/particles.xml" "$out/particles"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$cftool" art "$here/demo/movie.art.xml" "$scratch"
"$cftool" movie "$scratch/movie_letter.png" "$out/game_pack/movies/letter.ogv" --seconds 6 --tone 196
# The second language pack: its own texts, the same fonts, and the
# buttons with German words in place of the English ones.
mkdir -p "$out"/lang_pack.de/fonts "$out"/lang_pack.de/textures
cp "$out"/lang_pack/fonts/* "$out"/lang_pack.de/fonts/
"$cftool" art "$here/lang_de.art.xml" "$out"
