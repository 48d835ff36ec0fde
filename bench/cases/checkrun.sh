#!/usr/bin/env bash
# The check run over generated tournaments (weapon data of 1,000 records, a
# definition file, a game log of 10,000 lines) against the floor of reading
# the same files one by one with cat, timed in the same run, and beside it
# the parallel floor: as many cats side by side as there are processors,
# each reading its share. The largest tournament is checked again on 2, 4
# and 8 processors (taskset), each against the parallel floor on as many.
# Then the peak memory of one run over a very large tournament. The load
# average at the start and at the end tells how busy the machine was.
# Usage: bench/cases/checkrun.sh BUILD_DIR
#   RUNS (5), SIZES ("1000 10000 100000"), MEMSIZE (300000; 0 skips it),
#   CPUSETS ("2 4 8"; "" skips them)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/lib.sh"
runs=${RUNS:-5}
read -ra sizes <<<"${SIZES:-1000 10000 100000}"
memsize=${MEMSIZE:-300000}
read -ra cpusets <<<"${CPUSETS-2 4 8}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
PEAKFILE=$scratch/peak

# The sorted list that a run left must be the lines of the unsorted form in
# the order of its key. The unsorted form (-S4: the sorted line form, left
# as listed) gives each line's fields; from AK 100 on its number takes more
# columns, so the fields are found after the number. Equal keys keep the
# listed order. checkorder MODE LIST UNSORTED (modes 1, 2, 3).
checkorder() {
    local mode=$1 list=$2 unsorted=$3 heading
    case $mode in
    1) heading='ソート：先着順' ;;
    2) heading='ソート：機体価値順' ;;
    *) heading='ソート：ＩＤ順' ;;
    esac
    if ! cmp -s "$list" <(
        printf '%s\r\n' "$heading" | iconv -f UTF-8 -t CP932
        LC_ALL=C awk -v mode="$mode" '{
            sub(/\r$/, "")
            rest = $0
            sub(/^ *[0-9]+ /, "", rest)
            key = mode == 1 ? substr(rest, 63, 8) : mode == 2 ? substr(rest, 69, 6) : substr(rest, 1, 8)
            shown = substr(rest, 1, 60)
            if (mode == 1) shown = shown " " substr(rest, 69, 6) "Cr."
            printf "%s\t%012d\t%s\n", key, NR, shown
        }' "$unsorted" | LC_ALL=C sort -t "$(printf '\t')" -k1,1 -k2,2 |
            LC_ALL=C awk -F '\t' '{
                # Places 1 to 9 are labelled with full-width digits.
                if (NR <= 9) label = sprintf("\202%c ", 79 + NR); else label = sprintf("%2d ", NR)
                printf "%s%s\r\n", label, $3
            }'
    ); then
        echo "bench: the list sorted with -S$mode is not in the order of its key" >&2
        exit 1
    fi
}

# The parallel floor on the first P processors (the command that timed
# runs): P cats side by side, the files dealt out among them in runs of 500.
parfloor() {  # P
    echo taskset -c "0-$(($1 - 1))" xargs -0 -a "$scratch/inputs" -P "$1" -n 500 cat
}
procs=$(nproc)

echo "check run ($procs processors, median of $runs runs; floor: the same files read one by one by cat;"
echo "  parallel floor: $procs cats side by side; load average $(cut -d ' ' -f 1-3 /proc/loadavg))"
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

    floor=() pfloor=() times=() peaks=()
    "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA >/dev/null 2>&1  # warm-up
    for ((r = 0; r < runs; r++)); do
        floor+=("$(timed xargs -0 -a "$scratch/inputs" cat)")
        pfloor+=("$(timed $(parfloor "$procs"))")
        times+=("$(timed "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA)")
        peaks+=("$(cat "$PEAKFILE")")
    done
    listed=$(grep -c '' _TAVRO.LST || true)
    # Not timed: the order of the list of the timed runs (arrival, the
    # default), and that of one run in each of the other orders.
    cp _TAVRO.LST "$scratch/arrival"
    "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA -S4 >/dev/null 2>&1
    cp _TAVRO.LST "$scratch/unsorted"
    checkorder 1 "$scratch/arrival" "$scratch/unsorted"
    for mode in 2 3; do
        "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA -S$mode >/dev/null 2>&1
        checkorder "$mode" _TAVRO.LST "$scratch/unsorted"
    done
    floor_med=$(printf '%s\n' "${floor[@]}" | median)
    pfloor_med=$(printf '%s\n' "${pfloor[@]}" | median)
    run_med=$(printf '%s\n' "${times[@]}" | median)
    peak_max=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)
    runtime[$n]=$run_med
    printf '  N=%-7s %6s MB  floor %8s ms  check run %8s ms  ratio %5s (parallel floor %5s) on %s processors  peak %5s MB  listed %s\n' \
        "$n" "$(mb $((want / 1024)))" "$(ms "$floor_med")" "$(ms "$run_med")" \
        "$(ratio "$run_med" "$floor_med")" "$(ratio "$pfloor_med" "$floor_med")" "$procs" "$(mb "$peak_max")" \
        "$((listed - 1))"
    # The largest tournament on fewer processors: the run and the parallel
    # floor on the same ones, against the one-by-one floor.
    if [ "$n" = "${sizes[-1]}" ]; then
        for p in "${cpusets[@]}"; do
            [ "$p" -le "$procs" ] || continue
            pf=() pt=()
            for ((r = 0; r < runs; r++)); do
                pf+=("$(timed $(parfloor "$p"))")
                pt+=("$(timed taskset -c "0-$((p - 1))" "$build/tavro" 'AK\*.DAT' CUP.DEF -WDATA)")
            done
            pf_med=$(printf '%s\n' "${pf[@]}" | median)
            pt_med=$(printf '%s\n' "${pt[@]}" | median)
            printf '  N=%-7s on %2d processors: check run %8s ms  ratio %5s (parallel floor %5s)\n' "$n" "$p" \
                "$(ms "$pt_med")" "$(ratio "$pt_med" "$floor_med")" "$(ratio "$pf_med" "$floor_med")"
        done
    fi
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
echo "  load average at the end $(cut -d ' ' -f 1-3 /proc/loadavg)"
