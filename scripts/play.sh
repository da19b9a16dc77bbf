#!/usr/bin/env bash
# Installs what playing needs, builds the program and its game folder (no tests or benchmarks)
# and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --game
exec build/game/vorak-talmor "$@"
