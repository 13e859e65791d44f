#!/usr/bin/env bash
# Runs clang-tidy (the repo's .clang-tidy) over every source of src/ and tests/ in the given build's
# compilation database, prints each finding once, and fails when there is any.
# Usage: scripts/tidy.sh [build-dir]   (default build-asan, the clang preset; TIDY_JOBS=N to share the machine)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$root" && realpath "${1:-build-asan}")

if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: no $build/compile_commands.json; configure the preset first" >&2
    exit 2
fi

log="$build/clang-tidy.log"
status=0
# run-clang-tidy colours its output whatever the terminal; the log keeps plain text.
run-clang-tidy -p "$build" -j "${TIDY_JOBS:-$(nproc)}" -quiet "^$root/(src|tests)/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" ||
    status=$?

# A header's finding shows up once for every source that includes it: count it once.
# A header reached as folder/../other/File.h is named by its plain path.
mapfile -t findings < <(grep -E '^/[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$log" | sed -E ':a; s#[^/]+/\.\./##; ta' |
    sed "s|^$root/||" | sort -u)

if [ ${#findings[@]} -gt 0 ]; then
    printf '%s\n' "${findings[@]}"
    echo
    printf '%s\n' "${findings[@]}" | cut -d: -f1 | sort | uniq -c | sort -rn
    echo "tidy: ${#findings[@]} findings (notes and fixes in $log)" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "tidy: clang-tidy failed (see $log)" >&2
    exit 1
fi
echo "tidy: no findings"
