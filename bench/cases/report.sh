#!/usr/bin/env bash
# The check run with a report beside the same run without one, over the
# generated tournaments of the check run's case: the time (median) and the
# peak memory (the largest of the runs) of the run alone, with --report
# FILE.json and with --report FILE.html, and the report's size. The targets:
# at most 1.3 times the time (at 10,000 and 100,000 AKs) and at most 4 MB
# more memory (at 100,000 and 300,000 AKs).
# Usage: bench/cases/report.sh BUILD_DIR
#   RUNS (5), SIZES ("10000 100000"), MEMSIZE (300000; 0 skips it)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/lib.sh"
runs=${RUNS:-5}
read -ra sizes <<<"${SIZES:-10000 100000}"
memsize=${MEMSIZE:-300000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
PEAKFILE=$scratch/peak

echo "report ($(nproc) processors, median time of $runs runs, largest peak; beside the run without a report)"
# One kind of run, $runs times: "median-ns peak-kb".
measure() {
    local times=() peaks=()
    for ((r = 0; r < runs; r++)); do
        times+=("$(timed "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA "$@")")
        peaks+=("$(cat "$PEAKFILE")")
    done
    echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)"
}
size() { awk -v b="$(stat -c %s "$1")" 'BEGIN {printf "%.1f MB", b / 1048576}'; }

for n in "${sizes[@]}" "$memsize"; do
    [ "$n" -gt 0 ] || continue
    dir=$scratch/t$n
    "$build/gentournament" "$dir" "$n"
    cd "$dir"
    "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA >/dev/null 2>&1  # warm-up
    read -r plain_t plain_k <<<"$(measure)"
    printf '  N=%-7s without      %8s ms  peak %6s MB\n' "$n" "$(ms "$plain_t")" "$(mb "$plain_k")"
    for kind in json html; do
        read -r t k <<<"$(measure --report "r.$kind")"
        printf '  N=%-7s --report %-4s %8s ms  peak %6s MB  time %5sx  memory +%5s MB  file %s\n' "$n" "$kind" \
            "$(ms "$t")" "$(mb "$k")" "$(ratio "$t" "$plain_t")" "$(mb $((k - plain_k)))" "$(size "r.$kind")"
    done
    cd "$scratch"
    rm -rf "$dir"
done
