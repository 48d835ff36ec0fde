#!/bin/sh
# Installs those of the Debian packages named that are missing (apt-get, as
# root or through sudo). Where there is no apt-get it names them and goes on:
# the step that needs them then says what failed.
set -eu
missing=
for pkg in "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing="$missing $pkg"
done
[ -n "$missing" ] || exit 0
if ! command -v apt-get >/dev/null 2>&1; then
    echo "needdebs: missing Debian packages:$missing (no apt-get here)" >&2
    exit 0
fi
if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
echo "needdebs: installing$missing"
# shellcheck disable=SC2086
$sudo apt-get install -y --no-install-recommends $missing ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends $missing; }
