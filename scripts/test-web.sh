#!/usr/bin/env bash
# The web test: builds the page when emcc is here (ninja rebuilds only what changed), installs Debian's
# chromium and the pinned playwright-core when missing, then plays the page in headless chromium on
# a phone-sized touch screen. Prints the time from opening the page to the first game frame.
set -euo pipefail
cd "$(dirname "$0")/.."

updated=0
install() {
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    if [ "$updated" = 0 ]; then $sudo apt-get update; updated=1; fi
    $sudo apt-get install -y "$@"
}

if command -v emcc >/dev/null 2>&1; then
    bash scripts/build-web.sh
elif [ ! -f web/index.js ]; then
    echo "test-web: no web/ build and no emcc to make one (run scripts/build-web.sh)" >&2
    exit 1
fi
dpkg -s chromium >/dev/null 2>&1 || install chromium
dpkg -s nodejs >/dev/null 2>&1 || install nodejs npm
if [ ! -f tests/web/node_modules/playwright-core/package.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund)
fi
mkdir -p docs
node tests/web/web-test.mjs "$PWD/web" "$PWD/docs/web.png"
