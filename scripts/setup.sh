#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
# With --web also what the phone page needs: Debian's emscripten, the font cutter, brotli and zopfli for the
# build, and chromium, node and npm for the browser test.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libegl1 libegl-mesa0 libgl1-mesa-dri libgles-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  gnuplot-nox
)
web=0
for arg in "$@"; do
  case "$arg" in
    --web) web=1 ;;
    *) echo "setup: unknown option $arg (only --web)" >&2; exit 2 ;;
  esac
done
if [ "$web" = 1 ]; then
  packages+=(emscripten fonttools brotli zopfli chromium nodejs)
fi
# Installed means installed: a package removed with its settings kept still has a dpkg record.
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do
  if ! installed "$p"; then missing+=("$p"); fi
done
# Some node packages bring npm along (and refuse Debian's separate one): ask for it only when absent.
if [ "$web" = 1 ] && ! command -v npm >/dev/null 2>&1 && ! installed npm; then missing+=(npm); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "$web" = 1 ]; then
  for tool in emcc em++ pyftsubset brotli zopfli chromium node npm; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "setup: $tool is still missing after the install; the phone page cannot be built or tested" >&2
      exit 1
    fi
  done
fi
