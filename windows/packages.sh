#!/bin/sh
# Makes sure the Windows build's tools are there: the mingw-w64 cross
# compiler (posix thread model), GoogleTest's sources to build for it, wine
# to run the tests, groff and zip for the release. Debian packages are
# installed only when dpkg says one is missing.
set -eu

missing=
for p in g++-mingw-w64-x86-64-posix googletest wine wine64 groff zip; do
    dpkg-query -W -f '${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
echo "windows: installing$missing"
# shellcheck disable=SC2086
$sudo apt-get install -y --no-install-recommends $missing ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends $missing; }
