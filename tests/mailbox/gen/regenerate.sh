#!/bin/sh
# Writes every test mail of the mailbox reader into DIR: Python's email
# package (genfixtures.py), then s-nail (gensnail.sh). The committed
# fixtures are its output:
#   sh tests/mailbox/gen/regenerate.sh tests/mailbox/fixtures
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
rm -rf "$1/aks" "$1/maildir" "$1/entries.mbox" "$1/single.eml" "$1/snail.mbox"
/usr/bin/python3 "$here/genfixtures.py" "$1"
sh "$here/gensnail.sh" "$1"
