#!/usr/bin/env bash
# Automatic download from an mbox of 2,000 and 4,000 messages (one AK each,
# in mixed encodings: bench/genmbox.py), against the floor of reading the
# mailbox once (cat). Median of several runs, in milliseconds; the time per
# message shows whether it grows with the mailbox.
set -euo pipefail
build=${1:?build directory}
here=$(cd "$(dirname "$0")/.." && pwd)
tavro="$build/tavro"
runs=7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s%N; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

timeit() {
    local start end
    start=$(now)
    (cd "$work/run" && "$@" >/dev/null 2>&1)
    end=$(now)
    echo $(((end - start) / 1000000))
}

for count in 2000 4000; do
    python3 "$here/genmbox.py" "$count" "$work/mail.mbox"
    size=$(($(stat -c %s "$work/mail.mbox") / 1024))
    t_tavro=()
    t_cat=()
    for _ in $(seq "$runs"); do
        rm -rf "$work/run" && mkdir "$work/run" && cp "$work/mail.mbox" "$work/run/mail.mbox"
        t_tavro+=("$(timeit env -i TZ=UTC "$tavro" -S0 -Mmail.mbox)")
        t_cat+=("$(timeit cat mail.mbox)")
    done
    saved=$(find "$work/run" -name '*.DAT' | wc -l)
    med_tavro=$(printf '%s\n' "${t_tavro[@]}" | median)
    med_cat=$(printf '%s\n' "${t_cat[@]}" | median)
    printf 'mbox download %5d messages (%6d KiB, %d saved): tavro %5d ms (%4d us/message)   cat %4d ms\n' \
        "$count" "$size" "$saved" "$med_tavro" $((med_tavro * 1000 / count)) "$med_cat"
done
