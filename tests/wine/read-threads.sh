#!/bin/sh
# tavro.exe's reading threads under wine: runs that read the AK files on
# many threads, many at once, each must end, and each must print and write
# what the first did.
#
# First, what made such runs hang at times: the libraries linked into
# tavro.exe must start no thread of their own when it starts. GIO's
# constructor used to start the table of the system's applications (a
# thread that reads the registry, starts COM and loads libraries; under
# wine it started the desktop's process, explorer.exe, which inherited the
# run's standard output and error and held them open after the run ended,
# so that the tests reading them waited for ever). A run of
# --version with wine's traces of the registry, threads and loaded libraries
# shows it: the constructor itself watches registry keys (always seen, as it
# runs before the program), the thread is GLib's "pool", and the table loads
# xmllite.dll (both seen when the thread gets that far before the exit).
#
# Then LOOPS loops side by side (4), each RUNS runs (12) of the sample
# tournament's check run with its report, with 32, 8 and 2 reading threads
# in turn, in a copy of the samples of its own. A run that does not end
# within LIMIT seconds (60) fails the test.
#   read-threads.sh WINDOWS-TAVRO SAMPLES-DIR
# Under wine it needs the prefix and server that tests/wine/run-tests.sh sets up.
set -eu
windows=$1
samples=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
loops=${LOOPS:-4}
runs=${RUNS:-12}
limit=${LIMIT:-60}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavro-threads.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
unset TEMP QZ46 JV_DAT JVF JV46 TAVRO_CONSOLE TAVRO_QUIET
export TZ=UTC

WINEDEBUG=+reg,+thread,+loaddll sh "$here/wine-exec.sh" "$windows" --version > /dev/null 2> "$scratch/start.trace" < /dev/null
if grep -q 'NtNotifyChangeMultipleKeys\|SetThreadDescription.*L"pool"\|xmllite\.dll' "$scratch/start.trace"; then
    echo "read-threads.sh: tavro.exe starts GLib's table of applications as it starts:" >&2
    grep 'NtNotifyChangeMultipleKeys\|L"pool"\|xmllite' "$scratch/start.trace" | head -n 8 >&2
    exit 1
fi

# loop N: its runs in its own folder; the first run's results are the ones
# every later run must give again.
loop() {
    dir=$scratch/loop$1
    mkdir -p "$dir/work"
    cd "$dir/work"
    cp -R "$samples/DATA" "$samples/CUP.DEF" "$samples/GAME.LOG" "$samples"/*.DAT .
    sh "$samples/gen/arrivals.sh"
    i=0
    while [ "$i" -lt "$runs" ]; do
        case $((i % 3)) in 0) threads=32 ;; 1) threads=8 ;; *) threads=2 ;; esac
        rm -f _TAVRO.LST _TAVRO.ERR r.json
        status=0
        TAVRO_THREADS=$threads timeout "$limit" sh "$here/wine-exec.sh" "$windows" CUP.DEF --report r.json \
            > "$dir/out" 2> "$dir/err" < /dev/null || status=$?
        if [ "$status" = 124 ]; then
            echo "read-threads.sh: loop $1, run $((i + 1)) ($threads threads) did not end within $limit s" >&2
            return 1
        fi
        echo "$status" > "$dir/status"
        # The report names the moment the run started.
        sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}[+-][0-9]{2}:[0-9]{2}/START/g' r.json > "$dir/report"
        cat "$dir/status" "$dir/out" "$dir/err" _TAVRO.LST _TAVRO.ERR "$dir/report" > "$dir/run"
        if [ "$i" = 0 ]; then
            mv "$dir/run" "$dir/first"
        elif ! cmp -s "$dir/first" "$dir/run"; then
            echo "read-threads.sh: loop $1, run $((i + 1)) ($threads threads) differs from its first run" >&2
            diff "$dir/first" "$dir/run" | head -n 20 >&2 || true
            return 1
        fi
        i=$((i + 1))
    done
}

pids=""
n=1
while [ "$n" -le "$loops" ]; do
    loop "$n" &
    pids="$pids $!"
    n=$((n + 1))
done
failed=0
for p in $pids; do
    wait "$p" || failed=1
done
[ "$failed" = 0 ] || exit 1
echo "read-threads.sh: $((loops * runs)) runs with reading threads ended alike"
