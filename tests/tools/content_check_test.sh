#!/usr/bin/env bash
# cftool check over broken copies of the sample content, one slip each, as
# an author makes them: each must be found in the right file and line, with
# exit code 1; the untouched copy passes.
#
# usage: content_check_test.sh CFTOOL CONTENT_DIR
set -uo pipefail
cftool=$(realpath "$1")
content=$(realpath "$2")

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_start_work
cd "$work"
rw_copy_lists "$content" clean
# Every language pack: a text one of them lacks is a slip too.
for pack in "$content"/lang_pack.*; do [ -d "$pack" ] && cp -r "$pack" clean/; done

# name | file | the first line holding this text is changed | text on it
# replaced | by ("" with an empty text: a line put before it) | where it
# is reported: "=" the changed line, or FILE:TEXT the first line of FILE
# holding TEXT, or FILE:* any line | what the report says (regex)
# Lines are found by their text: the sample content grows meanwhile. A
# slip in an XML file is looked for in the packed lists too: the game
# reads a pack's XML files as it reads loose ones.
cases=(
  "lua syntax error|game_pack/scripts/hall.lua|loc_set_action(loc, |loc_set_action(loc, |loc_set_action(loc, , |=|unexpected symbol"
  "unclosed xml tag|game_pack/scenes/butler.resource|name=\"portrait\"|/>|>|=|XML error: <geometry> is not closed \\(the reader meets </object> at line [0-9]+"
  "file cut short|game_pack/scenes/hall.resource|</resource>|</resource>||game_pack/scenes/hall.resource:<resource name=|XML error: <resource> is not closed before the file ends: the file is cut short"
  "broken text table|lang_pack/texts.resource|text=\"Leave|text=\"Leave|text \"Leave|=|XML error at column [0-9]+: .*Expected '='"
  "broken dialogue file|game_pack/dialog.xml|<dialogue name=\"arrival\">|<dialogue name=\"arrival\">|<dialogue name=\"arrival\"|=|XML error in the tag that starts here \\(the reader stops at line [0-9]+"
  "glued comment end|game_pack/scenes/hall.resource|name=\"key\"||	<!-- the butler and the maid.-->|=|no space before the comment's end"
  "misspelt hidden object|game_pack/scenes/hall.resource|name=\"teacup\"|name=\"teacup\"|name=\"teacap\"|=|no text 'ispy.ispy.teacap' in lang_pack"
  "text only in the German pack|lang_pack/texts.resource|<item name=\"umbrella\"|<item name=\"umbrella\" text=\"Umbrella\"/>||game_pack/scenes/hall.resource:name=\"umbrella\"|no text 'ispy.ispy.umbrella' in lang_pack$"
  "missing model item|game_pack/scenes/hall.resource|name=\"key\"|hall.obj_key|hall.obj_kee|=|'key': model 'hall.obj_kee': the model has no such item"
  "unknown object kind|game_pack/scenes/hall.resource|name=\"key\"|<geometry|<geometri|=|no object kind 'geometri'"
  "misspelt visible|game_pack/scenes/hall.resource|name=\"key\"|visible=|visibel=|=|unknown attribute 'visibel' \\(did you mean 'visible'\\?\\)"
  "misspelt model|game_pack/scenes/hall.resource|name=\"hat\"|model=|modle=|=|unknown attribute 'modle' \\(did you mean 'model'\\?\\)"
  "ispy yes|game_pack/scenes/hall.resource|name=\"hat\"|ispy=\"1\"|ispy=\"yes\"|=|'ispy' is a number, not 'yes'"
  "eleven numbers in local|game_pack/scenes/hall.resource|name=\"hat\"| 952 330 10\"| 952 330\"|=|'local' holds 11 numbers, not 12"
  "misspelt object in a script|game_pack/scripts/hall.lua|loc_enable(loc, true, \"key\"|\"key\"|\"kee\"|=|loc_enable: no object 'kee' in the location 'hall'"
  "missing sound|game_pack/scripts/hall.lua|game_sound(\"pickup\")|\"pickup\"|\"pikup\"|=|game_sound: no resource 'pikup'"
  "missing music|game_pack/scripts/library.lua|loc_music(loc, \"music_library\")|\"music_library\"|\"music_libary\"|=|loc_music: no resource 'music_libary'"
  "missing particle template|game_pack/scripts/library.lua|game_play_particle_item(\"dust\"|\"dust\"|\"dusty\"|=|no particle template 'dusty'"
  "missing particle template of the interface|game_pack/scenes/gui.resource|effect=\"hint_fill\"|effect=\"hint_fill\"|effect=\"hint_fil\"|=|no particle template 'hint_fil'"
  "misspelt dialogue speaker|game_pack/dialog.xml|<line name=\"maid\"|name=\"maid\"|name=\"miad\"|=|speaker 'miad' has no window"
  "unknown element of the configuration|game_pack/config.xml|<title name=|<title |<titel |=|unknown element <titel> in <config> \\(did you mean 'title'\\?\\)"
  "unknown attribute of a dialogue line|game_pack/dialog.xml|<line name=\"maid\"| text=| txet=|=|<line>: unknown attribute 'txet' \\(did you mean 'text'\\?\\)"
  "unknown element of a dialogue|game_pack/dialog.xml|You found them all!||		<lines name=\"maid\" text=\"Hello.\"/>|=|unknown element <lines> in <dialogue> \\(did you mean 'line'\\?\\)"
  "unknown attribute of a text|lang_pack/texts.resource|<item name=\"locked\"| text=| txet=|=|<item>: unknown attribute 'txet' \\(did you mean 'text'\\?\\)"
  "unknown element of a text table|lang_pack/texts.resource|<chapter name=\"cellar\">||	<chaptre name=\"extra\"/>|=|unknown element <chaptre> in <resource> \\(did you mean 'chapter'\\?\\)"
  "unknown attribute of a subtitle|game_pack/movies/letter_subtitle.xml|line1|start=|begin=|=|<item>: unknown attribute 'begin'"
  "unknown attribute of a clip|game_pack/scenes/movie_player.resource|<animation name=|speed=|sped=|=|<animation>: unknown attribute 'sped'"
  "unknown subtitle key|game_pack/movies/letter_subtitle.xml|line1|line1|line3|=|subtitle: no text 'movies.letter.line3' in lang_pack$"
  "unknown tooltip key|game_pack/scripts/library.lua|game_add_tooltip(\"locked\")|\"locked\"|\"lockd\"|=|game_add_tooltip: no text 'library.tooltip.lockd' in lang_pack$"
  "unknown task key|game_pack/scripts/hall.lua|game_add_task(\"search_hall\")|\"search_hall\"|\"search_hal\"|=|game_add_task: no text 'tasks.tasks.search_hal' in lang_pack$"
  "unknown inventory item|game_pack/scripts/hall.lua|game_update_inventory(\"key\", 1)|\"key\"|\"kee\"|=|game_update_inventory: no picture 'inventory.kee'"
  "unknown found item|game_pack/scripts/hall.lua|game_items_found(|\"d1_frog_item\"|\"d1_frog_itme\"|=|game_items_found: no text 'inventory.inventory.d1_frog_itme' in lang_pack.de"
  "unknown printed text|game_pack/scripts/cellar.lua|loc_print(\"cellar\"|\"arrival\"|\"arival\"|=|loc_print: no text 'cellar.tooltip.arival' in lang_pack$"
  "unknown resource kind|game_pack/scenes/maid.resource|type=\"resource_scene\"|resource_scene|resource_scen|=|no resource kind 'resource_scen' \\(did you mean 'resource_scene'\\?\\): the game leaves the file out"
  "misspelt dialogue|game_pack/scripts/hall.lua|game_add_dialog(\"arrival\"|\"arrival\"|\"arival\"|=|game_add_dialog: no dialogue 'arival' of the location 'hall' in dialog.xml"
  "misspelt event handler|game_pack/scripts/hall.lua|game_set_event(\"onIspyComplete\"|hall.onSearchDone|hall.onSearchDon|=|game_set_event: no function 'onSearchDon' in the script 'hall'"
  "handler of a missing script|game_pack/scripts/library.lua|game_comics_run(\"library.onComicsDone\"|library.onComicsDone|libary.onComicsDone|=|game_comics_run: no script 'libary' for the function 'onComicsDone'"
  "misspelt click function|game_pack/scripts/hall.lua|loc_set_action(loc, \"on_click\"|\"onClick\"|\"onClik\"|=|loc_set_action: no function 'onClik' in the script 'hall'"
  "missing button sound|game_pack/scenes/mainmenu.resource|<button name=\"options\"|<button |<button click_snd=\"buton\" |=|'options': click_snd: no sound 'buton'"
  "missing movie|game_pack/scripts/library.lua|game_movie(\"letter\"|\"letter\"|\"leter\"|=|game_movie: no resource 'leter'"
  "misspelt script function|game_pack/scripts/hall.lua|loc_enable(loc, true, \"key\"|loc_enable(|loc_enabel(|=|'loc_enabel' is nil: no script function of the game, nothing the script sets \\(did you mean 'loc_enable'\\?\\)"
  "misspelt script taken in|game_pack/scripts/library.lua|using(\"frog\")|\"frog\"|\"frgo\"|=|using: no script 'frgo' \\(no script file frgo.lua\\) \\(did you mean 'frog'\\?\\)"
  "undefined variable|game_pack/scripts/hall.lua|log(\"hall: running|\"hall: running\\n\")|\"hall: \" .. nme)|=|'nme' is nil: no script function of the game, nothing the script sets$"
  "text for a count|game_pack/scripts/hall.lua|game_update_inventory(\"key\", 1)|, 1)|, \"one\")|=|game_update_inventory: argument 2 \\(count\\) is a number, not a text: \"one\" reads as 0"
  "text for a boolean|game_pack/scripts/hall.lua|loc_enable(loc, true, \"key\"|true|\"false\"|=|loc_enable: argument 2 \\(on\\) is a boolean \\(true or false\\), not a text: \"false\" reads as true"
  "an argument too many|game_pack/scripts/hall.lua|game_add_task(\"search_hall\")|\"search_hall\")|\"search_hall\", 1)|=|game_add_task: takes 1 argument, not 2"
  "event the game never raises|game_pack/scripts/hall.lua|game_set_event(\"onIspyComplete\"|\"onIspyComplete\"|\"onIspyCompleted\"|=|game_set_event: the game raises no event 'onIspyCompleted' \\(did you mean 'onIspyComplete'\\?\\)"
  "two objects of one name|game_pack/scenes/hall.resource|name=\"teacup\"|name=\"teacup\"|name=\"hat\"|=|'hat': a second object of this name beside the first"
  "text key written twice|lang_pack/texts.resource|<item name=\"umbrella\"||			<item name=\"umbrella\" text=\"Brolly\"/>|lang_pack/texts.resource:*|the text 'ispy.ispy.umbrella' is written twice \\(first at line [0-9]+\\)"
  "description named otherwise|game_pack/scenes/maid.resource|type=\"resource_scene\"|name=\"maid\"|name=\"maids\"|=|the description is named 'maids', not 'maid' as its file"
  "dialogue written twice|game_pack/dialog.xml|<dialogue name=\"search_done\">|\"search_done\"|\"arrival\"|=|the dialogue 'arrival' of 'hall' is written twice \\(first at line [0-9]+\\): the game plays the two as one"
  "German dialogue a line short|lang_pack.de/dialog.xml|Vielleicht finden Sie|<line name=\"butler\" text=\"Vielleicht finden Sie einige davon?\"/>||lang_pack.de/dialog.xml:<dialogue name=\"arrival\">|the dialogue 'arrival' of 'hall' has 2 lines, not 3 as in c/game_pack/dialog.xml \\(line [0-9]+\\)"
  "German dialogue line of another speaker|lang_pack.de/dialog.xml|Sie haben alle gefunden|name=\"maid\"|name=\"butler\"|=|the dialogue 'search_done' of 'hall': line 1 is spoken by 'butler', not 'maid' as in c/game_pack/dialog.xml \\(line [0-9]+\\)"
  "German dialogue missing|lang_pack.de/dialog.xml|<dialogue name=\"search_done\">|\"search_done\"|\"search_dnoe\"|lang_pack.de/dialog.xml:<location name=\"hall\">|no dialogue 'search_done' of the location 'hall', which c/game_pack/dialog.xml \\(line [0-9]+\\) holds"
  "German dialogue the game pack lacks|lang_pack.de/dialog.xml|<dialogue name=\"search_done\">||		<dialogue name=\"farewell\"><line name=\"maid\" text=\"Auf Wiedersehen.\"/></dialogue>|=|the dialogue 'farewell' of 'hall' is not in c/game_pack/dialog.xml: left over from one renamed or removed there, or one the game never plays in English"
  "text item without its text|lang_pack/texts.resource|<item name=\"profile2\"| text=\"!\"/>|/>|=|<item>: no attribute 'text', which the game needs here"
  "font without its id|game_pack/config.xml|<font id=\"2\"|<font id=\"2\" |<font |=|<font>: no attribute 'id', which the game needs here"
  "configuration attribute written twice|game_pack/config.xml|<font id=\"2\"|<font id=\"2\" |<font id=\"2\" id=\"3\" |=|<font>: the attribute 'id' is written twice: the game reads one of the values and loses the other"
  "subtitle file cut short|game_pack/movies/letter_subtitle.xml|</subtitles>|</subtitles>||game_pack/movies/letter_subtitle.xml:<subtitles>|XML error: <subtitles> is not closed before the file ends: the file is cut short"
  "attribute written twice|game_pack/scenes/hall.resource|name=\"hat\"|name=\"hat\" |name=\"hat\" name=\"cap\" |=|'hat': the attribute 'name' is written twice"
  "attribute value without quotes|game_pack/scenes/hall.resource|name=\"candle\"|ispy=\"2\"|ispy=2|=|the value of 'ispy' has no quotes"
  "tab after an element's name|game_pack/scenes/hall.resource|name=\"hat\"|<geometry |<geometry"$'\t'"|=|a tab or line break right after <geometry is read as part of its name"
  "a number for the script taken in|game_pack/scripts/library.lua|using(\"frog\")|\"frog\"|42|=|using: the name of a script, as text, is missing"
  "hidden object without a name|game_pack/scenes/hall.resource|name=\"book\"|<geometry name=\"book\" |<geometry |=|'geometry': a hidden object \\(ispy\\) without a name"
)

# Each case works on a copy of the clean content made of hard links (a
# copy of every file would take most of the test's time); a file to change
# is first made a file of its own (own FILE), so the clean one stays.
fresh() { rm -rf c && cp -al clean c; }
own() { rm -f "c/$1" && cp "clean/$1" "c/$1"; }

# The first line (from 1) of FILE holding TEXT.
line_of() { grep -n -F -m 1 -- "$2" "$1" | cut -d: -f1; }

# Each list of the game's folder $1 as a pack file in $2 (the particle
# templates copied), as the game's pack mode writes them.
pack_lists() {
  rm -rf "$2" && mkdir "$2"
  for list in "$1"/*/; do
    list=${list%/}
    case ${list##*/} in
    particles) cp -r "$list" "$2/" ;;
    *) "$cftool" pack "$list" "$2/${list##*/}" >/dev/null || return 1 ;;
    esac
  done
}
# A loose file as a pack names it: the file of its base name in the pack
# of its list, which keeps no folders.
packed_path() { local base=${1##*/}; echo "packed/${1%%/*}/${base,,}"; }

# cftool check FOLDER: exit 1, the line "WHERE: ...WANT" and the summary,
# or a failure of the case NAME.
find_slip() {
  local folder=$1 where=$2 want=$3 name=$4 code problem=
  "$cftool" check "$folder" >out.txt 2>err.txt
  code=$?
  [ "$code" -eq 1 ] || problem="exit $code, want 1"
  grep -q -E -- "^$where: .*$want" err.txt || problem="$problem; no line '$where: ...$want'"
  grep -q -E "^$folder: [0-9]+ files, [1-9][0-9]* problems?\$" out.txt || problem="$problem; no summary line"
  if [ -n "$problem" ]; then
    echo "FAIL: $name: ${problem#; }"
    echo "-- stderr:"; head -n 20 err.txt
    failures=$((failures + 1))
  fi
}

failures=0
"$cftool" check clean >out.txt 2>err.txt || { echo "FAIL: the sample content does not pass:"; cat err.txt; failures=1; }
for row in "${cases[@]}"; do
  IFS='|' read -r name file anchor old new reported want <<<"$row"
  fresh && own "$file"
  line=$(line_of "c/$file" "$anchor")
  [ -n "$line" ] || { echo "FAIL: $name: c/$file holds no '$anchor'"; failures=$((failures + 1)); continue; }
  case $reported in
    =) where="c/$file:$line" ;;
    *:\*) where="c/${reported%%:*}:[0-9]+" ;;
    *) other=${reported%%:*}; where="c/$other:$(line_of "c/$other" "${reported#*:}")" ;;
  esac
  rw_python - "c/$file" "$line" "$old" "$new" <<'PY' || { echo "FAIL: $name: the slip could not be made"; failures=$((failures + 1)); continue; }
import sys
path, line, old, new = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
rows = open(path, encoding="utf-8").read().split("\n")
if old == "":
    rows.insert(line - 1, new)
else:
    if old not in rows[line - 1]:
        sys.exit("line %d of %s holds no %r: %r" % (line, path, old, rows[line - 1]))
    rows[line - 1] = rows[line - 1].replace(old, new, 1)
open(path, "w", encoding="utf-8").write("\n".join(rows))
PY
  find_slip c "$where" "$want" "$name"
  case $file in *.xml) ;; *) continue ;; esac
  case $reported in
    =) where="$(packed_path "$file"):$line" ;;
    *) where="$(packed_path "$other"):${where##*:}" ;;
  esac
  pack_lists c packed || { echo "FAIL: $name: cftool pack"; failures=$((failures + 1)); continue; }
  find_slip packed "$where" "${want// c\// packed/}" "$name, packed"
done
# What the game asks for by its fixed name, not named by the content: a
# file removed | what is reported
fixed=(
  "particles/net_impulse.bin|^c/particles: no particle template 'net_impulse'"
  "particles/paint_fx.bin|^c/particles: no particle template 'paint_fx'.*painting minigame"
  "game_pack/scenes/object_flash_fx.resource|^c: no scene description 'object_flash_fx'"
  "game_pack/scenes/ispy_hint_effect.resource|^c: no scene description 'ispy_hint_effect'"
  "game_pack/scenes/freeze_cursor.resource|^c: no scene description 'freeze_cursor'.*click penalty"
  "audio_pack/sounds/freze_screen.wav|^c: no sound 'freze_screen'.*click penalty"
  "game_pack/scenes/mg_fish.resource|^c: no scene description 'mg_fish'.*minigame mg_fish"
  "lang_pack/fonts/ui_font.font|^c/game_pack/config.xml: fonts: no font 'ui_font' in lang_pack: the game in that language draws its text in another font"
  "game_pack/scripts/library.lua|^c/game_pack/scripts/hall.lua:[0-9]+: game_location_run: the location 'library' has no script \\(no script file library.lua\\): it takes no clicks"
)
for row in "${fixed[@]}"; do
  IFS='|' read -r file want <<<"$row"
  fresh && rm "c/$file"
  "$cftool" check c >out.txt 2>err.txt
  grep -q -E -- "$want" err.txt ||
    { echo "FAIL: removed $file: no line '$want'"; head -n 5 err.txt; failures=$((failures + 1)); }
done
# Files that do not decode: a file | cut to this many bytes, or the file
# copied over it | what is reported
broken=(
  "game_pack/textures/bg_menu.png|300|^c/game_pack/textures/bg_menu.png: the picture does not decode"
  "game_pack/textures/btn_back.png|audio_pack/sounds/ball.wav|^c/game_pack/textures/btn_back.png: the picture does not decode"
  "audio_pack/sounds/amb_loop_room_2.wav|2000|^c/audio_pack/sounds/amb_loop_room_2.wav: the sound is damaged: its data chunk says [0-9]+ bytes, the file holds 1956: cut short"
  "audio_pack/sounds/ball.wav|game_pack/textures/btn_back.png|^c/audio_pack/sounds/ball.wav: the sound does not decode"
  "game_pack/movies/letter.ogv|100|^c/game_pack/movies/letter.ogv: the movie has no Theora picture track"
)
for row in "${broken[@]}"; do
  IFS='|' read -r file how want <<<"$row"
  fresh && rm "c/$file"
  case $how in
    [0-9]*) head -c "$how" "clean/$file" >"c/$file" ;;
    *) cp "clean/$how" "c/$file" ;;
  esac
  "$cftool" check c >out.txt 2>err.txt
  code=$?
  { [ $code -eq 1 ] && grep -q -E -- "$want" err.txt; } ||
    { echo "FAIL: broken $file ($how): exit $code, no line '$want'"; head -n 5 err.txt; failures=$((failures + 1)); }
done
# A particle template naming a texture the content lacks: written by the
# template writer, which warns of it, and found by the check.
fresh && rm -r c/particles && cp -r clean/particles c/
sed '0,/texture="particle_spark"/s//texture="particle_sprak"/' "$content/../tools/content/demo/particles.xml" >parts.xml
"$cftool" flume write parts.xml c/particles >out.txt 2>err.txt
grep -q "^cftool flume write: warning: no texture 'particle_sprak' in the content c" err.txt ||
  { echo "FAIL: flume write does not warn of a missing texture"; cat err.txt; failures=$((failures + 1)); }
"$cftool" check c >out.txt 2>err.txt
grep -q -E "^c/particles/[a-z_]+.bin: emitter '[a-z_]+': no texture 'particle_sprak' \(did you mean 'particle_spark'\?\)" err.txt ||
  { echo "FAIL: a particle template's missing texture is not found"; head -n 5 err.txt; failures=$((failures + 1)); }
# A model naming a texture the content lacks: the model writer warns.
sed 's/texture="hall_bg"/texture="hall_bgx"/' "$content/../tools/content/models/hall.xml" >hall.xml
rm c/game_pack/models/hall.gscene
"$cftool" gscene hall.xml c/game_pack/models/hall.gscene >out.txt 2>err.txt
grep -q "^cftool gscene: warning: no texture 'hall_bgx' in the content c" err.txt ||
  { echo "FAIL: gscene does not warn of a missing texture"; cat err.txt; failures=$((failures + 1)); }
"$cftool" check c >out.txt 2>err.txt
grep -q "^c/game_pack/models/hall.gscene: no texture 'hall_bgx'$" err.txt ||
  { echo "FAIL: a model's missing texture is not found in its file"; head -n 5 err.txt; failures=$((failures + 1)); }
# A script taken in with using sees what the scripts that take it in set;
# a name none of them sets is reported.
fresh && own game_pack/scripts/story.lua && own game_pack/scripts/cellar.lua && own game_pack/scripts/tower.lua
printf '\nfunction shared_check() return roomShared .. roomNobodySets end\n' >>c/game_pack/scripts/story.lua
printf '\nroomShared = "cellar"\n' >>c/game_pack/scripts/cellar.lua
printf '\nroomShared = "tower"\n' >>c/game_pack/scripts/tower.lua
"$cftool" check c >out.txt 2>err.txt
{ grep -q -E "^c/game_pack/scripts/story.lua:[0-9]+: 'roomNobodySets' is nil" err.txt && ! grep -q "'roomShared' is nil" err.txt; } ||
  { echo "FAIL: the globals of a script taken in with using"; head -n 5 err.txt; failures=$((failures + 1)); }
# A German dialogue file without a location of the game pack's: each of
# its dialogues is named, with no line there to point at.
fresh && own lang_pack.de/dialog.xml && sed -i 's/<location name="hall">/<location name="hal">/' c/lang_pack.de/dialog.xml
"$cftool" check c >out.txt 2>err.txt
code=$?
{ [ $code -eq 1 ] && grep -q "^c/lang_pack.de/dialog.xml: no dialogue 'arrival' of the location 'hall'" err.txt &&
  grep -q "^c/lang_pack.de/dialog.xml: no dialogue 'search_done' of the location 'hall'" err.txt; } ||
  { echo "FAIL: a location missing from the German dialogues: exit $code"; head -n 5 err.txt; failures=$((failures + 1)); }
# A second description of one name, in a file named otherwise.
fresh && cp c/game_pack/scenes/butler.resource c/game_pack/scenes/butler_copy.resource
"$cftool" check c >out.txt 2>err.txt
grep -q -E "^c/game_pack/scenes/butler(_copy)?.resource:[0-9]+: a second description 'butler' \(the first is c/game_pack/scenes/butler(_copy)?.resource\)" err.txt ||
  { echo "FAIL: a second description of one name is not found"; head -n 5 err.txt; failures=$((failures + 1)); }
# A start text only the English pack holds.
fresh && own lang_pack.de/texts.resource
rw_python - c/lang_pack.de/texts.resource <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
text, n = re.subn(r'\t<chapter name="mg_fish">.*?</chapter>\n', "", text, flags=re.S)
assert n == 1, "no mg_fish chapter"
open(path, "w", encoding="utf-8").write(text)
PY
"$cftool" check c >out.txt 2>err.txt
grep -q "^c: the start text of the minigame mg_fish: no text 'mg_fish.mg_start.about' in lang_pack.de$" err.txt ||
  { echo "FAIL: a minigame's start text missing from one pack is not found"; head -n 5 err.txt; failures=$((failures + 1)); }
# A packed game's folder, each list a pack file: the clean one passes, and
# a text its German pack lacks is found there.
pack_lists clean packed || { echo "FAIL: cftool pack"; failures=$((failures + 1)); }
"$cftool" check packed >out.txt 2>err.txt ||
  { echo "FAIL: the packed sample content does not pass:"; head -n 5 err.txt; failures=$((failures + 1)); }
fresh && own lang_pack.de/texts.resource && sed -i '/<item name="teacup"/d' c/lang_pack.de/texts.resource
pack_lists c packed
"$cftool" check packed >out.txt 2>err.txt
grep -q "no text 'ispy.ispy.teacup' in lang_pack.de$" err.txt ||
  { echo "FAIL: a text missing from a packed language pack is not found"; head -n 5 err.txt; failures=$((failures + 1)); }

# A folder the author may not read is no empty one: it is named, exit 1.
# Root reads it all the same, so the check runs as nobody there.
fresh && chmod 755 "$work" && chmod 000 c/game_pack/scripts
as_author=()
[ "$(id -u)" -ne 0 ] || as_author=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
"${as_author[@]}" "$cftool" check c >out.txt 2>err.txt
code=$?
chmod 755 c/game_pack/scripts
{ [ $code -eq 1 ] && grep -q "^c/game_pack/scripts: the folder cannot be read (Permission denied)" err.txt; } ||
  { echo "FAIL: an unreadable folder: exit $code, not named"; head -n 5 err.txt; failures=$((failures + 1)); }

# With -v the check names each fixed name it looked for.
"$cftool" -v check clean >out.txt 2>err.txt
for name in "scene description 'ispy_hint_effect'" "scene description 'object_flash_fx'" \
  "scene description 'freeze_cursor'" "sound 'freze_screen'" \
  "particle template 'net_impulse'" "particle template 'break_system'" "text 'mg_fish.mg_start.about'"; do
  grep -q -- "checked: $name" out.txt || { echo "FAIL: -v does not name $name"; failures=$((failures + 1)); }
done
[ $failures -eq 0 ] || exit 1
echo "ok: ${#cases[@]} slips and ${#fixed[@]} missing fixed names found"
