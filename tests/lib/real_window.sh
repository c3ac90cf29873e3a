# Sourced by the test scripts that start the game or cftool: a display of
# the test's own, a work folder removed at the end (with the program started
# in it, whose pid is $pid), a user folder of its own, and the program's
# window found by its process.
#
#   rw_own_display SCREEN "$@"  runs the script again on an Xvfb display of
#                               its own (SCREEN, e.g. 800x600; empty:
#                               1280x1024, and the current display when
#                               there is no Xvfb)
#   rw_need TOOL...             skips (77) when a tool is missing
#   rw_start_work               $work, removed at exit with $pid killed
#   rw_user_folder [window [WxH]]
#                               fresh data, runtime and home folders below
#                               $work; "window": settings that ask for one
#                               (of WxH pixels: the settings' own when not
#                               given)
#   rw_game_folder              rw_start_work and rw_user_folder window,
#                               with $work/run to start the game in; fail
#                               shows its log
#   rw_copy_lists CONTENT DEST  the resource lists and the particle
#                               effects the program opens
#   rw_replay_folder CONTENT [window]
#                               rw_start_work, rw_user_folder, $work/shots
#                               and $work/run holding CONTENT's lists
#   rw_replay_start PROGRAM CONTENT [DATA]
#                               the start of a script that plays replays:
#                               $program, $content and $data, its own
#                               display (rw_own_display) and
#                               rw_replay_folder with settings that ask for
#                               a window
#   rw_play NAME SECONDS [VAR=VALUE...] ARG...
#                               $program with ARG... in $work/run (the
#                               VAR=VALUE words go to its environment), its
#                               output in $work/NAME.txt (errors NAME.err);
#                               fails with their ends unless it ends with 0
#                               in time
#   rw_png_colours PNG          how many values a sample of a picture's
#                               bytes takes: a blank one takes few
#   rw_python ARG...            python3 with tests/lib's modules (png_rows:
#                               a shot's rows and pixels)
#   rw_find_window [WHAT]       the first visible window of $pid: $window
#   rw_no_other_window          fails when a window other than $window
#                               shows (a message box holds the program)
#   rw_wait_log TEXT SECONDS WHY  waits for a line holding TEXT in log.txt
#   rw_wait_end SECONDS WHY     waits for $pid to end: its exit code in $code
#   rw_close_window             Alt+F4 from outside, then rw_wait_end
#   step TEXT, fail TEXT        progress lines; fail also shows the files
#                               named in rw_show_on_fail and exits 1

rw_show_on_fail=()
pid=
work=

step() { echo "[${SECONDS}s] $*"; }
fail() {
  echo "[${SECONDS}s] FAIL: $*"
  local file
  for file in "${rw_show_on_fail[@]}"; do
    [ -f "$file" ] && { echo "-- ${file##*/}:"; cat "$file"; }
  done
  exit 1
}

# Its own display, so that windows of tests running beside it never take
# its focus or its keys.
rw_own_display() {
  local screen=$1
  shift
  if [ -z "${CF_OWN_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
    export CF_OWN_DISPLAY=1
    # Xvfb takes a free display number itself (-displayfd): a number picked
    # beforehand, as xvfb-run -a does, can be taken by a test starting
    # beside this one in the meantime, and then the script never runs.
    # -noreset: when its last client leaves, Xvfb resets and drops the
    # connections still being set up, so a program opening the display
    # just as a window search ends would find none.
    local numbers xvfb number= code=0
    numbers=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${screen:-1280x1024}x24" -nolisten tcp -noreset 3>"$numbers" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 1 400); do
      number=$(tr -dc 0-9 <"$numbers")
      [ -n "$number" ] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.05
    done
    rm -f "$numbers"
    [ -n "$number" ] || { kill "$xvfb" 2>/dev/null; echo "Xvfb did not start"; exit 1; }
    DISPLAY=:$number XAUTHORITY=/dev/null "$0" "$@" || code=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    exit "$code"
  fi
  # A screen of a given size can only be one of its own.
  [ -z "$screen" ] || [ -n "${CF_OWN_DISPLAY:-}" ] || { echo "no Xvfb"; exit 77; }
  [ -n "${DISPLAY:-}" ] || { echo "no display and no Xvfb"; exit 77; }
}

rw_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool missing"; exit 77; }
  done
}

rw_cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
rw_start_work() {
  work=$(mktemp -d)
  trap rw_cleanup EXIT
}

# Own lock, data and home folders: a copy of the game running on this
# machine does not count as the first copy, and no run reads or writes the
# user's settings, or those of the folder it was started in.
rw_user_folder() {
  rm -rf "$work/data" "$work/runtime"
  mkdir -p -m 700 "$work/runtime" "$work/data"
  export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data HOME=$work
  if [ "${1:-}" = window ]; then
    # The game starts full screen unless its settings ask for a window.
    mkdir -p "$work/data/quillbox/Copperfen_Manor"
    local size=
    if [ -n "${2:-}" ]; then
      printf -v size '\t<video.width value="%s"/>\n\t<video.height value="%s"/>\n' "${2%x*}" "${2#*x}"
    fi
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<config>\n\t<video.window value="true"/>\n%s</config>\n' "$size" \
      >"$work/data/quillbox/Copperfen_Manor/config.xml"
  fi
}

rw_game_folder() {
  rw_start_work
  rw_show_on_fail=("$work/run/log.txt")
  rw_user_folder window
  mkdir -p "$work/run"
}

# Only the lists and the effects, not what a run of the program left
# beside them. A missing effect shows a message box, and where the display
# can draw one it holds the program until it is dismissed.
rw_copy_lists() {
  mkdir -p "$2"
  local list
  for list in "$1"/{game_pack,lang_pack,audio_pack,splash,add_textures,particles} "$1"/lang_pack.*; do
    [ -e "$list" ] && cp -r "$list" "$2/"
  done
}

rw_replay_folder() {
  rw_start_work
  rw_user_folder "${2:-}"
  mkdir -p "$work/shots"
  rw_copy_lists "$1" "$work/run"
}

rw_replay_start() {
  program=$1
  content=$2
  data=${3:-}
  rw_own_display "" "$@"
  rw_replay_folder "$content" window
}

rw_play() {
  local name=$1 seconds=$2
  shift 2
  local vars=()
  while [ $# -gt 0 ] && [[ "$1" == [A-Z_]*=* ]]; do
    vars+=("$1")
    shift
  done
  (cd "$work/run" && env "${vars[@]}" timeout "$seconds" "$program" "$@" >"$work/$name.txt" 2>"$work/$name.err")
  local code=$?
  [ "$code" -eq 0 ] && return 0
  echo "$name: exit code $code"
  tail -n 30 "$work/$name.txt"
  tail -n 10 "$work/$name.err"
  exit 1
}

rw_png_colours() {
  rw_python - "$1" <<'PY'
import sys
from png_rows import decompressed
print(len(set(decompressed(sys.argv[1])[3][::97])))
PY
}

# rw_python ARG...: python3 with this folder's modules (png_rows). The
# system's python3, the one tools/deps.sh installs, where there is one: a
# python3 found first on the PATH may be a version manager's shim, which
# takes a second of CPU to start, and the scripts start it once a shot.
rw_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rw_python3=python3
[ -x /usr/bin/python3 ] && rw_python3=/usr/bin/python3
rw_python() {
  PYTHONPATH=$rw_lib${PYTHONPATH:+:$PYTHONPATH} "$rw_python3" "$@"
}

# A deadline, not a count of tries: on two busy cores the start alone may
# take a minute, and each search then takes longer too.
rw_find_window() {
  window=
  local deadline=$((SECONDS + 150))
  while [ "$SECONDS" -lt "$deadline" ]; do
    window=$(timeout 10 xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "${1:-the program} ended before its window appeared (the display $DISPLAY: $(timeout 10 xdotool getdisplaygeometry 2>&1 | head -n 1))"
    sleep 0.1
  done
  rw_show_stuck
  fail "no window appeared in 150 s"
}

# What a program that shows nothing is doing: its windows, mapped or not,
# and its threads' stacks (when gdb is there), for the log of the failure.
rw_show_stuck() {
  echo "-- windows of $pid, mapped or not: $(timeout 10 xdotool search --pid "$pid" 2>/dev/null | tr '\n' ' ')"
  if command -v gdb >/dev/null 2>&1; then
    echo "-- stacks of $pid:"
    timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt 30" 2>&1 | grep -E '^(Thread|#)' | head -n 200
  fi
}

# The display is the test's own: any other window is one the program opened
# beside its own, a message box waiting for a click.
rw_no_other_window() {
  local other name
  for other in $(timeout 10 xdotool search --onlyvisible --name '' 2>/dev/null); do
    [ "$other" = "$window" ] && continue
    name=$(timeout 10 xdotool getwindowname "$other" 2>/dev/null)
    fail "a window '$name' showed beside the program's and holds it"
  done
}

rw_wait_log() {
  local _
  for _ in $(seq 1 $(($2 * 10))); do
    grep -q -- "$1" log.txt 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended: $3"
    sleep 0.1
  done
  rw_no_other_window
  fail "$3"
}

rw_wait_end() {
  local _
  for _ in $(seq 1 $(($1 * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$2"
  wait "$pid"
  code=$?
  pid=
}

rw_close_window() {
  step "sending Alt+F4"
  timeout 10 xdotool key --window "$window" alt+F4 >/dev/null 2>&1
  rw_wait_end 10 "the program did not end after the close request"
}
