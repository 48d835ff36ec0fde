#!/usr/bin/env bash
# Automatic download of 2,000 and 4,000 AKs against the floor of reading the
# mail once (cat): from a captured mail file (bench/genmail.py), and from an
# mbox of as many messages, one AK each, in mixed encodings
# (bench/genmbox.py). Median of several runs, in milliseconds; the time per
# AK shows whether it grows with the mail.
set -euo pipefail
build=${1:?build directory}
here=$(cd "$(dirname "$0")/.." && pwd)
tavro="$build/tavro"
runs=7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s%N; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Milliseconds of one run of the command, started in $work/run.
timeit() {
    local start end
    start=$(now)
    (cd "$work/run" && "$@" >/dev/null 2>&1)
    end=$(now)
    echo $(((end - start) / 1000000))
}

for kind in captured mbox; do
    for count in 2000 4000; do
        if [ "$kind" = captured ]; then
            python3 "$here/genmail.py" "$count" >"$work/mail"
        else
            python3 "$here/genmbox.py" "$count" "$work/mail"
        fi
        size=$(($(stat -c %s "$work/mail") / 1024))
        t_tavro=()
        t_cat=()
        for _ in $(seq "$runs"); do
            rm -rf "$work/run" && mkdir "$work/run" && cp "$work/mail" "$work/run/mail.txt"
            t_tavro+=("$(timeit env -i TZ=UTC "$tavro" -S0 -Mmail.txt)")
            t_cat+=("$(timeit cat mail.txt)")
        done
        saved=$(find "$work/run" -name '*.DAT' | wc -l)
        med_tavro=$(printf '%s\n' "${t_tavro[@]}" | median)
        med_cat=$(printf '%s\n' "${t_cat[@]}" | median)
        printf 'download %5d AKs, %-8s (%6d KiB, %d saved): tavro %5d ms (%3d us/AK)   cat %4d ms\n' \
            "$count" "$kind" "$size" "$saved" "$med_tavro" $((med_tavro * 1000 / count)) "$med_cat"
    done
done
