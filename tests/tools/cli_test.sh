#!/usr/bin/env bash
# cftool as a content author meets it: exit codes, what goes to standard
# output and standard error, and the messages for wrong paths, broken
# scripts and files.
#
# usage: cli_test.sh CFTOOL CONTENT_DIR
export SDL_AUDIODRIVER=dummy
set -uo pipefail
cftool=$(realpath "$1")
content=$(realpath "$2")

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_start_work
cd "$work"

# Fixtures: the sample lists (without what a run left beside them), a
# garbage file, two scripts, XML with a comment end glued to its text.
mkdir scripts glued
rw_copy_lists "$content" lists
head -c 300 /dev/urandom >garbage.bin
printf '\x7fELF\x01\x02\x00\x00 binary\xff\xfe <\n' >binary.xml
printf '\x7fELF\x01\x02\x00\x00binary' >no_element.xml
printf '<a>\n\t<b>\n\t</c>\n</a>\n' >mismatched.xml
printf 'function f(\n  x =\n' >scripts/bad.lua
printf 'function greet(name, n)\n  log("hello " .. name .. "\\n")\nend\n' >scripts/good.lua
printf '<config>\n\t<!-- the texts.-->\n\t<texts/>\n\t<!-- end -->\n</config>\n' >glued/config.xml
cp -r "$content/particles" flume_templates
mkdir twice
head -c 200 "$content/game_pack/textures/hall_bg.png" >cut.png
: >empty.png
printf '<resource name="twice" type="resource_scene">\n<text name="a" font_id="77" text="x"/>\n<text name="b" font_id="77" text="y"/>\n</resource>\n' >twice/twice.resource
mkdir broken && printf '<resource name="hall" type="resource_scene">\n<geometry name="x"\n</resource>\n' >broken/hall.resource
printf '<a>\n\t<b>\n\t\t<c/>\n' >cut.xml
mkdir logged && printf '<a/>\n' >logged/a.xml && printf 'Error: \n' >logged/log.txt
printf '<art><image name="dot" width="2" height="2" dir="a/b"><fill color="#ff0000"/></image></art>\n' >art.xml
export lists work

# name | command | exit code | standard output | standard error
# The outputs are extended regular expressions that some line must match;
# "-" means the stream must be empty, "" that anything goes.
cases=(
  "no command||2|-|^usage: cftool \\[-v\\] COMMAND"
  "-v alone|-v|2|-|^usage: cftool \\[-v\\] COMMAND"
  "help asked for|--help|0|^usage: cftool \\[-v\\] COMMAND|-"
  "snap with seconds that are no number|snap lists mainmenu x.png abc|2|-|^usage: cftool snap "
  "show with seconds that are no number|show lists mainmenu 3s|2|-|^usage: cftool show "
  "font with pixels that are no number|font x.ttf 12px out|2|-|^cftool font: PIXELS must lie between 4 and 256$"
  "font of a file that is no font|font garbage.bin 20 out/f|1|-|^cftool font: garbage.bin is no font FreeType reads at 20 pixels"
  "font of a missing file|font /nope.ttf 20 out/f|1|-|^cftool font: cannot open /nope.ttf$"
  "movie of a picture cut short|movie cut.png out/m.ogv|1|-|^cftool movie: 'cut.png' is no picture this tool reads: the PNG is cut short: its 200 bytes end before its last chunk$"
  "movie of a missing picture|movie /nope.png out/m.ogv|1|-|^cftool movie: cannot open '/nope.png'$"
  "image of an empty file|image empty.png out/e.png|1|-|^cftool image: the file is empty: empty.png$"
  "image of a picture cut short|image cut.png out/c.png|1|-|^cftool image: cannot be read \\(the PNG is cut short: its 200 bytes end before its last chunk\\): cut.png$"
  "flume list keeps its output for what was asked|flume list flume_templates|0|^template \"spark\"|-"
  "list missing|list /nope/x|1|-|^cftool list: /nope/x does not exist$"
  "list of a file that is no pack|list garbage.bin|1|-|garbage.bin is neither a folder nor a resource pack"
  "flume list missing|flume list /nope|1|-|^cftool flume list: /nope does not exist$"
  "flume probe missing|flume probe /nope x 10|1|-|^cftool flume probe: /nope does not exist$"
  "refs missing|refs /nope|1|-|^cftool refs: /nope does not exist$"
  "refs of the sample content|refs lists|0|^lists: [0-9]+ files, 0 problems$|-"
  "check finds a glued comment end|check glued|1||^glued/config.xml:2: no space before the comment's end"
  "check counts it|check glued|1|^glued: 1 files, 1 problem$|"
  "check log with -v|-v check lists|0|^lists: [0-9]+ files, 0 problems$|"
  "a repeated log line is counted|-v scene twice twice|0||^\\([0-9]+ times in all\\) .*Font \\(77\\) wasn't found"
  "lua syntax error|lua scripts bad|1|-|^cftool lua: Script\['bad'\] error: .*'\)' expected"
  "lua syntax error names the file|lua scripts bad f|1|-|^cftool lua: Script\\['bad'\\] error: .*/scripts/bad.lua:[0-9]+: "
  "lua --list names the bound functions|lua --list|0|^game_set_event$|-"
  "lua unknown function|lua scripts good nosuchfn|1|-|^cftool lua: script good has no function nosuchfn$"
  "lua log on standard output|lua scripts good greet Ann 3|0|^hello Ann$|-"
  "lua of the main script is quiet|lua lists main|0|-|-"
  "lua records the game's functions|lua lists hall onLoadLocation 7|0|^loc_set_action\(7, \"on_click\", \"onClick\"\)$|-"
  "lua records every call in order|lua lists hall onLoadLocation 7|0|^game_set_event\(\"onIspyComplete\", \"hall.onSearchDone\"\)$|-"
  "xml warns of a glued comment end|xml glued/config.xml|0|^<config|^glued/config.xml:2: warning: no space"
  "xml warns of a file cut short|xml cut.xml|0|^<a>|^cut.xml:2: warning: <b> is not closed before the file ends$"
  "art of a description cut short|art cut.xml out/cut|1|-|^cftool art: cut.xml:2: <b> is not closed before the file ends$"
  "gscene of a description cut short|gscene cut.xml out/cut.gscene|1|-|^cftool gscene: cut.xml:2: <b> is not closed before the file ends$"
  "ee of a description that is not XML|ee mismatched.xml out/m.ee|1|-|^cftool ee: mismatched.xml:3:[0-9]+: Xml::Looking for name b"
  "xml of a binary file|xml binary.xml|1|-|^binary.xml:1:[0-9]+: XmlError::Open tag waiting, but found :"
  "xml error on a later line|xml mismatched.xml|1|-|^mismatched.xml:3:[0-9]+: Xml::Looking for name b but found"
  "xml of a file without an element|xml no_element.xml|1|-|^no_element.xml: no XML element$"
  "xml of a missing file|xml /nope.xml|1|-|^cftool xml: cannot open /nope.xml$"
  "art creates its folders|art art.xml new/deep|0||-"
  "pack keeps the cursor files|pack lists/game_pack out/game_pack|0|^out/game_pack: [0-9]+ resources|-"
  "scene of a malformed description says why|scene broken hall|1|-|^cftool scene: no scene description hall in broken \\(left out .*/broken/hall.resource: not well-formed XML \\(the reader stops at line 3, column 4\\)\\)$"
  "list names the malformed file|list broken|0|-|^cftool list: left out .*/broken/hall.resource: not well-formed XML \\(the reader stops at line 3"
  "pack names the malformed file|pack broken out/broken|1||^cftool pack: left out .*/broken/hall.resource: not well-formed XML \\(the reader stops at line 3"
  "pack passes over the engine's log|pack logged out/logged|0|^out/logged: 1 resources|-"
)

failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r name command code want_out want_err <<<"$row"
  # shellcheck disable=SC2086 # the command is words
  "$cftool" $command >out.txt 2>err.txt
  got=$?
  problem=
  [ "$got" -eq "$code" ] || problem="exit $got, want $code"
  for stream in out err; do
    want=$want_out
    [ $stream = err ] && want=$want_err
    if [ "$want" = "-" ]; then
      [ -s $stream.txt ] && problem="$problem; std$stream is not empty"
    elif [ -n "$want" ]; then
      grep -q -E -- "$want" $stream.txt || problem="$problem; no std$stream line matches '$want'"
    fi
  done
  # Nothing but text reaches the terminal.
  if LC_ALL=C grep -q '[^[:print:][:space:]]' err.txt; then problem="$problem; raw bytes on stderr"; fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name (cftool $command): ${problem#; }"
    echo "-- stdout:"; head -n 20 out.txt
    echo "-- stderr:"; head -n 20 err.txt
    failures=$((failures + 1))
  fi
done

# The particle library's own line stays off the standard output.
"$cftool" flume list flume_templates 2>/dev/null | grep -q '^inited$' &&
  { echo "FAIL: flume list prints the library's 'inited'"; failures=$((failures + 1)); }
# The check builds no device objects, and a clean content's log holds no
# error (the particle templates and a packed copy beside the lists are no
# resources of theirs).
"$cftool" pack lists/game_pack lists/packed/game_pack >/dev/null
"$cftool" -v check lists 2>&1 >/dev/null | grep -i -E "error|failed|unrecognized" | head -n 3 >errors.txt
[ -s errors.txt ] && { echo "FAIL: the verbose check of the sample content logs errors:"; cat errors.txt; failures=$((failures + 1)); }
# What the rows above leave behind.
[ -f new/deep/a/b/dot.png ] || { echo "FAIL: art wrote no new/deep/a/b/dot.png"; failures=$((failures + 1)); }
"$cftool" list out/game_pack >packed.txt
grep -q -P '^cur_menu\tdata_accessor\t' packed.txt ||
  { echo "FAIL: the pack has no cursor file cur_menu"; failures=$((failures + 1)); }
[ "$("$cftool" refs lists | wc -l)" -eq 1 ] ||
  { echo "FAIL: refs of the sample content prints more than its summary"; failures=$((failures + 1)); }
# A script that does not compile has no functions: nothing more is said.
"$cftool" lua scripts bad f >/dev/null 2>err.txt
! grep -q "has no function" err.txt ||
  { echo "FAIL: a syntax error is followed by 'has no function'"; failures=$((failures + 1)); }
# With -v every log line is said once; repeats are counted at the end.
"$cftool" -v check lists 2>verbose.txt >/dev/null
repeated=$(grep -v '^([0-9]* times in all)' verbose.txt | sort | uniq -d | head -n 3)
[ -z "$repeated" ] || { echo "FAIL: -v repeats log lines: $repeated"; failures=$((failures + 1)); }

[ $failures -eq 0 ] || exit 1
echo "ok"
