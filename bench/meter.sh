# Sourced by the benchmark scripts that measure the real program from outside, after
# tests/support/xserver.sh (its work folder and the list of processes to end): processor time,
# memory, medians, and starts through the first-frame probe.
hz=$(getconf CLK_TCK)

# Processor time (user + system, all threads) of a process in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
# Resident memory now, and its peak so far, in MB.
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
peak_mb() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }

# Numbers one a line: "median (min to max)", and the median alone.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.0f (%.0f to %.0f)", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'; }
median_value() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts PROGRAM through the first-frame probe ($probe): sets pid and ms (-1 when no picture
# came). The program is ours to end (stop).
launch() {  # PROGRAM
  local out
  for _ in $(seq 100); do
    out=$("$probe" --log "$work/game.log" -- "$1" 2>"$work/probe.err") && break
    sleep 0.05  # the last window may still be on screen
  done
  read -r pid ms <<<"$out"
  [ -n "${pid:-}" ] || { echo "the probe failed:"; cat "$work/probe.err"; exit 1; }
  pids+=("$pid")
}

# Asks a process of ours to end, ends it outright after 5 s, and forgets it.
stop() {  # PID
  kill "$1" 2>/dev/null
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  local kept=() p
  for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  pids=("${kept[@]}")
}
