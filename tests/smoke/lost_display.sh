#!/usr/bin/env bash
# The real program loses its display: its window killed (what `xdotool windowkill` and a broken
# connection do), on the title and during a game of computers, several times over, and at last
# the X server itself ends. Each time the program ends at once with status 1, says why on stderr
# and has written its settings; it never stays behind without a window. Starts its own X server
# on a free display and ends only the processes it started.
set -uo pipefail
build=${1:?build directory}
source "$(dirname "$0")/../support/game_window.sh"
copy_game "$build"
fail=0
dat="$work/game/Vorak-Dat"

# Four computers at a quick pace.
fresh_settings() { write_settings "2 2 2 2" 0.05 2; }
# The program has ended within five seconds, with status 1, its word on stderr and the settings
# written anew (the map chosen at start is kept in them).
ended_as_lost() {  # WHAT
  for _ in $(seq 100); do
    kill -0 "$gpid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$gpid" 2>/dev/null; then
    echo "the program stayed behind after $1 ($(ps -o %cpu= -p "$gpid")% of a core)"
    fail=1
    kill -KILL "$gpid"
    wait "$gpid" 2>/dev/null
    return
  fi
  wait "$gpid"
  local rc=$?
  [ $rc -eq 1 ] || { echo "the program ended with $rc after $1"; fail=1; }
  grep -q "the display is gone" "$work/err" || { echo "nothing said after $1:"; cat "$work/err"; fail=1; }
  grep -q "^NOW=2" "$dat/Vorak.Vrk" 2>/dev/null || { echo "the settings were not written after $1"; fail=1; }
  grep -qi "sanitizer" "$work/err" && { echo "the sanitizer spoke after $1:"; cat "$work/err"; fail=1; }
}

start_x
for try in 1 2 3 4 5 6; do
  fresh_settings
  start_game
  await "the title screen" title_bar || exit 1
  where="the title"
  if [ $((try % 2)) -eq 0 ]; then
    start_from_title
    sleep 1.$try
    where="a game"
  fi
  rm -f "$dat/Vorak.Vrk"
  xdotool windowkill "$wid"
  ended_as_lost "its window was killed on $where (try $try)"
done

# The X server goes, the game in the middle of a game.
fresh_settings
start_game
start_from_title
sleep 1
rm -f "$dat/Vorak.Vrk"
kill "${pids[0]}"  # Xvfb, started first
ended_as_lost "the X server ended"

[ $fail -eq 0 ] && echo "the program ended well each time its display was lost"
exit $fail
