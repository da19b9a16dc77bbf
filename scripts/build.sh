#!/usr/bin/env bash
# Configures and builds into build/: the game, its tests, test tools and benchmarks. --sanitize
# builds the same into build-asan/ under ASan + UBSan. --game builds only what playing needs:
# the program and its game folder build/game/ (tests already built there are left as they are).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORAK_TESTS=ON)
target=()
case "${1:-}" in
  --sanitize)
    dir=build-asan
    args=(-DCMAKE_BUILD_TYPE=Debug -DVORAK_SANITIZE=ON -DVORAK_TESTS=ON)
    ;;
  --game)
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    target=(--target vorak-talmor)
    ;;
esac
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" "${target[@]}"
