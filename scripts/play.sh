#!/usr/bin/env bash
# Installs what is missing, builds the optimized game and starts it in a window.
# Arguments are passed to the game (e.g. --headless --autoplay, --screenshot out.png).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target shark-game
exec ./build/release/shark-game "$@"
