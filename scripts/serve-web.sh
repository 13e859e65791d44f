#!/usr/bin/env bash
# Serves the browser build (build-web/) on port ${PORT:-8080} of every network interface, and prints
# the addresses to open: this machine's, and the one a phone on the same network can reach.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${PORT:-8080}
if [ ! -f "$root/build-web/index.html" ]; then
    echo "serve: build-web/index.html is missing; run make web first" >&2
    exit 1
fi
echo "serve: open http://localhost:$port/ here"
for address in $(hostname -I 2>/dev/null); do
    case "$address" in
    *:*) ;;
    *) echo "serve: or http://$address:$port/ on a phone on the same network" ;;
    esac
done
echo "serve: the single-file game is http://localhost:$port/hemline.html (after make web-single); Ctrl-C stops"
exec python3 -m http.server "$port" --bind 0.0.0.0 --directory "$root/build-web"
