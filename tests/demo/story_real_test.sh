#!/usr/bin/env bash
# Usage: story_real_test.sh PROGRAM CONTENT REPLAY_DATA [HEADLESS_OUTPUT]
# The whole story played by its replays as the headless demo test plays
# it, once without a window and once in a real one (under Xvfb when there
# is no display) with SDL's disk audio driver: both win the same games at
# the same frames, since the games deal their pieces from the game's
# random numbers and drawing draws none of those; a shot of each first-day
# scene and each second-day game as it is set up, before its first input,
# is not blank; and the sound file is not silent. HEADLESS_OUTPUT: the
# output of a headless run of the story (the demo test's, which ctest runs
# first), played here only when not given. The shots change no frame of
# the course, so that run needs none.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/real_window.sh"
headless_output=${4:-}
rw_replay_start "$@"
rw_show_on_fail=("$work/run/log.txt")

parts="demo_start demo_end story_cellar story_tower"
# The shots taken just before the next input after a click on an object:
# the first day's hall after its search, the library and the alchemy
# game; then the second day's games by the objects that open them, the
# cellar's, then the tower's. OBJECT/N: the object's Nth click opens the
# game (the stone door's first only says what it lacks).
games="umbrella:hall frog3:library item3:alchemy well:fish chest:fresco gate:maze pond:frogs mirror:mirror triangle_box:triangles
  telescope:stars dragon_tablet:dragon stone_door/2:stone safe:safe lock_panel:cracknet alembic:elements
  easel:painting easel_painted:painting_closeup spyglass:search"
# The second day's rooms, shot just before the first game of each opens.
rooms="well:cellar telescope:tower"

# One replay for both runs. Each game's shot lies just before its first
# input and each room's before its first game's seed, the movie's halfway
# through it and the basket's just before its skip, so the course keeps
# its frames.
for part in $parts; do [ -s "$data/$part.replay" ] || fail "no $part.replay"; done
for part in $parts; do cat "$data/$part.replay"; done |
  awk -v shots="$work/shots" -v games="$games" -v rooms="$rooms" '
  BEGIN {
    n = split(games, list)
    for (i = 1; i <= n; ++i) { split(list[i], p, ":"); split(p[1], o, "/"); game[o[1]] = p[2]; nth[o[1]] = (o[2] == "" ? 1 : o[2]) }
    n = split(rooms, list); for (i = 1; i <= n; ++i) { split(list[i], p, ":"); room[p[1]] = p[2] }
  }
  held != "" {
    if ($2 == "click-object" && ($3 in room)) {
      split(held, h, " ")
      wait = substr(h[1], 2) + 0
      if (wait > 2) { print "+" (wait - 2) " shot " shots "/" room[$3] ".png"; sub(/^\+[0-9]+/, "+2", held) }
      delete room[$3]
    }
    print held
    held = ""
  }
  $2 == "seed" { held = $0; next }
  /^\+800 click 512 384/ { print "+400 shot " shots "/movie.png"; print "+400 click 512 384"; movie = 1; next }
  /^\+2000 click-object skip/ { print "+1980 shot " shots "/basket.png"; print "+20 click-object skip"; basket = 1; next }
  pending != "" && /^\+[0-9]+ / {
    wait = substr($1, 2) + 0
    if (wait > 2) { print "+" (wait - 2) " shot " shots "/" pending ".png"; $1 = "+2" }
    pending = ""
  }
  { print }
  $2 == "click-object" && ($3 in game) && ++clicks[$3] == nth[$3] { pending = game[$3]; delete game[$3] }
  END {
    for (name in game) print "# no object " name " opens a game" > "/dev/stderr"
    for (name in room) print "# no seed comes before " name > "/dev/stderr"
    if (!movie) print "# no click ends the letter movie" > "/dev/stderr"
    if (!basket) print "# the basket is not skipped" > "/dev/stderr"
  }' \
    >"$work/story.replay" 2>"$work/awk.txt"
[ -s "$work/awk.txt" ] && fail "the story changed: $(cat "$work/awk.txt")"

if [ -n "$headless_output" ]; then
  [ -s "$headless_output" ] || fail "no headless output in $headless_output"
  cp "$headless_output" "$work/headless.txt"
else
  step "headless"
  rw_play headless 900 -replay "$work/story.replay" -headless
fi
step "in a window"
rw_user_folder window # a first start again
# Mesa's software renderer draws on the game's own thread (LP_NUM_THREADS
# 0): the run then takes one core, not two, and a quarter less time in all,
# and the other tests run beside it.
rw_play window 1500 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" LP_NUM_THREADS=0 -replay "$work/story.replay"

# The course by its frames: each game won (or skipped), each location
# shown, each achievement and the movie's end.
wins() {
  grep -oE '^replay [0-9]+ ((minigame-won|minigame-skipped|location-shown|achievement) [A-Za-z_0-9]+|window-hidden movie_player)$' \
    "$1" | awk '!seen[$0]++'
}
wins "$work/headless.txt" >"$work/headless_wins.txt"
wins "$work/window.txt" >"$work/window_wins.txt"
won=$(grep -c " minigame-won " "$work/headless_wins.txt")
[ "$won" -ge 16 ] || fail "headless, only $won games were won"
grep -qE " step (quit|end)$" "$work/headless.txt" || fail "headless, the story did not reach its end"
if ! diff "$work/headless_wins.txt" "$work/window_wins.txt"; then
  fail "the window's run took another course than the headless one (<: headless, >: window)"
fi
grep -qE " step (quit|end)$" "$work/window.txt" || fail "in a window, the story did not reach its end"

for pair in $games $rooms movie:movie basket:basket; do
  shot=$work/shots/${pair#*:}.png
  [ -s "$shot" ] || fail "${pair#*:}: no shot"
  colours=$(rw_png_colours "$shot")
  [ "$colours" -ge 8 ] || fail "${pair#*:}: blank shot ($colours values)"
done
# Not silent: the sound file holds bytes other than the silent ones.
[ -s "$work/sound.raw" ] || fail "no sound file"
loud=$(tr -d '\000\200\377' <"$work/sound.raw" | wc -c)
[ "$loud" -ge 1000 ] || fail "the sound is silent ($loud bytes)"
if [ -n "${CF_KEEP_SHOTS:-}" ]; then cp "$work"/shots/*.png "$CF_KEEP_SHOTS/"; fi
echo "ok: $won games won at the same frames in both runs, a shot of each first-day scene and second-day room and game, $loud sound bytes"
