#!/usr/bin/env bash
# Runs the browser tests (tests/web/*.test.mjs, node's own test runner) against the browser build in
# build-web/, or in HEMLINE_WEB_DIR. They drive the system's Chromium through playwright-core from
# web/node_modules; both come from scripts/deps.sh. Screenshots go to build-web/test-output/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${HEMLINE_WEB_DIR:-$root/build-web}"

if [ ! -f "$build/index.html" ]; then
    echo "web-test: no browser build: $build/index.html is missing (make web builds it)" >&2
    exit 1
fi
if [ ! -d "$root/web/node_modules/playwright-core" ]; then
    echo "web-test: playwright-core is not installed in web/node_modules (scripts/deps.sh installs it)" >&2
    exit 1
fi

cd "$root"
HEMLINE_WEB_DIR="$build" exec node --test --test-reporter=spec tests/web/*.test.mjs
