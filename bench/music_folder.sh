#!/usr/bin/env bash
# The real program under its own Xvfb (openbox as window manager), measured from outside, with
# the music folder as shipped and with EXTRA more pieces of SIZE_KB each beside the game's five
# (pieces of five to ten minutes that a player may have put there): the time from launch to the
# first non-black picture and the peak resident memory on the title once its music plays
# (medians of RUNS starts each, after a warm-up start that measures the music's levels). The
# goal: within 1.5 times the shipped folder's time and 1.3 times its memory. Exits 1 when
# missed.
#
#   bench/music_folder.sh [BUILD_FOLDER]
#
# RUNS (5), SETTLE (seconds on the title before the memory is read, 4), EXTRA (300) and
# SIZE_KB (900) can be set in the environment. Ends only the processes it started.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
probe="$build/bench/first-frame-probe"
runs=${RUNS:-5}
settle=${SETTLE:-4}
extra=${EXTRA:-300}
size_kb=${SIZE_KB:-900}
[ -x "$probe" ] || { echo "missing $probe (scripts/build.sh builds it)"; exit 1; }
command -v perl >/dev/null || { echo "missing perl"; exit 1; }
source "$root/tests/support/game_window.sh"
source "$root/bench/meter.sh"
start_x
# Without a sound device the game plays no music: SDL's dummy driver stands in for one.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# COUNT standard MIDI files of KB each, all different: a note a beat under a sweep of the
# expression controller every 3 ticks (at 120 beats a minute, about 12 minutes for 900 KB).
pieces() {  # FOLDER COUNT KB
  mkdir -p "$1"
  perl -e '
    my ($dir, $count, $kb) = @ARGV;
    for my $n (1 .. $count) {
      my $t = pack("C*", 0, 0xC0, $n % 128);
      my $note = 0;
      while (length($t) < $kb * 1024 - 32) {
        my $next = 48 + ($n + length($t)) % 24;
        $t .= pack("C*", 0, 0x80, $note, 0) if $note;
        $t .= pack("C*", 0, 0x90, $next, 96);
        $note = $next;
        $t .= pack("C*", 3, 0xB0, 11, 64 + ($_ + $n) % 64) for 1 .. 160;
      }
      $t .= pack("C*", 0, 0x80, $note, 0, 0, 0xFF, 0x2F, 0);
      open(my $f, ">", sprintf("%s/Extra-%04d.mid", $dir, $n)) or die "$!";
      binmode $f;
      print $f "MThd", pack("Nnnn", 6, 0, 1, 480), "MTrk", pack("N", length $t), $t;
      close $f;
    }
  ' "$@"
}

# Starts the game over a fresh copy of the folder after SETUP (run inside it) RUNS times; sets
# ms and peak (medians).
measure() {  # SETUP
  rm -rf "$work/game"
  copy_game "$build"
  (cd "$work/game" && eval "$1")
  levels() {
    local n
    n=$(grep -c '=' "$work/game/Vorak-Dat/MusicLevels.ini" 2>/dev/null)
    echo "${n:-0}"
  }
  # Warm-up: the disk caches, and the levels of the game's five pieces (30 s at the most).
  launch "$game"
  for _ in $(seq 60); do
    [ "$(levels)" -ge 5 ] && break
    sleep 0.5
  done
  stop "$pid"
  : >"$work/ms"
  : >"$work/peak"
  for _ in $(seq "$runs"); do
    launch "$game"
    echo "$ms" >>"$work/ms"
    sleep "$settle"
    peak_mb "$pid" >>"$work/peak"
    echo >>"$work/peak"
    stop "$pid"
  done
  ms=$(median_value <"$work/ms")
  peak=$(grep . "$work/peak" | median_value)
}

pieces "$work/extra" "$extra" "$size_kb"
echo "machine: $(nproc) cores, $(uname -r); game: $build/game; medians of $runs starts"
printf '%-40s %16s %7s %14s %7s\n' "music folder" "first picture ms" "ratio" "peak memory MB" "ratio"
measure true
shipped_ms=$ms shipped_peak=$peak
printf '%-40s %16s %7s %14s %7s\n' "as shipped" "$ms" "1.00" "$peak" "1.00"
measure "cp -l '$work/extra/'*.mid Vorak-Wav/"
time_ratio=$(awk -v a="$ms" -v b="$shipped_ms" 'BEGIN { printf "%.2f", a / b }')
memory_ratio=$(awk -v a="$peak" -v b="$shipped_peak" 'BEGIN { printf "%.2f", a / b }')
printf '%-40s %16s %7s %14s %7s\n' "with $extra more pieces of $size_kb KB" "$ms" "$time_ratio" "$peak" "$memory_ratio"
if awk -v t="$time_ratio" -v m="$memory_ratio" -v ms="$ms" 'BEGIN { exit !(ms >= 0 && t <= 1.5 && m <= 1.3) }'; then
  echo "within 1.5 times the time and 1.3 times the memory"
else
  echo "the goal is missed"
  exit 1
fi
