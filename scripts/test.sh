#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test (unit and scenario tests) through ctest; then builds the phone page and runs its browser
# test (scripts/test-web.sh), which fails the run when a tool it needs cannot be had.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --web
cmake --preset debug >/dev/null
cmake --build --preset debug
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Window and render tests draw through Mesa's software renderer without a display.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --preset debug -j"$(nproc)"
bash scripts/test-web.sh
