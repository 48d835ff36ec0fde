#!/usr/bin/env bash
# Automatic download of mails of 500, 2,000 and 8,000 AKs into an empty
# folder (every AK saved), against its floor timed in the same run: reading
# the mail once and writing and syncing the files the download saves, as
# many of the same sizes (bench/savefloor.cpp; cat of the mail is shown
# too): from a captured mail file (bench/genmail.py), and from an mbox of
# as many messages, one AK each, in mixed encodings (bench/genmbox.py). Then
# the 2,000-AK captured mail into a folder that already holds 20,000 AK data
# files, against the same mail into an empty folder.
# Usage: bench/cases/mail.sh BUILD_DIR
#   RUNS (9: these runs are short, and a disk that waits for flushes varies), MAILSIZES ("500 2000 8000"), MAILKINDS ("captured mbox")
set -euo pipefail
# The program runs in an environment of its own (none of the caller's
# TAVRO_*, LANG or TEMP), set once for the whole case, so that no launcher is
# timed with it: the program and cat each start straight from the timer.
if [ -z "${BENCH_CLEAN:-}" ]; then
    exec env -i BENCH_CLEAN=1 PATH="$PATH" TZ=UTC ${RUNS:+RUNS="$RUNS"} ${MAILSIZES:+MAILSIZES="$MAILSIZES"} \
        ${MAILKINDS:+MAILKINDS="$MAILKINDS"} bash "$0" "$@"
fi
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/lib.sh"
runs=${RUNS:-9}
read -ra sizes <<<"${MAILSIZES:-500 2000 8000}"
read -ra kinds <<<"${MAILKINDS:-captured mbox}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
PEAKFILE=$work/peak
mkdir "$work/run"

# One download of mail.txt into the folder SAVE, run in $work/run; the files
# it saved are taken away again, so that every run saves the same.
download() {
    (cd "$work/run" && timed "$build/tavro" -S0 -Mmail.txt 'SAVE\')
    rm -f "$work/run/SAVE"/AK??????.DAT "$work/run/SAVE"/AK??????.bak
}

# The floor of that download: the mail read, and the files of the sizes in
# $work/sizes written and synced into FLOOR, taken away again.
floor() {
    (cd "$work/run" && timed "$build/savefloor" mail.txt FLOOR "$work/sizes")
    rm -f "$work/run/FLOOR"/*
}

writemail() {  # KIND COUNT FILE
    if [ "$1" = captured ]; then
        python3 "$here/genmail.py" "$2" >"$3"
    else
        python3 "$here/genmbox.py" "$2" "$3"
    fi
}

echo "download ($(nproc) processors, median of $runs runs; floor: the mail read and the saved files written and synced)"
for kind in "${kinds[@]}"; do
    declare -A runtime=()
    for count in "${sizes[@]}"; do
        writemail "$kind" "$count" "$work/run/mail.txt"
        rm -rf "$work/run/SAVE" "$work/run/FLOOR" && mkdir "$work/run/SAVE" "$work/run/FLOOR"
        # The warm-up, whose saves give the floor its files.
        (cd "$work/run" && "$build/tavro" -S0 -Mmail.txt 'SAVE\' >/dev/null 2>&1)
        saved=$(find "$work/run/SAVE" -name '*.DAT' | wc -l)
        find "$work/run/SAVE" -type f -printf '%s\n' >"$work/sizes"
        rm -f "$work/run/SAVE"/*
        t_tavro=() t_cat=() t_floor=() peaks=()
        for ((r = 0; r < runs; r++)); do
            t_cat+=("$(cd "$work/run" && timed cat mail.txt)")
            t_floor+=("$(floor)")
            t_tavro+=("$(download)")
            peaks+=("$(cat "$PEAKFILE")")
        done
        med_tavro=$(printf '%s\n' "${t_tavro[@]}" | median)
        med_cat=$(printf '%s\n' "${t_cat[@]}" | median)
        med_floor=$(printf '%s\n' "${t_floor[@]}" | median)
        runtime[$count]=$med_tavro
        printf '  %5d AKs %-8s %6d KiB  cat %6s ms  floor %7s ms  download %7s ms  ratio %5s  peak %5s MB  saved %d\n' \
            "$count" "$kind" $(($(stat -c %s "$work/run/mail.txt") / 1024)) "$(ms "$med_cat")" "$(ms "$med_floor")" \
            "$(ms "$med_tavro")" "$(ratio "$med_tavro" "$med_floor")" \
            "$(mb "$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)")" "$saved"
    done
    growth sizes runtime
    unset runtime
done

# The same 2,000-AK mail into an empty folder and into one of 20,000 AK data
# files, alternately.
python3 "$here/genmail.py" 2000 >"$work/run/mail.txt"
"$build/gentournament" "$work/full" 20000
t_empty=() t_full=()
for ((r = 0; r < runs + 1; r++)); do
    rm -rf "$work/run/SAVE" && mkdir "$work/run/SAVE"
    t_empty+=("$(download)")
    rm -rf "$work/run/SAVE" && mv "$work/full/AK" "$work/run/SAVE"
    t_full+=("$(download)")
    mv "$work/run/SAVE" "$work/full/AK"
done
files=$(find "$work/full/AK" -type f | wc -l)
med_empty=$(printf '%s\n' "${t_empty[@]:1}" | median)
med_full=$(printf '%s\n' "${t_full[@]:1}" | median)
printf '   2000 AKs into a folder of %d AK data files %7s ms, into an empty one %7s ms: ratio %s\n' \
    "$files" "$(ms "$med_full")" "$(ms "$med_empty")" "$(ratio "$med_full" "$med_empty")"

# Reading a 2,000-message mbox: the prompted extraction's listing pass, with
# nothing chosen (no AK saved), against cat of the mbox, on every processor
# and with one thread (TAVRO_THREADS=1 reads the messages one after the
# other).
python3 "$here/genmbox.py" 2000 "$work/run/mail.mbox"
t_cat=() t_many=() t_one=()
for ((r = 0; r < runs; r++)); do
    t_cat+=("$(cd "$work/run" && timed cat mail.mbox)")
    t_many+=("$(cd "$work/run" && timed "$build/tavro" -S0 mail.mbox </dev/null)")
    t_one+=("$(cd "$work/run" && timed env TAVRO_THREADS=1 "$build/tavro" -S0 mail.mbox </dev/null)")
done
med_cat=$(printf '%s\n' "${t_cat[@]}" | median)
med_many=$(printf '%s\n' "${t_many[@]}" | median)
med_one=$(printf '%s\n' "${t_one[@]}" | median)
printf '   2000-message mbox listed: cat %s ms; on %s processors %s ms (ratio %s), one thread %s ms (ratio %s)\n' \
    "$(ms "$med_cat")" "$(nproc)" "$(ms "$med_many")" "$(ratio "$med_many" "$med_cat")" "$(ms "$med_one")" \
    "$(ratio "$med_one" "$med_cat")"
