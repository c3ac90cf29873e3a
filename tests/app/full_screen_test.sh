#!/usr/bin/env bash
# Usage: full_screen_test.sh PROGRAM CONTENT_DIR SCREEN [wm]
# The program as a player first starts it: no settings file, so full screen.
# On an Xvfb screen of SCREEN (e.g. 1920x1080), bare or with openbox ("wm"),
# the window covers the screen, the intro and the main menu fill it scaled
# with their 4:3 aspect kept (read back at points inside, bars black), a
# click on a scaled button acts, and the options' full-screen switch goes
# to a window and back, and a window over a bar leaves no trace when it
# goes. Skipped (77) without Xvfb, xdotool, xwd or xlogo.
set -uo pipefail
program=$(realpath "$1")
content=$(realpath "$2")
screen=$3
wm=${4:-}

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display "$screen" "$program" "$content" "$screen" "$wm"
rw_need xdotool xwd xlogo
[ -z "$wm" ] || rw_need openbox
rw_start_work
rw_show_on_fail=("$work/run/log.txt")
rw_user_folder   # no settings file at all
export SDL_AUDIODRIVER=dummy
rw_copy_lists "$content" "$work/run"
cd "$work/run"
if [ -n "$wm" ]; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  trap 'kill "$wm_pid" 2>/dev/null; rw_cleanup' EXIT
  sleep 1
fi

sw=${screen%x*} sh=${screen#*x}
# Where the 1024 x 768 frame lies when it is fitted to the screen.
if [ $((sw * 768)) -gt $((sh * 1024)) ]; then
  ph=$sh pw=$(((sh * 1024 + 384) / 768)); px=$(((sw - pw) / 2)) py=0
else
  pw=$sw ph=$(((sw * 768 + 512) / 1024)); px=0 py=$(((sh - ph) / 2))
fi
step "the frame should lie at $px,$py, ${pw}x$ph"
# Screen point of a game point.
sx() { echo $((px + $1 * pw / 1024)); }
sy() { echo $((py + $1 * ph / 768)); }

word() { od -An -tu1 -j "$1" -N4 shot.xwd | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
grab() {
  xwd -silent -root -out shot.xwd || fail "xwd"
  header=$(word 0) byte_order=$(word 28) line=$(word 48) colours=$(word 76)
}
# The screen pixel X Y as "r g b".
pixel() {
  read -r b0 b1 b2 b3 < <(od -An -tu1 -j $((header + colours * 12 + $2 * line + $1 * 4)) -N4 shot.xwd)
  if [ "$byte_order" -eq 0 ]; then echo "$b2 $b1 $b0"; else echo "$b1 $b2 $b3"; fi
}
black() { [ "$(pixel "$1" "$2")" = "0 0 0" ]; }
# Red at least MIN.
reddish() { local r g b; read -r r g b < <(pixel "$1" "$2"); [ "$r" -ge "$3" ]; }
# At least MIN in every channel.
lit() { local r g b; read -r r g b < <(pixel "$1" "$2"); [ "$r" -ge "$3" ] && [ "$g" -ge "$3" ] && [ "$b" -ge "$3" ]; }
bars_black() {
  if [ "$px" -gt 0 ]; then
    for y in 0 $((sh / 2)) $((sh - 1)); do
      black 0 "$y" && black $((px - 1)) "$y" && black $((px + pw)) "$y" && black $((sw - 1)) "$y" ||
        fail "$1: the bars are not black at row $y"
    done
  fi
  if [ "$py" -gt 0 ]; then
    for x in 0 $((sw / 2)) $((sw - 1)); do
      black "$x" 0 && black "$x" $((py - 1)) && black "$x" $((py + ph)) && black "$x" $((sh - 1)) ||
        fail "$1: the bars are not black at column $x"
    done
  fi
}
# waits up to SECONDS for a condition on a fresh grab
wait_for() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq 1 "$seconds"); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended waiting for $what"
    grab
    "$@" && return 0
    sleep 1
  done
  fail "no $what after $seconds s"
}
window_is() {
  local g
  g=$(timeout 10 xdotool getwindowgeometry "$window" 2>/dev/null)
  echo "$g" | grep -q "Geometry: $1\$"
}

step "starting $program with no settings, screen $screen${wm:+ with openbox}"
"$program" &
pid=$!
rw_find_window
for _ in $(seq 1 40); do window_is "$screen" && break; sleep 0.25; done
window_is "$screen" || fail "the window is not $screen: $(xdotool getwindowgeometry "$window")"

# The intro: its dark grey frame from corner to corner, black bars beside.
intro() { lit "$(sx 3)" "$(sy 3)" 10 && lit "$(sx 1020)" "$(sy 764)" 10 && lit "$(sx 3)" "$(sy 764)" 10; }
wait_for 20 "intro filling the frame" intro
bars_black "the intro"
step "the intro fills the frame"

# The main menu with the name window of a first start: the moon at the top
# right, the name window's brown Cancel, the sky's corners lit.
menu() { lit "$(sx 904)" "$(sy 85)" 200 && reddish "$(sx 592)" "$(sy 468)" 80 && lit "$(sx 3)" "$(sy 3)" 15; }
wait_for 60 "main menu" menu
bars_black "the main menu"
step "the main menu fills the frame"

# Between frames only the picture is sent to the display; a window that
# lay over a bar and goes must not leave its pixels there.
if [ "$px" -gt 0 ]; then over="100x100+0+$((sh / 2 - 50))"; else over="100x100+0+0"; fi
xlogo -geometry "$over" &
logo=$!
sleep 1.5
kill "$logo" 2>/dev/null
wait "$logo" 2>/dev/null
sleep 1
grab
bars_black "the main menu after a window over a bar went"
step "the bars are black again after a window over one went"

# A name, then clicks on scaled buttons: the name window's OK, Options.
xdotool type --delay 80 Anna
sleep 0.5
click() { xdotool mousemove "$(sx "$1")" "$(sy "$2")"; sleep 0.3; xdotool click 1; }
click 432 468
# The name window goes: its frame shows the sky again.
# The name window's brown fill at its left gives way to the greyer sky.
sky() { local r g b; read -r r g b < <(pixel "$1" "$2"); [ "$g" -ge "$r" ]; }
gone() { sky "$(sx 300)" "$(sy 300)"; }
wait_for 10 "name window closing after a click on its OK" gone
step "a click on the scaled OK closed the name window"

click 512 408
sleep 1.5
grab
step "options open; switching to a window"
click 512 348   # the full-screen switch
sleep 0.5
click 432 568   # OK
for _ in $(seq 1 40); do window_is 1024x768 && break; sleep 0.25; done
window_is 1024x768 || fail "the switch did not give a 1024x768 window: $(xdotool getwindowgeometry "$window")"
step "a window"

# Back to full screen: the window's own pixels are the game's now.
sleep 1
read -r ox oy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
xdotool mousemove $((ox + 512)) $((oy + 408)); sleep 0.3; xdotool click 1
sleep 1.5
xdotool mousemove $((ox + 512)) $((oy + 348)); sleep 0.3; xdotool click 1
sleep 0.5
xdotool mousemove $((ox + 432)) $((oy + 568)); sleep 0.3; xdotool click 1
for _ in $(seq 1 40); do window_is "$screen" && break; sleep 0.25; done
window_is "$screen" || fail "the switch did not bring full screen back: $(xdotool getwindowgeometry "$window")"
menu_again() { lit "$(sx 904)" "$(sy 85)" 200 && lit "$(sx 3)" "$(sy 3)" 15; }
wait_for 10 "main menu in full screen again" menu_again
bars_black "the main menu again"
step "full screen again"

kill -TERM "$pid"
rw_wait_end 20 "the program did not end on SIGTERM"
[ "$code" -eq 0 ] || fail "the program ended with $code"
grep -q 'video.window value="false"' "$work/data/quillbox/Copperfen_Manor/config.xml" ||
  fail "the settings do not keep full screen"
step "ok"
