#!/usr/bin/env bash
# The real program under Xvfb plays a game of two computers from the title to the goal of a
# short board the test writes, and "戻る" is clicked while the goal's line
# "おめでとう、これで、あなたは、クリアです!!" shows: the game is not left. The tally runs to its
# last bonus and every panel shows its seat's place; "戻る" then leaves for the title and "終了"
# ends the program. Starts its own X server on a free display and ends only the processes it
# started.
# VORAK_SMOKE_SHOTS=folder keeps the screenshots of the click (goal-message.png) and of the ranking
# (goal-tally.png).
set -uo pipefail
build=${1:?build directory}
source "$(dirname "$0")/../support/game_window.sh"
copy_game "$build"
use_stager "$build" vorak-goal-tally
fail=0

# The goal five cells from the start; the speeds at their fastest.
write_short_map 5
write_settings "2 2 0 0" 0.01 1

# Something stands on the right half of the panel at X, which is flat while empty: its seat's
# place. With two seats the panels stand at 112 and 496.
placed() {  # X
  [ "$(/usr/bin/convert "$work/shot.png" -crop "90x80+$((wx + $1 + 92))+$((wy + 24 + 384 + 90))" +repage \
    -format '%[fx:standard_deviation>0.03]' info:)" = 1 ]
}

# Waits a minute at most for a line of the program's output after its first FROM lines.
said() { tail -n +"$(($2 + 1))" "$work/out" | grep -q -- "$1"; }
await_said() {  # PATTERN FROM
  for _ in $(seq 1200); do
    said "$1" "$2" && return 0
    sleep 0.05
  done
  echo "never saw '$1'; the program said:"
  tail -n 20 "$work/out" "$work/err"
  exit 1
}

start_x
start_game
start_from_title
await_said "^MSG おめでとう、これで、あなたは、クリアです!!$" 0
click_at "$(button_x 3 4)" 12
xdotool mousemove $((wx + 400)) $((wy + 590))
shot clicked
keep clicked goal-message.png
goal=$(grep -n "^MSG おめでとう" "$work/out" | head -n1 | cut -d: -f1)
# The game's closing line comes after the seats' turns and the tally, or at once after a leave.
await_said "^MSG おつかれさまでした$" "$goal"
if tail -n +"$goal" "$work/out" | grep -q "^MSG エンディングボーナス(×300倍)$"; then
  sleep 0.3  # the closing line scrolls in
  shot
  keep shot goal-tally.png
  placed 112 && placed 496 || { echo "not every panel shows its seat's place"; fail=1; }
  title_bar && { echo "the title is on show after the tally"; fail=1; }
else
  echo "the game was left at the goal; after it the program said:"
  tail -n +"$goal" "$work/out"
  exit 1
fi

click_at "$(button_x 3 4)" 12
await "the title" title_bar || exit 1
click_at "$(button_x 7 8)" 12
await_end "終了"
[ $fail -eq 0 ] && echo "the goal kept its tally"
exit $fail
