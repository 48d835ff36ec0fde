#!/bin/sh
# Runs tavro on the bundled sample AK data, in a scratch directory, and shows
# what it prints and writes, converted from Shift-JIS for a UTF-8 terminal.
set -e
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/*.DAT "$here"/*.DEF "$work"/
cd "$work"

# Fixed stamps, so that the arrival order is the same on every machine.
touch -d '2026-11-02 09:15' BLADE.DAT
touch -d '2026-11-01 21:40' FALCON.DAT
touch -d '2026-11-03 07:05' RAVEN.DAT
touch -d '2026-11-01 08:00' GHOST.DAT

utf8() { iconv -f CP932 -t UTF-8 | tr -d '\r'; }
run() {
    echo "\$ tavro $*"
    status=0
    "$bin" "$@" > console.out || status=$?
    utf8 < console.out
    echo "[exit status $status]"
    if [ -f _TAVRO.LST ]; then echo "--- _TAVRO.LST"; utf8 < _TAVRO.LST; fi
    echo
}

run                      # no argument: the usage screen
run -S0                  # the list in directory order
run '*.dat'              # sorted by arrival (the default)
run -S2                  # sorted by AK value
run -S3 CUP.DEF          # sorted by ID, with a tournament's rules read
