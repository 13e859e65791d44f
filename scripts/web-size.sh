#!/usr/bin/env bash
# What a phone downloads for the browser build in build-web/ (or the folder given): raw, gzip -9 and
# brotli sizes of the page, the script and the wasm, their total, and of the single-file form, each
# held against its goal. The whole game, gzipped, should stay within 512 KB; the single file within
# the 2 MB playable-ad networks accept.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-web}"
readonly kib=1024
readonly game_goal=$((512 * kib))
readonly single_goal=$((2 * kib * kib))

if [ ! -f "$build/index.html" ]; then
    echo "web-size: no browser build: $build/index.html is missing (make web builds it)" >&2
    exit 1
fi
for tool in gzip brotli; do
    command -v "$tool" >/dev/null || { echo "web-size: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

kb() { awk -v bytes="$1" 'BEGIN { printf "%.1f KB", bytes / 1024 }'; }
raw_size() { wc -c <"$1"; }
gzip_size() { gzip -9c "$1" | wc -c; }
brotli_size() { brotli -c "$1" | wc -c; }
row() { printf '  %-28s %12s %12s %12s\n' "$1" "$2" "$3" "$4"; }

# Says how a size stands against its goal, in words.
verdict() {
    local what="$1" size="$2" goal="$3" goal_words="$4"
    if [ "$size" -le "$goal" ]; then
        echo "  $what is $(kb "$size"): within the $goal_words goal, $(kb $((goal - size))) to spare"
    else
        echo "  $what is $(kb "$size"): OVER the $goal_words goal by $(kb $((size - goal)))"
    fi
}

echo "web size of ${build#"$root"/} (KB = 1024 bytes)"
row file raw "gzip -9" brotli
total_raw=0 total_gzip=0 total_brotli=0
for name in index.html hemline.js hemline.wasm; do
    file="$build/$name"
    if [ ! -f "$file" ]; then
        echo "web-size: $file is missing: the build is incomplete" >&2
        exit 1
    fi
    raw=$(raw_size "$file") gz=$(gzip_size "$file") br=$(brotli_size "$file")
    row "$name" "$(kb "$raw")" "$(kb "$gz")" "$(kb "$br")"
    total_raw=$((total_raw + raw)) total_gzip=$((total_gzip + gz)) total_brotli=$((total_brotli + br))
done
row "total (the game)" "$(kb "$total_raw")" "$(kb "$total_gzip")" "$(kb "$total_brotli")"

single="$build/hemline.html"
if [ -f "$single" ]; then
    single_raw=$(raw_size "$single")
    row "hemline.html (single file)" "$(kb "$single_raw")" "$(kb "$(gzip_size "$single")")" \
        "$(kb "$(brotli_size "$single")")"
fi

echo "goals:"
verdict "the whole game, gzipped," "$total_gzip" "$game_goal" "512 KB"
if [ -f "$single" ]; then
    verdict "the single file, as shipped," "$single_raw" "$single_goal" "2 MB"
else
    echo "  the single file is not built (make web-single builds it)"
fi
