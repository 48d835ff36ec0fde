#!/bin/sh
# Writes every test mail of the mailbox reader into DIR: Python's email
# package (genfixtures.py, genpitfalls.py), then s-nail (gensnail.sh). The committed
# fixtures are its output:
#   sh tests/mailbox/gen/regenerate.sh tests/mailbox/fixtures
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
rm -rf "$1/aks" "$1/maildir" "$1/entries.mbox" "$1/single.eml" "$1/snail.mbox" \
    "$1/dates.mbox" "$1/charsets.mbox" "$1/cl2.mbox" "$1/escline.mbox" "$1/undated"
/usr/bin/python3 "$here/genfixtures.py" "$1"
/usr/bin/python3 "$here/genpitfalls.py" "$1"
sh "$here/gensnail.sh" "$1"
