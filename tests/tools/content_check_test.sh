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

# name | file | line | text on that line | replaced by ("" with an empty text:
# a line put before it) | line reported (FILE:LINE when another file's) |
# what the report says (regex)
cases=(
  "lua syntax error|game_pack/scripts/hall.lua|7|loc_set_action(loc, |loc_set_action(loc, , |7|unexpected symbol"
  "unclosed xml tag|game_pack/scenes/butler.resource|7|/>|>|[0-9]+|XML error at column"
  "broken text table|lang_pack/texts.resource|9|text=\"Leave|text \"Leave|9|XML error at column [0-9]+: .*Expected '='"
  "broken dialogue file|game_pack/dialog.xml|6|<dialogue name=\"arrival\">|<dialogue name=\"arrival\"|[0-9]+|XML error at column"
  "glued comment end|game_pack/scenes/hall.resource|7||	<!-- the butler and the maid.-->|7|no space before the comment's end"
  "misspelt hidden object|game_pack/scenes/hall.resource|16|name=\"teacup\"|name=\"teacap\"|16|no text 'ispy.ispy.teacap' in lang_pack"
  "text only in the German pack|lang_pack/texts.resource|48|<item name=\"umbrella\" text=\"Umbrella\"/>||game_pack/scenes/hall.resource:17|no text 'ispy.ispy.umbrella' in lang_pack$"
  "missing model item|game_pack/scenes/hall.resource|9|hall.obj_key|hall.obj_kee|9|'key': model 'hall.obj_kee': the model has no such item"
  "unknown object kind|game_pack/scenes/hall.resource|9|<geometry|<geometri|9|no object kind 'geometri'"
  "misspelt visible|game_pack/scenes/hall.resource|9|visible=|visibel=|9|unknown attribute 'visibel' \(did you mean 'visible'\?\)"
  "misspelt model|game_pack/scenes/hall.resource|15|model=|modle=|15|unknown attribute 'modle' \(did you mean 'model'\?\)"
  "ispy yes|game_pack/scenes/hall.resource|15|ispy=\"1\"|ispy=\"yes\"|15|'ispy' is a number, not 'yes'"
  "eleven numbers in local|game_pack/scenes/hall.resource|15| 952 330 10\"| 952 330\"|15|'local' holds 11 numbers, not 12"
  "misspelt dialogue speaker|game_pack/dialog.xml|8|name=\"maid\"|name=\"miad\"|8|speaker 'miad' has no window"
)

failures=0
"$cftool" check clean >out.txt 2>err.txt || { echo "FAIL: the sample content does not pass:"; cat err.txt; failures=1; }
for row in "${cases[@]}"; do
  IFS='|' read -r name file line old new want_line want <<<"$row"
  rm -rf c && cp -r clean c
  python3 - "c/$file" "$line" "$old" "$new" <<'PY' || { echo "FAIL: $name: the slip could not be made"; failures=$((failures + 1)); continue; }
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
  "$cftool" check c >out.txt 2>err.txt
  code=$?
  problem=
  [ "$code" -eq 1 ] || problem="exit $code, want 1"
  case $want_line in *:*) where=c/$want_line ;; *) where=c/$file:$want_line ;; esac
  grep -q -E -- "^$where: .*$want" err.txt || problem="$problem; no line '$where: ...$want'"
  grep -q -E '^c: [0-9]+ files, [1-9][0-9]* problems?$' out.txt || problem="$problem; no summary line"
  if [ -n "$problem" ]; then
    echo "FAIL: $name: ${problem#; }"
    echo "-- stderr:"; head -n 20 err.txt
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] || exit 1
echo "ok: ${#cases[@]} slips found"
