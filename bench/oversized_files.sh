#!/usr/bin/env bash
# The real program under its own Xvfb, measured from outside: its peak resident memory (VmHWM)
# on the title, after a click on the top bar (which plays the click sound), with the game folder
# as shipped and with one file far larger than any of its kind: a map of 100 MB in one line
# (selected at start), a map of 2 GB, a click sound of 1 GB (both sparse) and a picture of
# 31 KB that says it is 16000 x 16000. The goal: each within 1.3 times the shipped folder's peak,
# the program still running. Exits 1 when a case misses it.
#
#   bench/oversized_files.sh [BUILD_FOLDER]
#
# SETTLE (seconds on the title before the click and after it, 3) can be set in the environment.
# Ends only the processes it started.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
settle=${SETTLE:-3}
source "$root/tests/support/game_window.sh"
command -v perl >/dev/null || { echo "missing perl"; exit 1; }
start_x
# Without a sound device the game plays no sound: SDL's dummy driver stands in for one.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# A 1-bit grey PNG of 16000 x 16000 black pixels: 31 KB that decode to 768 MB of colour.
huge_png() {
  perl -MCompress::Zlib -e '
    my ($w, $h) = (16000, 16000);
    my $d = deflateInit(-Level => 9);
    my $z = "";
    for (1 .. $h) { my ($out) = $d->deflate("\0" x (1 + $w / 8)); $z .= $out; }
    my ($out) = $d->flush(); $z .= $out;
    sub chunk { my ($t, $b) = @_; pack("N", length $b) . $t . $b . pack("N", crc32($t . $b)) }
    print "\x89PNG\r\n\x1a\n", chunk("IHDR", pack("NNC5", $w, $h, 1, 0, 0, 0, 0)), chunk("IDAT", $z), chunk("IEND", "");
  '
}

# Runs the game over a fresh copy of the folder after SETUP (run inside it); sets peak (MB) and
# alive (yes or no).
measure() {  # SETUP
  rm -rf "$work/game"
  copy_game "$build"
  (cd "$work/game" && eval "$1")
  start_game
  sleep "$settle"
  click_at $((800 - 3 - 55 * 5 + 27)) 12  # "次の面": the click sound, the next map
  sleep "$settle"
  peak=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$gpid/status" 2>/dev/null)
  alive=no
  kill -0 "$gpid" 2>/dev/null && alive=yes
  kill "$gpid" 2>/dev/null
  wait "$gpid" 2>/dev/null
  local kept=() p  # gone: never to be signalled again
  for p in "${pids[@]}"; do [ "$p" = "$gpid" ] || kept+=("$p"); done
  pids=("${kept[@]}")
}

measure true
shipped=$peak
echo "machine: $(nproc) cores, $(uname -r); game: $build/game"
printf '%-44s %9s %7s %s\n' "game folder" "peak MB" "ratio" "running"
printf '%-44s %9s %7s %s\n' "as shipped" "$shipped" "1.00" "$alive"
status=0
for case in \
  "a map of 100 MB in one line|yes '00' | tr '\n' ' ' | head -c 104857600 >Vorak-Map/00-Huge.map" \
  "a map of 2 GB (sparse)|truncate -s 2G Vorak-Map/01-Standard.map" \
  "a click sound of 1 GB (sparse)|truncate -s 1G Vorak-Wav/QV-Click.wav" \
  "a picture that says it is 16000 x 16000|huge_png >Vorak-Pic/PicBgv.png"; do
  measure "${case#*|}"
  ratio=$(awk -v a="$peak" -v b="$shipped" 'BEGIN { printf "%.2f", a / b }')
  printf '%-44s %9s %7s %s\n' "${case%%|*}" "$peak" "$ratio" "$alive"
  awk -v r="$ratio" 'BEGIN { exit !(r <= 1.3) }' && [ "$alive" = yes ] || status=1
done
[ $status -eq 0 ] && echo "every case within 1.3 times the shipped peak" || echo "a case missed the goal"
exit $status
