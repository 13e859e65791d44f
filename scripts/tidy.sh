#!/usr/bin/env bash
# Runs clang-tidy (the repo's .clang-tidy) over the sources of src/ and tests/ in the given build's
# compilation database, prints each finding once, and fails when there is any.
# Usage: scripts/tidy.sh [--changed | --record] [build-dir]   (default build-asan, the clang preset;
#                                                               TIDY_JOBS=N to share the machine)
#   (neither)  every source.
#   --changed  only what can have changed since the commit .tidy-clean names, where every source was
#              found clean: the sources changed since, every source including a changed header, directly
#              or through other headers, and every source whose compile flags are not the ones recorded
#              with it (a new source among them). Every source when that commit is not in this clone,
#              clang-tidy is another version, or the checks or this script changed.
#   --record   every source; when none has a finding and nothing is left uncommitted, .tidy-clean
#              names the checked commit and each source's flags, for later --changed runs (commit it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=all
case "${1:-}" in
--changed | --record)
    mode=${1#--}
    shift
    ;;
esac
build=$(cd "$root" && realpath "${1:-build-asan}")
record="$root/.tidy-clean"

if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: no $build/compile_commands.json; configure the preset first" >&2
    exit 2
fi

tidy_version() { clang-tidy --version | sed -n 's/.*LLVM version \([^ ]*\).*/\1/p'; }

# Prints the sources to check, one per line relative to the root, or "all".
changed_sources() {
    local commit version
    commit=$(sed -n 's/^commit //p' "$record" 2>/dev/null || true)
    version=$(sed -n 's/^clang-tidy //p' "$record" 2>/dev/null || true)
    if [ -z "$commit" ]; then
        echo "tidy: .tidy-clean names no clean commit: checking every source" >&2
        echo all
        return
    fi
    if ! git -C "$root" cat-file -e "$commit^{commit}" 2>/dev/null; then
        echo "tidy: the clean commit in .tidy-clean is not in this clone: checking every source" >&2
        echo all
        return
    fi
    if [ "$version" != "$(tidy_version)" ]; then
        echo "tidy: .tidy-clean was checked with clang-tidy ${version:-unknown}: checking every source" >&2
        echo all
        return
    fi
    local changed
    changed=$({
        git -C "$root" diff --name-only "$commit" --
        git -C "$root" ls-files --others --exclude-standard
    } | sort -u)
    if grep -qE '(^|/)\.clang-(tidy|format)$|^scripts/tidy\.sh$' <<<"$changed"; then
        echo "tidy: the checks changed since ${commit:0:12}: checking every source" >&2
        echo all
        return
    fi
    echo "tidy: checking what changed since ${commit:0:12}" >&2

    # Our headers are included by their path under src/ or tests/, or by their name next to the
    # includer; a header is matched by its name, which can only add sources, never miss one.
    local -A seen=()
    local sources frontier names file
    sources=$(grep -E '^(src|tests)/.*\.cpp$' <<<"$changed" || true)
    frontier=$(grep -E '^(src|tests)/' <<<"$changed" | grep -vE '\.cpp$' || true)
    while [ -n "$frontier" ]; do
        names=""
        while IFS= read -r file; do
            local name=${file##*/}
            [ -n "${seen[$name]+x}" ] && continue
            seen[$name]=1
            names+="${names:+|}$(sed 's/[.+]/\\&/g' <<<"$name")"
        done <<<"$frontier"
        [ -n "$names" ] || break
        local includers
        includers=$(cd "$root" && grep -rlE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]([^>\"]*/)?($names)[>\"]" \
            --include='*.h' --include='*.hpp' --include='*.cpp' src tests || true)
        sources+=$'\n'$(grep -E '\.cpp$' <<<"$includers" || true)
        frontier=$(grep -vE '\.cpp$' <<<"$includers" || true)
    done
    grep -v '^$' <<<"$sources" | sort -u || true
}

selected=all
if [ "$mode" = changed ]; then
    selected=$(changed_sources)
fi

# The compile commands of the sources to check, without a precompiled header: clang-tidy reads each
# source as it is written, with the includes it names itself. Each source's flags are kept as a short
# hash (paths under the root and the build named alike on every machine, the debug information left
# out: clang-tidy never reads it): --record writes them into .tidy-clean, and --changed checks again
# every source whose flags are not the recorded ones.
db="$build/tidy"
mkdir -p "$db"
count=$(python3 -c '
import hashlib, json, os, re, shlex, sys
root, build, record, source, target, flags = sys.argv[1:]
wanted = sys.stdin.read().split()
pch = re.compile(r" -Xclang -include-pch -Xclang \S+| -Xclang -include -Xclang \S+cmake_pch\S*| -Winvalid-pch")
ours = re.compile("^" + re.escape(root) + "/(src|tests)/")
commands = [entry for entry in json.load(open(source)) if ours.match(entry["file"])]
recorded = set()
if wanted != ["all"] and os.path.exists(record):
    recorded = {line.split(None, 1)[1].strip() for line in open(record) if line.startswith("flags ")}
paths = None if wanted == ["all"] else {os.path.join(root, path) for path in wanted}
chosen, lines = [], []
for entry in commands:
    entry["command"] = pch.sub("", entry["command"])
    words = shlex.split(entry["command"])
    kept = [w for i, w in enumerate(words)
            if w not in ("-o", "-c") and words[i - 1] not in ("-o", "-c") and not w.startswith("-g")]
    text = " ".join(kept).replace(build, "@build").replace(root, "@root")
    line = hashlib.sha256(text.encode()).hexdigest()[:12] + " " + os.path.relpath(entry["file"], root)
    lines.append(line)
    if paths is None or entry["file"] in paths or line not in recorded:
        chosen.append(entry)
json.dump(chosen, open(target, "w"), indent=1)
open(flags, "w").write("".join("flags " + line + "\n" for line in sorted(lines)))
print(len(chosen))
' "$root" "$build" "$record" "$build/compile_commands.json" "$db/compile_commands.json" "$db/flags" <<<"$selected")
if [ "$selected" != all ]; then
    echo "tidy: $count sources changed, include a changed header or have new flags" >&2
fi
if [ "$count" -eq 0 ]; then
    echo "tidy: no findings"
    exit 0
fi

log="$build/clang-tidy.log"
status=0
# run-clang-tidy colours its output whatever the terminal; the log keeps plain text.
run-clang-tidy -p "$db" -j "${TIDY_JOBS:-$(nproc)}" -quiet 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" ||
    status=$?

# A header's finding shows up once for every source that includes it: count it once.
# A header reached as folder/../other/File.h is named by its plain path.
# Only findings in our own files count: the analyzer also walks Debian's stb code that one of our sources
# compiles in (stb_image's inflater), which is not ours to change.
mapfile -t findings < <(grep -E '^/[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$log" | sed -E ':a; s#[^/]+/\.\./##; ta' |
    grep "^$root/" | sed "s|^$root/||" | sort -u)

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

if [ "$mode" = record ]; then
    if [ -n "$(git -C "$root" status --porcelain --untracked-files=normal -- . ':!.tidy-clean')" ]; then
        echo "tidy: uncommitted changes, so .tidy-clean stays as it is" >&2
    else
        {
            echo "# The last commit clang-tidy found clean in every source, and each source's compile flags"
            echo "# (a hash); make tidy moves it on."
            echo "commit $(git -C "$root" rev-parse HEAD)"
            echo "clang-tidy $(tidy_version)"
            cat "$db/flags"
        } >"$record"
        echo "tidy: .tidy-clean names $(git -C "$root" rev-parse --short HEAD); commit it"
    fi
fi
