#!/usr/bin/env bash
# The real program asked to end while it starts: SIGTERM as soon as its window exists, and a
# close from the window manager as soon as the window is on the desktop (which is from the start
# of start-up). Each ends the program with status 0 and the player's settings as they were read,
# not the defaults start-up holds before reading them. Starts its own X server on a free display
# and ends only the processes it started.
set -uo pipefail
build=${1:?build directory}
source "$(dirname "$0")/../support/game_window.sh"
copy_game "$build" wmctrl xwininfo
fail=0
file="$work/game/Vorak-Dat/Vorak.Vrk"
# A value of the settings file.
ini() {  # SECTION KEY
  tr -d '\r' <"$file" | awk -F= -v s="[$1]" -v k="$2" '/^\[/ { sec = $0 == s; next } sec && $1 == k { print $2; exit }'
}
on_screen() { xwininfo -id "$wid" 2>/dev/null | grep -q 'IsViewable'; }

start_x
for how in SIGTERM close; do
  write_settings "2 2 0 1" 0.3 2
  start_game
  if [ $how = SIGTERM ]; then
    kill -TERM "$gpid"
  else
    for _ in $(seq 200); do
      on_screen && break
      sleep 0.01
    done
    wmctrl -i -c "$wid"
  fi
  await_end "a $how during the start"
  got="$(ini PLAYER 0) $(ini PLAYER 1) $(ini PLAYER 2) $(ini PLAYER 3) $(ini SPEED MSG) $(ini MAP NOW)"
  [ "$got" = "2 2 0 1 0.3 2" ] || { echo "a $how during the start left the settings as '$got'"; fail=1; }
done

[ $fail -eq 0 ] && echo "every end asked for during the start kept the player's settings"
exit $fail
