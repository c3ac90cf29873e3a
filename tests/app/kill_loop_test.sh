#!/usr/bin/env bash
# Usage: kill_loop_test.sh PROGRAM CONTENT KILLS
# Starts the game headless on a short replay KILLS times and kills it
# (SIGKILL) at a random moment of its start, its frames or its exit. After
# every kill each file of the user folder must be whole: byte for byte the
# file as it was before that start, or as a finished run writes it. The
# temporaries a kill leaves are handed on to the next start, which must
# remove or replace them: after a last, finished run none is left.
set -uo pipefail
program=$1
content=$2
kills=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p -m 700 "$work/runtime"
cp -r "$content" "$work/run"
product=quillbox/Copperfen_Manor

# The hall, a click and a key, then out: the exit writes the settings, the
# profile list and the slot.
printf '0 move 512 384\n+2 click 500 300\n+2 key Escape\n8 quit\n' >"$work/course.replay"
printf '10 quit\n' >"$work/first.replay"

# start DATA REPLAY: the program in the background; its pid in $pid.
start() {
  (cd "$work/run" && HOME=$work XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$1 \
     exec "$program" -location hall -replay "$2" -headless) >"$work/out.txt" 2>&1 &
  pid=$!
}

# finish DATA REPLAY: a whole run, which must end with 0.
finish() {
  start "$1" "$2"
  wait "$pid"
  local code=$?
  if [ "$code" -ne 0 ]; then
    echo "a finished run ended with $code"
    tail -n 30 "$work/out.txt"
    exit 1
  fi
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The old files: a first run, with settings written by hand (no XML
# declaration) so that the program's own writing of them differs.
finish "$work/old" "$work/first.replay"
sed -i '/^<?xml/d' "$work/old/$product/config.xml"
# The new files: what the course writes over the old ones.
cp -a "$work/old" "$work/new"
begin=$(now_ms)
finish "$work/new" "$work/course.replay"
span=$(($(now_ms) - begin))
[ "$span" -gt 0 ] || span=1
changed=0
for file in "$work/old/$product"/*; do
  cmp -s "$file" "$work/new/$product/${file##*/}" || changed=$((changed + 1))
done
[ "$changed" -gt 0 ] || { echo "the course changes no file: nothing to catch"; exit 1; }

mkdir -p "$work/left"
temporaries=0
for kill in $(seq 1 "$kills"); do
  rm -rf "$work/data"
  cp -a "$work/old" "$work/data"
  # What the last kill left behind goes into this start.
  find "$work/left" -type f -exec mv -t "$work/data/$product" {} +
  # Every other kill falls in the last stretch of the run, where the files
  # are written.
  if [ $((kill % 2)) -eq 0 ]; then
    delay=$(((RANDOM * 32768 + RANDOM) % (span + 1)))
  else
    delay=$((span * 6 / 10 + RANDOM % (span / 2 + 1)))
  fi
  start "$work/data" "$work/course.replay"
  sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null

  for file in "$work/old/$product"/*; do
    [ -e "$work/data/$product/${file##*/}" ] || { echo "kill $kill at $delay ms: ${file##*/} is gone"; exit 1; }
  done
  for file in "$work/data/$product"/*; do
    name=${file##*/}
    case $name in
    *.tmp*)
      temporaries=$((temporaries + 1))
      mv "$file" "$work/left/"
      continue
      ;;
    esac
    if ! cmp -s "$file" "$work/old/$product/$name" && ! cmp -s "$file" "$work/new/$product/$name"; then
      echo "kill $kill at $delay ms of $span: $name is neither the old nor the new file"
      od -c "$file" | head -n 20
      exit 1
    fi
  done
done

# A last start over the last kill's leftovers, run to its end.
rm -rf "$work/data"
cp -a "$work/old" "$work/data"
find "$work/left" -type f -exec mv -t "$work/data/$product" {} +
finish "$work/data" "$work/course.replay"
left=$(find "$work/data" -name '*.tmp*')
[ -z "$left" ] || { echo "temporaries left after a finished run:"; echo "$left"; exit 1; }
for file in "$work/new/$product"/*; do
  cmp -s "$file" "$work/data/$product/${file##*/}" || { echo "${file##*/} differs after the last run"; exit 1; }
done
echo "ok: $kills kills over a run of $span ms, $temporaries temporaries left by kills and removed by the next start"
