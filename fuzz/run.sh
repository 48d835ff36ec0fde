#!/usr/bin/env bash
# fuzz/run.sh BUILD: runs every fuzz target built in BUILD from its seed
# corpus fuzz/corpus/<target>/, FUZZ_JOBS targets at a time, each for
# FUZZ_SECONDS seconds (or FUZZ_RUNS inputs when that is set). Fails when a
# target crashes, hangs (FUZZ_TIMEOUT seconds on one input), leaks or draws a
# sanitizer report; the input is left in BUILD/findings/<target>/.
set -uo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-4}
timeout=${FUZZ_TIMEOUT:-10}
runs=${FUZZ_RUNS:-}
targets=${FUZZ_TARGETS:-$(cat "$build/targets.txt")}

scratch=$(mktemp -d "${FUZZ_SCRATCH:-/dev/shm}/tavro-fuzz-run.XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT

runone() {
    local t=$1
    local work=$build/corpus/$t findings=$build/findings/$t log=$build/logs/$t.log
    mkdir -p "$work" "$findings" "$build/logs" "$scratch/$t"
    local limit=(-max_total_time="$seconds")
    [ -n "$runs" ] && limit=(-runs="$runs")
    TMPDIR=$scratch/$t ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/fuzz_$t" "${limit[@]}" -timeout="$timeout" -rss_limit_mb=2048 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$root/fuzz/corpus/$t" >"$log" 2>&1
    local rc=$?
    local execs
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ $rc -eq 0 ]; then
        echo "fuzz $t: ok, ${execs:-?} executions"
    else
        echo "fuzz $t: FAILED (status $rc), ${execs:-?} executions; see $log"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|artifact_prefix|Test unit written)' "$log" | head -20
    fi
    return $rc
}
export -f runone
export build root seconds timeout runs scratch

failed=0
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'runone {}' || failed=1
exit $failed
