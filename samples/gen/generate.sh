#!/bin/sh
# Writes the sample tournament into DIR: gensamples, then ENTRIES.MBOX from
# the same mails by genmbox.py (Python's email package).
#   sh samples/gen/generate.sh build/gensamples samples
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$1" "$2"
sendings=$(mktemp -d)
trap 'rm -rf "$sendings"' EXIT
"$1" --sendings "$sendings"
/usr/bin/python3 "$here/genmbox.py" "$sendings" "$2/ENTRIES.MBOX"
