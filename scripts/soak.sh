#!/usr/bin/env bash
# The soak, which `make soak` runs once the asan and release builds are made: minutes of play that
# `make test` has no time for.
#   1. Every autoplay policy plays SOAK_ORDERS orders (default 100) in the sanitizer build: no report.
#   2. One release run of SOAK_MEMORY_ORDERS orders (default 1000): its resident memory stays flat after
#      the first order.
#   3. The kill test against the release build: SOAK_KILLS kills at random moments (default 1000), and
#      SOAK_AIMED more (default 250) aimed at the next Next step after theirs; SOAK_SEED=N draws the
#      moments of a run that failed again.
# Usage: scripts/soak.sh [asan-build-dir] [release-build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
asan=$(realpath "${1:-$root/build-asan}")
release=$(realpath "${2:-$root/build-release}")
orders=${SOAK_ORDERS:-100}
memory_orders=${SOAK_MEMORY_ORDERS:-1000}
kills=${SOAK_KILLS:-1000}
aimed=${SOAK_AIMED:-250}
# As the asan test preset runs its tests.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LP_NUM_THREADS=0

work=$(mktemp -d "${TMPDIR:-/tmp}/hemline-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

reports=0
for policy in perfect tight wrong skirt; do
    start=$SECONDS
    status=0
    "$asan/hemline" --headless --autoplay "$policy" --orders "$orders" --store "$work/$policy.db" \
        >"$work/$policy.log" 2>&1 || status=$?
    found=$(grep -cE 'runtime error|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer' "$work/$policy.log" || true)
    reports=$((reports + found))
    echo "soak: $policy, $orders orders under the sanitizers in $((SECONDS - start)) s: exit status $status," \
        "$found sanitizer reports"
    if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
        tail -n 40 "$work/$policy.log"
        failed=1
    fi
done
echo "soak: $reports sanitizer reports over $((orders * 4)) orders"

"$asan/tests/hemline_memory_soak" --hemline "$release/hemline" --orders "$memory_orders" || failed=1

"$asan/tests/hemline_kill_test" --hemline "$release/hemline" --kills $((kills + aimed)) --aimed "$aimed" \
    ${SOAK_SEED:+--seed "$SOAK_SEED"} || failed=1

if [ "$failed" -ne 0 ]; then
    echo "soak: FAILED"
    exit 1
fi
echo "soak: passed"
