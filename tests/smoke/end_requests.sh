#!/usr/bin/env bash
# The real program asked to end while four computers play: SIGTERM, then SIGINT, end it with
# status 0 and its settings written. With settings that cannot be written (a folder in the
# file's place), SIGTERM still ends it at once, while a close of the window first says so in a
# box, which Return closes. Starts its own X server on a free display and ends only the
# processes it started. VORAK_SMOKE_SHOTS=folder keeps the screenshot of the box.
set -uo pipefail
build=${1:?build directory}
source "$(dirname "$0")/../support/game_window.sh"
copy_game "$build" wmctrl /usr/bin/compare
fail=0
dat="$work/game/Vorak-Dat"
# Started in the background by a script, the program would find SIGINT ignored: a terminal's
# Ctrl+C reaches it with the default action, and so does this.
printf '#!/bin/sh\nexec env --default-signal=INT "$(dirname "$0")/vorak-talmor"\n' >"$work/game/run.sh"
chmod +x "$work/game/run.sh"
game="$work/game/run.sh"

# A game of four computers at a quick pace, a few seconds in.
game_running() {
  write_settings "2 2 2 2" 0.05 2
  xdotool mousemove 0 0
  start_game
  start_from_title
  sleep 2
}
# The program has ended well: status 0, settings written (unless told they cannot be).
ended_well() {  # WHAT [unwritable]
  await_end "$1"
  if [ -z "${2:-}" ]; then
    grep -q "^NOW=2" "$dat/Vorak.Vrk" || { echo "the settings were not written on $1"; fail=1; }
  else
    grep -q "settings could not be saved" "$work/err" || { echo "nothing said on stderr on $1"; fail=1; }
  fi
}

start_x
for sig in TERM INT; do
  game_running
  rm -f "$dat/Vorak.Vrk"
  kill -$sig "$gpid"
  ended_well "SIG$sig during a game"
done

game_running
rm -f "$dat/Vorak.Vrk"
mkdir "$dat/Vorak.Vrk"
kill -TERM "$gpid"
ended_well "SIGTERM with settings that cannot be written" unwritable

game_running
rm -f "$dat/Vorak.Vrk"
mkdir "$dat/Vorak.Vrk"
wmctrl -i -c "$wid"
# The box's face in the middle of the window, and the game held still behind it.
box_up() { pixel_is 400 270 F0F0F0; }
await "the box that says the settings were not written" box_up
keep shot settings-not-saved.png
cp "$work/shot.png" "$work/box.png"
sleep 1
shot
[ "$(diff_at "$work/box.png" "$work/shot.png" 0 0 800 600)" = 0 ] || { echo "the game went on behind the box"; fail=1; }
kill -0 "$gpid" 2>/dev/null || { echo "the program ended before the box was closed"; fail=1; }
xdotool key Return
ended_well "a close with settings that cannot be written" unwritable

[ $fail -eq 0 ] && echo "every request to end ended the program well"
exit $fail
