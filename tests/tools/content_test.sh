#!/usr/bin/env bash
# Checks the sample content as the program meets it, with the tools alone:
#   list     every file of content/ becomes a resource of the expected kind
#   scenes   every screen description builds, also from its binary form
#   refs     every object kind, model item, text key, font and cursor named exists
#   scripts  the Lua scripts run
#   pack     a list folder written as a pack holds the same resources
#   art      the generated files are what tools/content/build_content.sh writes
#
# usage: content_test.sh CFTOOL CONTENT_DIR EXPECTED_LIST BUILD_SCRIPT CHECK
# No sound card on test machines: the sound service opens a silent output.
export SDL_AUDIODRIVER=dummy
set -euo pipefail
cftool=$1
content=$2
expected=$3
build_script=$4
check=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The program opens these lists in its folder; a run leaves its log there
# and the pack mode its "packed" folder, which the checks leave out.
lists="game_pack lang_pack lang_pack.de audio_pack splash add_textures"
for entry in "$content"/*; do
  name=$(basename "$entry")
  # "particles" is read by the particle library itself, not as a list.
  case " $lists particles log.txt add_log.txt packed " in
  *" $name "*) ;;
  *) fail "$content/$name is no resource list of the program" ;;
  esac
done
mkdir "$work/lists"
for list in $lists; do
  [ -d "$content/$list" ] || fail "no list $content/$list"
  cp -r "$content/$list" "$work/lists/"
done
particles=$content/particles
content=$work/lists

# The problems in the log of the last run (it is written into the current
# folder), less what only the tools meet: they have no graphics device
# (textures and buffers report it unavailable, 0x80cf0002), and the fonts
# are registered by the game configuration when the game starts.
log_errors() {
  [ -f log.txt ] || return 0
  grep -v -E '^Error: *$|80cf0002|Font \([0-9]+\) wasn.t found' \
    log.txt | grep -i -E 'error|unrecognized|not found|missing|cannot|failed' || true
}

# The screens the program builds at start and on the menus, and what each
# must hold with the object kinds every build registers today.
declare -A must_hold=(
  [cursors]="geometry menu|geometry cursor|geometry active"
  [mainmenu]="geometry background|object difficulty|geometry tick1"
  [window_options]="geometry panel|text title|text sound_label"
  [window_profile]="geometry panel|object list"
  [window_gmenu]="geometry panel|text title|text music_label"
  [window_ok]="text title|text message"
  [window_yn]="text title|text message"
  [window_create]="text title|text message|geometry field"
  [window_loading]="geometry indicator"
  [intro_1]="geometry logo"
  [intro_2]="geometry logo"
  [intro_3]="geometry logo"
  [gui]="geometry bar|object map_button|object inv_panel|text tooltip|text gametext"
  [hall]="geometry background|geometry key|geometry candle|geometry book|geometry clock|geometry apple"
  [mg_finish]="geometry panel"
  [mg_alchemy]="particles p_chem_smoke|particles p_chem_shining|geometry p_select|particles p_chem_boom_wrong|particles p_chem_boom_true|geometry item1|geometry book_item5|object b_info|object skip"
  [mg_basket]="geometry ball|geometry light|object way|geometry setka|object b_info|object skip"
  [mg_fish]="geometry hook|geometry ring|object b_info|object skip"
  [mg_frogs]="geometry frog_green1|geometry frog_red2|geometry circle_green3|geometry circle_red1_frog|geometry p_circle_red2|object b_info|object skip"
  [mg_labirint]="geometry lily|object b_info|object skip"
  [mg_puzzle]="geometry piece1|geometry piece12|geometry fresco|geometry text03|object b_info|object skip"
  [mg_mirror]="geometry piece1|geometry piece12|object b_info|object skip"
)

case "$check" in
list)
  rm -f log.txt
  "$cftool" list "$content" >listed.txt || fail "cftool list $content"
  errors=$(log_errors)
  [ -z "$errors" ] || fail "loading the content logged: $errors"
  cut -f1,2 listed.txt | sort >names.txt
  diff -u "$expected" names.txt || fail "the resources of $content differ from $expected"
  # Nothing may load empty.
  awk -F'\t' '$3 == 0 { print "empty resource: " $1 " (" $2 ")"; bad = 1 } END { exit bad }' listed.txt ||
    fail "empty resources"
  ;;
scenes)
  for name in "${!must_hold[@]}"; do
    rm -f log.txt
    "$cftool" scene "$content" "$name" >"$name.tree" || fail "scene $name does not build"
    errors=$(log_errors)
    [ -z "$errors" ] || fail "building $name logged: $errors"
    IFS='|' read -r -a parts <<<"${must_hold[$name]}"
    for part in "${parts[@]}"; do
      grep -q -E "^ +$part " "$name.tree" || fail "scene $name has no '$part':"$'\n'"$(cat "$name.tree")"
    done
    # The binary form, as packs store it, builds the same tree.
    "$cftool" scene "$content" "$name" --binary "$name.bin" >/dev/null || fail "binary form of $name"
    "$cftool" scene "$name.bin" "$name" >"$name.bin.tree" || fail "scene $name from its binary form"
    diff -u "$name.tree" "$name.bin.tree" || fail "scene $name differs when read from its binary form"
  done
  ;;
refs)
  out=$("$cftool" refs "$content") || fail "$out"
  ;;
scripts)
  for script in main hall; do
    out=$("$cftool" lua "$content/game_pack/scripts" "$script" 2>&1) || fail "script $script: $out"
    if grep -q -i 'error' <<<"$out"; then fail "script $script: $out"; fi
  done
  ;;
pack)
  for list in $lists; do
    rm -f log.txt
    "$cftool" list "$content/$list" | cut -f1,2 | sort >"$list.folder"
    [ -s "$list.folder" ] || fail "list $list is empty"
    "$cftool" pack "$content/$list" "$list.pack" >/dev/null || fail "packing $list"
    "$cftool" list "$list.pack" | cut -f1,2 | sort >"$list.packed"
    diff -u "$list.folder" "$list.packed" || fail "pack of $list differs from its folder"
  done
  ;;
art)
  "$build_script" "$cftool" "$work/out" >/dev/null || fail "$build_script"
  # The particle effects lie beside the lists: byte for byte as written.
  for effect in "$work/out"/particles/*.bin; do
    cmp -s "$effect" "$particles/$(basename "$effect")" || fail "particles/$(basename "$effect") is stale: run $build_script"
  done
  (cd "$work/out" && find . -type f -not -path './particles/*' | sort) >written.txt
  (cd "$content" && find . -type f \( -name '*.png' -o -name '*.cur' -o -name '*.wav' -o -name '*.gscene' \
    -o -name '*.font' -o -name '*.bin' -o -name '*.ogv' \) | sort) >present.txt
  diff -u present.txt written.txt || fail "the generated files of $content differ from what $build_script writes"
  # Sounds, models and the cursors are the same byte for byte; pictures
  # with text in them and the fonts come out of FreeType, whose versions
  # may place a pixel differently, so of those only the size must agree
  # (the PNG header: width and height at bytes 16 to 23).
  while read -r file; do
    case "$file" in
    *.wav | *.gscene | *.cur | */cursors/*.png)
      cmp -s "$content/$file" "$work/out/$file" || fail "$file is stale: run $build_script" ;;
    *.png)
      [ "$(head -c 24 "$content/$file" | tail -c 8 | od -An -tx1)" = \
        "$(head -c 24 "$work/out/$file" | tail -c 8 | od -An -tx1)" ] || fail "$file is stale: run $build_script" ;;
    esac
  done <written.txt
  ;;
*)
  fail "unknown check $check"
  ;;
esac
echo "ok: $check"
