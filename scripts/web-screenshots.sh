#!/usr/bin/env bash
# Remakes the phone page's pictures in docs/ (portrait with a notch and home indicator, a phone on its
# side, a desktop window, and the game in play) from a run of the browser test. Run it on purpose
# when the page's look changed; the test itself never writes into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/test-web.sh
for picture in web.png web-insets.png web-landscape-phone.png web-landscape-desktop.png; do
    cp "build/web-test/$picture" "docs/$picture"
done
echo "web-screenshots: docs/web.png docs/web-insets.png docs/web-landscape-phone.png docs/web-landscape-desktop.png"
