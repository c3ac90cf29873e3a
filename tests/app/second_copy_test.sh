#!/usr/bin/env bash
# Usage: second_copy_test.sh PROGRAM CONTENT_DIR
# A second copy of the game ends before it touches the running copy's
# files: with the same runtime folder, and with a runtime folder of its own
# on the same user folder. Two copies on two user folders both run.
# Headless: no display needed.
set -uo pipefail
program=$(realpath "$1")
content=$(realpath "$2")

work=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill -KILL "$first" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p -m 700 "$work/runtime" "$work/runtime2"
cp -r "$content" "$work/a"
cp -r "$content" "$work/b"
rm -f "$work/a/log.txt" "$work/b/log.txt"
printf '0 move 512 384\n+100000 quit\n' >"$work/long.replay"
printf '0 move 512 384\n+10 quit\n' >"$work/short.replay"

# copy FOLDER RUNTIME DATA ARG...: the program in FOLDER with those folders,
# in a shell of its own that the program replaces.
copy() {
  (
    cd "$1" || exit 1
    HOME=$work XDG_RUNTIME_DIR=$2 XDG_DATA_HOME=$3 exec "$program" "${@:4}"
  )
}
start_copy() {
  cd "$1" || exit 1
  HOME=$work XDG_RUNTIME_DIR=$2 XDG_DATA_HOME=$3 exec "$program" "${@:4}"
}

start_copy "$work/a" "$work/runtime" "$work/data" -location hall -replay "$work/long.replay" -headless >"$work/first.txt" 2>&1 &
first=$!
for _ in $(seq 1 300); do
  grep -q "location-shown" "$work/a/log.txt" 2>/dev/null && break
  kill -0 "$first" 2>/dev/null || fail "the first copy ended early: $(tail -n 5 "$work/first.txt")"
  sleep 0.1
done
grep -q "location-shown" "$work/a/log.txt" || fail "the first copy did not reach the hall"
before=$(wc -c <"$work/a/log.txt")

for case in "same runtime folder|$work/a|$work/runtime" "own runtime folder|$work/b|$work/runtime2"; do
  IFS='|' read -r what folder runtime <<<"$case"
  rm -f "$work/b/log.txt"
  copy "$folder" "$runtime" "$work/data" -location hall -replay "$work/short.replay" -headless >"$work/second.txt" 2>&1
  code=$?
  [ "$code" -eq 1 ] || fail "$what: a second copy's replay ended with $code, not 1"
  grep -q "another copy of the game is running" "$work/second.txt" || fail "$what: no reason given"
  [ -e "$work/b/log.txt" ] && fail "$what: the second copy opened a log"
  [ "$(wc -c <"$work/a/log.txt")" -ge "$before" ] || fail "$what: the first copy's log was emptied"
  # Without a replay the second copy ends with 0, as quietly.
  copy "$folder" "$runtime" "$work/data" -location hall >"$work/second.txt" 2>&1
  code=$?
  [ "$code" -eq 0 ] || fail "$what: a second copy ended with $code, not 0"
  [ "$(wc -c <"$work/a/log.txt")" -ge "$before" ] || fail "$what: the first copy's log was emptied"
done
kill -0 "$first" 2>/dev/null || fail "the first copy did not run on"

# Another user folder is another player's: that copy runs.
copy "$work/b" "$work/runtime2" "$work/data2" -location hall -replay "$work/short.replay" -headless >"$work/other.txt" 2>&1 ||
  fail "a copy on another user folder did not run: $(tail -n 5 "$work/other.txt")"
kill -TERM "$first"
wait "$first"
code=$?
first=
[ "$code" -eq 0 ] || fail "the first copy ended with $code after SIGTERM"
echo "ok"
