#!/usr/bin/env bash
# How each shipped board plays between four computers: the passes to the goal and the share of
# turns that a stop cell (止まれ) ended, over seeded games (seeds 1 to GAMES), the boards at once.
#   tools/autoplay/boards.sh [GAMES, default 100]
set -uo pipefail
export LC_COLLATE=C
cd "$(dirname "$0")/../.."
games=${1:-100}
scripts/build.sh >/dev/null || exit 1
work=$(mktemp -d /tmp/vorak-boards.XXXXXX)
trap 'rm -rf "$work"' EXIT
maps=(assets/maps/*.map)
pids=()
for i in "${!maps[@]}"; do
  build/tools/autoplay/vorak-autoplay --map "$(basename "${maps[$i]}")" --games "$games" --summary >"$work/$i.out" &
  pids+=($!)
done
fail=0
for i in "${!maps[@]}"; do
  wait "${pids[$i]}" || fail=1
  echo "$(basename "${maps[$i]}"):"
  tail -n 2 "$work/$i.out" | sed 's/^/  /'
done
exit $fail
