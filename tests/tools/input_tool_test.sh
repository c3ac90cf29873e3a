#!/usr/bin/env bash
# Usage: input_tool_test.sh CFTOOL
# Starts "cftool input" in a real window, types into it with xdotool and
# checks that the presses, releases, double click and typed text it prints
# are the ones sent. Runs on a display of its own, so that windows of tests
# running beside it cannot take the focus or the keys; skipped (77) without
# Xvfb and xdotool.
set -uo pipefail
cftool=$(realpath "$1")

source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"

rw_own_display 1280x1024 "$@"
rw_need xdotool
rw_start_work
rw_show_on_fail=("$work/out.txt" "$work/err.txt")
rw_user_folder
cd "$work"

"$cftool" input 30 >out.txt 2>err.txt &
pid=$!

rw_find_window "cftool input"
xdotool windowfocus --sync "$window" >/dev/null 2>&1
for _ in $(seq 1 50); do
  grep -q "^focus on" out.txt && break
  sleep 0.1
done
grep -q "^focus on" out.txt || fail "the window never got the input focus"

# The service polls once a frame: every key stays down for several frames.
hold() { xdotool keydown "$1"; sleep 0.08; xdotool keyup "$1"; sleep 0.08; }
for k in h e l l o; do hold "$k"; done
xdotool keydown shift; sleep 0.08; hold a; xdotool keyup shift; sleep 0.08
xdotool mousemove --window "$window" 40 40; sleep 0.1
# One xdotool run, so both presses fall well inside the 0.25 s of a double click.
xdotool mousedown 1 sleep 0.05 mouseup 1 sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
sleep 0.2
xdotool keydown Escape; sleep 0.08; xdotool keyup Escape

rw_wait_end 5 "Escape did not end cftool input"
[ "$code" -eq 0 ] || fail "cftool input ended with $code"

# Presses and releases of the keyboard (device 0) in order.
keys=$(grep -E '^(press|release) 0x0' out.txt | tr '\n' ' ')
want="press 0x023 release 0x023 press 0x012 release 0x012 press 0x026 release 0x026 press 0x026 release 0x026 press 0x018 release 0x018 press 0x02A press 0x01E release 0x01E release 0x02A press 0x001 "
[ "$keys" = "$want" ] || fail "keys: got '$keys', want '$want'"
text=$(grep '^text ' out.txt | tr '\n' ' ')
[ "$text" = 'text "h" text "e" text "l" text "l" text "o" text "A" text "\x1B" ' ] || fail "text: got '$text'"
grep -q '^press 0x103' out.txt || fail "no Shift on the modifier device"
mouse=$(grep -E '^(press|release) 0x2|^double click' out.txt | tr '\n' ' ')
[ "$mouse" = "press 0x200 release 0x200 press 0x200 double click release 0x200 " ] || fail "mouse: got '$mouse'"
echo "ok"
