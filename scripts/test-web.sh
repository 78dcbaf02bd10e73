#!/usr/bin/env bash
# The browser test: installs what the page needs when missing (Debian's emscripten, chromium, node and
# npm, then the pinned playwright-core), builds the page (ninja rebuilds only what changed) and plays it
# in headless chromium on a phone-sized touch screen, served precompressed as a host would. Prints the
# download size, the time to the first frame (also on a slow phone network) and the frames per second
# at pixel ratios 2 and 3. Its screenshots go to build/web-test/; scripts/web-screenshots.sh copies
# them into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
if [ ! -f tests/web/node_modules/playwright-core/package.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund)
fi
node tests/web/web-test.mjs "$PWD/web" "$PWD/build/web-test" "$PWD/build/h-web/glyphs.txt"
