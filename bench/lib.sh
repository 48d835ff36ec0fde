# Shared pieces of the benchmark cases: timing, medians, peak memory.
# Sourced by bench/cases/*.sh.

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ms() { awk -v ns="$1" 'BEGIN {printf "%.1f", ns / 1e6}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

# Runs "$@" and prints its wall time in nanoseconds; its peak resident set in
# KiB goes to the file $PEAKFILE. Output is thrown away; a failing command
# ends the benchmark.
timed() {
    local t0 t1
    t0=$(now)
    if ! /usr/bin/time -f '%M' -o "$PEAKFILE" "$@" >/dev/null 2>"$PEAKFILE.err"; then
        echo "bench: failed: $*" >&2
        cat "$PEAKFILE.err" >&2
        exit 1
    fi
    t1=$(now)
    echo $((t1 - t0))
}

# The growth of the median times between consecutive sizes: "growth A->B:
# Fx the time for Gx the work".
growth() {
    local -n sizes_=$1 times_=$2
    local i
    for ((i = 1; i < ${#sizes_[@]}; i++)); do
        local a=${sizes_[i - 1]} b=${sizes_[i]}
        printf '  growth %s -> %s: %sx the time for %sx the work\n' "$a" "$b" \
            "$(ratio "${times_[$b]}" "${times_[$a]}")" "$(ratio "$b" "$a")"
    done
}
