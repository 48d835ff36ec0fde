#!/bin/sh
# Runs the Windows build's tests under wine: a fresh prefix in a scratch
# folder, one persistent wine server for the whole run (stopped at the end),
# every test program started through tests/wine/wine-exec.sh with a time
# limit on each test, then many runs with reading threads side by side
# (tests/wine/read-threads.sh). No display is needed.
# With a Linux build's tavro, the tests of tavro.exe at a wine console (that
# build's tests_wineconsole), the same-bytes comparison and, with the mailbox
# reader, the replay of the mailbox fuzz corpus and the replies follow on the same wine
# server, and with "dist" the test of the release zip that make
# dist-windows left in the build folder.
#   run-tests.sh BUILD-DIR [LINUX-TAVRO [dist]]
set -eu
build=$(cd "$1" && pwd)
linux=${2:+$(cd "$(dirname "$2")" && pwd)/$(basename "$2")}
dist=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
mailbox=$(sed -n 's/^TAVRO_MAILBOX:BOOL=//p' "$build/CMakeCache.txt")

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavro-wine.XXXXXX")
export WINEPREFIX="$scratch/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export TZ=UTC
unset DISPLAY WAYLAND_DISPLAY
stop() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 1' INT TERM

mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1

jobs=$(nproc 2>/dev/null || echo 2)
# A test program that passed can still die as wine tears its process down
# (an assertion of the host's loader, now and then under load): a failed
# test is run once more, and fails only when it fails again.
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout "${TAVRO_WINE_TIMEOUT:-120}" --repeat until-pass:2)
# Many runs with reading threads at once, each of which must end.
sh "$here/read-threads.sh" "$build/tavro.exe" "$here/../../samples"
if [ -n "$linux" ]; then
    TAVRO_WINDOWS_EXE="$build/tavro.exe" timeout 600 "$(dirname "$linux")/tests_wineconsole"
    sh "$here/same-bytes.sh" "$linux" "$build/tavro.exe" "$here/../../samples"
    if [ "$mailbox" = ON ]; then
        sh "$here/mailbox-replay.sh" "$linux" "$build/tavro.exe" "$here/../../fuzz/corpus/mailbox"
        sh "$here/replies-wine.sh" "$linux" "$build/tavro.exe"
    fi
fi
if [ "$dist" = dist ]; then
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    TAVRO_DIST_MAILBOX=$mailbox sh "$here/dist-test.sh" "$build/tavro-$version-win64.zip" "$linux"
    sh "$here/readme-test.sh" "$build/tavro-$version-win64.zip"
fi
