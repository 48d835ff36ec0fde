#!/usr/bin/env bash
# The check run over a generated tournament (weapon data, definition file,
# game log) against the floor of reading the same input bytes once.
# Usage: bench/cases/checkrun.sh BUILD_DIR   (RUNS, SIZES from the environment)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
runs=${RUNS:-5}
sizes=${SIZES:-"1000 10000"}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ms() { awk -v ns="$1" 'BEGIN {printf "%.1f", ns / 1e6}'; }

declare -A runtime
for n in $sizes; do
    dir=$scratch/t$n
    "$build/gentournament" "$dir" "$n"
    cd "$dir"
    # The names go through xargs: from about 100,000 AKs on they are more
    # than one command line holds.
    printf '%s\0' AK/* DATA/* CUP.DEF GAME.LOG >"$scratch/inputs"
    catinputs() { xargs -0 -s 2000000 cat <"$scratch/inputs"; }
    bytes=$(catinputs | wc -c)
    catinputs >/dev/null  # warm the cache

    floor=()
    for ((r = 0; r < runs; r++)); do
        t0=$(now); catinputs >/dev/null; t1=$(now)
        floor+=($((t1 - t0)))
    done

    times=()
    peak=()
    "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA >/dev/null  # warm-up
    for ((r = 0; r < runs; r++)); do
        t0=$(now)
        /usr/bin/time -f '%M' -o "$scratch/rss" "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA >"$scratch/out"
        t1=$(now)
        times+=($((t1 - t0)))
        peak+=($(cat "$scratch/rss"))
    done

    listed=$(grep -c '' _TAVRO.LST || true)
    floor_med=$(printf '%s\n' "${floor[@]}" | median)
    run_med=$(printf '%s\n' "${times[@]}" | median)
    peak_max=$(printf '%s\n' "${peak[@]}" | sort -n | tail -1)
    runtime[$n]=$run_med
    printf 'N=%-6s inputs %6.1f MB  floor (cat) %8s ms  check run %8s ms  ratio %5.2f  peak %5.1f MB  listed %s\n' \
        "$n" "$(awk -v b="$bytes" 'BEGIN {print b / 1048576}')" "$(ms "$floor_med")" "$(ms "$run_med")" \
        "$(awk -v a="$run_med" -v b="$floor_med" 'BEGIN {print a / b}')" \
        "$(awk -v k="$peak_max" 'BEGIN {print k / 1024}')" "$((listed - 1))"
    cd "$scratch"
done

set -- $sizes
if [ $# -ge 2 ]; then
    printf 'growth N=%s -> N=%s: %.2fx the time for %.0fx the AKs\n' "$1" "$2" \
        "$(awk -v a="${runtime[$2]}" -v b="${runtime[$1]}" 'BEGIN {print a / b}')" \
        "$(awk -v a="$2" -v b="$1" 'BEGIN {print a / b}')"
fi
