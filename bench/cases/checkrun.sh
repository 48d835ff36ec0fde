#!/usr/bin/env bash
# The check run over generated tournaments (weapon data of 1,000 records, a
# definition file, a game log of 10,000 lines) against the floor of reading
# the same files one by one with cat, timed in the same run; then the peak
# memory of one run over a very large tournament.
# Usage: bench/cases/checkrun.sh BUILD_DIR
#   RUNS (5), SIZES ("1000 10000 100000"), MEMSIZE (300000; 0 skips it)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/lib.sh"
runs=${RUNS:-5}
read -ra sizes <<<"${SIZES:-1000 10000 100000}"
memsize=${MEMSIZE:-300000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
PEAKFILE=$scratch/peak

echo "check run ($(nproc) processors, median of $runs runs; floor: the same files read one by one by cat)"
declare -A runtime
for n in "${sizes[@]}"; do
    dir=$scratch/t$n
    "$build/gentournament" "$dir" "$n"
    cd "$dir"
    # The names go through xargs: from about 100,000 AKs on they are more
    # than one command line holds. Every byte must arrive, or the floor is
    # no floor.
    printf '%s\0' AK/* DATA/* CUP.DEF GAME.LOG >"$scratch/inputs"
    want=$(xargs -0 stat -c %s <"$scratch/inputs" | awk '{s += $1} END {print s}')
    got=$(xargs -0 -a "$scratch/inputs" cat | wc -c)
    if [ "$got" != "$want" ]; then
        echo "bench: the floor read $got of $want bytes" >&2
        exit 1
    fi

    floor=() times=() peaks=()
    "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA >/dev/null 2>&1  # warm-up
    for ((r = 0; r < runs; r++)); do
        floor+=("$(timed xargs -0 -a "$scratch/inputs" cat)")
        times+=("$(timed "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA)")
        peaks+=("$(cat "$PEAKFILE")")
    done
    listed=$(grep -c '' _TAVRO.LST || true)
    floor_med=$(printf '%s\n' "${floor[@]}" | median)
    run_med=$(printf '%s\n' "${times[@]}" | median)
    peak_max=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)
    runtime[$n]=$run_med
    printf '  N=%-7s %6s MB  floor %8s ms  check run %8s ms  ratio %5s  peak %5s MB  listed %s\n' \
        "$n" "$(mb $((want / 1024)))" "$(ms "$floor_med")" "$(ms "$run_med")" \
        "$(ratio "$run_med" "$floor_med")" "$(mb "$peak_max")" "$((listed - 1))"
    cd "$scratch"
    rm -rf "$dir"
done
growth sizes runtime

if [ "$memsize" -gt 0 ]; then
    dir=$scratch/t$memsize
    "$build/gentournament" "$dir" "$memsize"
    cd "$dir"
    t=$(timed "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA)
    printf '  N=%-7s one run %8s ms  peak %5s MB\n' "$memsize" "$(ms "$t")" "$(mb "$(cat "$PEAKFILE")")"
    cd "$scratch"
fi
