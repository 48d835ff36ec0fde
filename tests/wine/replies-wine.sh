#!/bin/sh
# The replies on Windows as on Linux: the mail of the replies' test
# (tests/replies/replies_mail.py) downloaded with --replies by the Linux
# build and by tavro.exe under wine, each in a folder of its own; both give
# the same console bytes, standard error and status, the same reply files,
# and each reply reads the same to Python's strict email parser and to
# s-nail (tests/replies/read_replies.py), but for its own Date: and
# Message-Id: (and its length).
#   replies-wine.sh LINUX-TAVRO WINDOWS-TAVRO
# Under wine it needs the prefix and server that tests/wine/run-tests.sh sets up.
set -eu
linux=$1
windows=$2
here=$(cd "$(dirname "$0")" && pwd)
tools=$here/../replies
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavro-replies.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
unset TEMP QZ46 JV_DAT JVF JV46 TAVRO_CONSOLE TAVRO_QUIET TAVRO_FROM
export TZ=UTC
python3 "$tools/replies_mail.py" "$scratch/r.mbox"
for side in linux windows; do
    mkdir -p "$scratch/$side/work/out"
    cp "$scratch/r.mbox" "$scratch/$side/work/"
    s=0
    if [ $side = linux ]; then
        run="$linux"
    else
        run="sh $here/wine-exec.sh $windows"
    fi
    (cd "$scratch/$side/work" && timeout 120 $run -S0 -MAX13000 -Mr.mbox --replies out --from cup@example.net \
        > ../out 2> ../err < /dev/null) || s=$?
    echo "$s" > "$scratch/$side/status"
    python3 "$tools/read_replies.py" "$scratch/$side/work/out" |
        python3 -c 'import json, sys
d = json.load(sys.stdin)
for m in d["messages"]:
    m["headers"] = [h for h in m["headers"] if h[0] not in ("Date", "Message-Id")]
    del m["longest_header"]  # the Message-Id is of no fixed length
json.dump(d, sys.stdout, ensure_ascii=False, sort_keys=True)' > "$scratch/$side/read.json"
done
fail=0
for f in out err status read.json; do
    if ! cmp -s "$scratch/linux/$f" "$scratch/windows/$f"; then
        echo "replies-wine: $f differs between Linux and Windows" >&2
        diff "$scratch/linux/$f" "$scratch/windows/$f" | head -c 2000 >&2 || true
        fail=1
    fi
done
grep -q '"0014-___E_V.eml"' "$scratch/windows/read.json" || { echo "replies-wine: tavro.exe wrote no replies" >&2; fail=1; }
[ $fail = 0 ] && echo "replies-wine: the replies of tavro.exe read as those of Linux"
exit $fail
