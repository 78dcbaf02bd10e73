#!/usr/bin/env bash
# Serves the built phone page (web/) with its precompressed files, as a phone would get it from a
# proper host. Usage: scripts/serve-web.sh [port] [host]   (default 8080 on 127.0.0.1; give the
# machine's address as host to open the page from a phone on the same network).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f web/index.js ]; then
    echo "serve-web: no web/ build yet; run scripts/build-web.sh first" >&2
    exit 1
fi
exec node scripts/web-server.mjs web "${1:-8080}" "${2:-127.0.0.1}"
