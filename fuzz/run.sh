#!/usr/bin/env bash
# Fuzzes every target of a fuzz build for a while and prints what each did: executions, coverage (libFuzzer's
# edges and features) and findings. Each runs over a scratch corpus in the build folder, which its seeds
# (the shipped files' and fuzz/<target>/corpus) join, so the tree's seeds stay as they are; what it finds
# (crash-*, leak-*, timeout-*, oom-*) is left in <build>/fuzz-run/<target>/findings/. Fails when any target
# found something.
# Usage: fuzz/run.sh <build-dir> <seconds> [jobs] [target...]   (jobs: targets fuzzed at once, default 1;
#        FUZZ_FLAGS: more libFuzzer flags, e.g. "-fork=1 -ignore_crashes=1" to go on past findings)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
seconds=$2
jobs=${3:-1}
shift $(($# < 3 ? $# : 3))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(scene models sounds settings store cmdline session)
fi

dictionary_of() {
    case $1 in
    cmdline) echo "$root/fuzz/cmdline.dict" ;;
    store) ;;
    *) echo "$root/fuzz/json.dict" ;;
    esac
}

fuzz_one() {
    local target=$1 work=$build/fuzz-run/$1 dictionary
    # The scratch corpus is kept from run to run, so fuzzing goes on where it stopped; the seeds join it.
    rm -rf "$work/findings" "$work/log"
    mkdir -p "$work/corpus" "$work/findings"
    cp "$build/fuzz/seeds/$target"/* "$root/fuzz/$target/corpus"/* "$work/corpus/" 2>/dev/null || true
    dictionary=$(dictionary_of "$target")
    # A process the fuzzer ends (a finding, fork mode's jobs) leaves its scratch folder: each target's go in
    # a folder of their own, removed after it.
    local scratch
    scratch=$(mktemp -d "$scratch_root/hemline-fuzz-$target-XXXXXX")
    TMPDIR=$scratch nice "$build/fuzz/hemline_fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$work/findings/" ${dictionary:+-dict="$dictionary"} \
        ${FUZZ_FLAGS:-} "$work/corpus" >"$work/log" 2>&1 || true
    rm -rf "$scratch"
}

# Stores and scratch files go to memory where there is some: the store syncs every write, which costs a
# disk (and the fuzzer's speed) far more than it does a tmpfs.
scratch_root=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch_root=/dev/shm
fi
echo "fuzz: ${#targets[@]} targets for ${seconds} s each, $jobs at once; logs in $build/fuzz-run/<target>/log"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    fuzz_one "$target" &
done
wait

failed=0
printf '%-10s %12s %8s %8s %8s  %s\n' target executions cov ft corpus findings
for target in "${targets[@]}"; do
    work=$build/fuzz-run/$target
    # The last status line, "#N ... cov: C ft: F corp: K/..." (in fork mode "#N: cov: ...").
    status=$(grep -E '^#[0-9]+' "$work/log" | tail -1 || true)
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
    executions=${executions:-$(sed -n 's/^#\([0-9]*\).*/\1/p' <<<"$status")}
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
    corpus=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$status")
    # A slow input (slow-unit-*, over 10 s) is kept for a look but is no finding.
    findings=$(find "$work/findings" -type f ! -name 'slow-unit-*' | wc -l)
    printf '%-10s %12s %8s %8s %8s  %s\n' "$target" "${executions:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}" \
        "$([ "$findings" -eq 0 ] && echo none || echo "$findings in $work/findings/")"
    if [ "$findings" -ne 0 ] || ! grep -qE '^(Done [0-9]* runs|INFO: fuzzed for [0-9]* seconds)' "$work/log"; then
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "fuzz: a target found something or stopped early (see its log); a crash input becomes a test as" \
        "README.md's fuzzing section says"
fi
exit "$failed"
