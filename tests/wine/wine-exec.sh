#!/bin/sh
# Runs a Windows program of the build under wine: the runner of the Windows
# build's tests (CMake's emulator for them). tests/wine/run-tests.sh sets up
# the prefix and the one wine server that every run shares.
: "${WINEPREFIX:?set by tests/wine/run-tests.sh}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
