#!/usr/bin/env bash
# Builds the release preset and runs every benchmark under bench/.
#   tools/bench.sh         the table: 5 repetitions each, medians with their allocation counters
#   tools/bench.sh smoke   each benchmark once (CI): checks they run and their allocation checks hold
# The window start-up bench runs under xvfb-run when there is no display and xvfb-run exists.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-table}"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null

if [ "$mode" = smoke ]; then
    args=(--benchmark_min_time=0)
else
    args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_display_aggregates_only=true)
fi

failed=0
for bench in build/release/*Bench; do
    runner=()
    if [ "$(basename "$bench")" = StartBench ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
        runner=(xvfb-run -a -s '-screen 0 1280x1024x24')
    fi
    out="$("${runner[@]}" "$bench" "${args[@]}" 2>&1)" || failed=1
    if [ "$mode" = smoke ]; then
        printf '%s\n' "$out" | grep -E '^BM_' || true
    else
        printf '%s\n' "$out" | grep -E '_median|ERROR' || true
    fi
    # A benchmark that finds an allocation in a steady frame (or fails) reports an error.
    if printf '%s\n' "$out" | grep -q 'ERROR OCCURRED' &&
       printf '%s\n' "$out" | grep 'ERROR OCCURRED' | grep -vq 'no display'; then
        failed=1
    fi
done
exit "$failed"
