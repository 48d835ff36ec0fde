#!/bin/sh
# Bad mail on Windows as on Linux: every seed of the mailbox fuzz target's
# corpus, and from each seed its cuts at thirty points and ten copies with
# one byte made an ESC (an escape sequence begun anywhere), is downloaded
# (-M, the default limits) by the Linux build and by tavro.exe under wine,
# each in a folder of its own. Each run ends, within its time limit, with
# one of the program's own exit statuses, and both builds give the same
# console bytes, standard error, status and saved files.
#   mailbox-replay.sh LINUX-TAVRO WINDOWS-TAVRO CORPUS-DIR
# Under wine it needs the prefix and server that tests/wine/run-tests.sh sets up.
set -eu
linux=$1
windows=$2
corpus=$(cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavro-replay.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
unset TEMP QZ46 JV_DAT JVF JV46 TAVRO_CONSOLE TAVRO_QUIET
export TZ=UTC

# The inputs: a fuzz input's first byte picks the format (bit 0 an mbox,
# else one message); the file is the rest.
mkdir "$scratch/in"
count=0
for seed in "$corpus"/*; do
    [ -f "$seed" ] || continue
    name=$(basename "$seed")
    mode=$(head -c 1 "$seed" | od -An -tu1 | tr -d ' ')
    ext=eml
    [ $((mode % 2)) = 1 ] && ext=mbx
    body=$scratch/in/$name.$ext
    tail -c +2 "$seed" > "$body"
    len=$(wc -c < "$body")
    n=1
    while [ $n -le 30 ]; do
        head -c $((len * n / 31)) "$body" > "$scratch/in/$name-cut$n.$ext"
        n=$((n + 1))
    done
    n=1
    while [ $n -le 10 ]; do
        at=$((len * n / 11))
        { head -c "$at" "$body"; printf '\033'; tail -c +$((at + 2)) "$body"; } > "$scratch/in/$name-esc$n.$ext"
        n=$((n + 1))
    done
done

status=0
for input in "$scratch"/in/*; do
    count=$((count + 1))
    ext=${input##*.}
    one=$scratch/run
    rm -rf "$one"
    for side in linux windows; do
        mkdir -p "$one/$side/work"
        cp "$input" "$one/$side/work/MAIL.$ext"
        s=0
        if [ $side = linux ]; then
            (cd "$one/$side/work" && timeout 60 "$linux" "-MMAIL.$ext" > ../out 2> ../err < /dev/null) || s=$?
        else
            (cd "$one/$side/work" && timeout 60 sh "$here/wine-exec.sh" "$windows" "-MMAIL.$ext" > ../out 2> ../err < /dev/null) || s=$?
        fi
        echo "$s" > "$one/$side/status"
        rm "$one/$side/work/MAIL.$ext"
        for f in "$one/$side"/work/*; do
            [ -e "$f" ] || continue
            echo "== $(basename "$f")"
            cat "$f"
        done > "$one/$side/saved"
    done
    w=$(cat "$one/windows/status")
    case $w in
        0 | 1) ;;
        124) echo "mailbox-replay: $(basename "$input"): tavro.exe did not end in time"; status=1 ;;
        *) echo "mailbox-replay: $(basename "$input"): tavro.exe ended with status $w"; status=1 ;;
    esac
    for f in out err status saved; do
        if ! cmp -s "$one/linux/$f" "$one/windows/$f"; then
            echo "mailbox-replay: $(basename "$input"): $f differs between the Linux and the Windows build"
            status=1
        fi
    done
done
[ "$count" -ge 100 ] || { echo "mailbox-replay: only $count inputs in $corpus"; status=1; }
[ $status = 0 ] && echo "mailbox-replay: $count inputs read alike on both systems"
exit $status
