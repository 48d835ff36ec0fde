#!/bin/sh
# Installs the Debian packages that the build and the tests need beyond the
# compiler, CMake and GoogleTest, each only when it is missing: GMime and
# pkg-config (the reader of Internet mail), and Python 3 and s-nail, which
# write the test mail. Nothing is done on a system without dpkg (CMake then
# says what it misses) or when TAVRO_MAILBOX is OFF.
set -eu
[ "${TAVRO_MAILBOX:-ON}" = OFF ] && exit 0
command -v dpkg >/dev/null 2>&1 || exit 0
missing=
for p in libgmime-3.0-dev pkg-config python3 s-nail; do
    dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
echo "installing$missing"
# shellcheck disable=SC2086
$sudo apt-get install -y --no-install-recommends $missing ||
    { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends $missing; }
