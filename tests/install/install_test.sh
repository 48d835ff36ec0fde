#!/bin/sh
# make install with PREFIX and DESTDIR puts the program, its manual page and
# the report's schema under DESTDIR/PREFIX, and the installed program runs.
# Arguments: the source directory and the build directory to install from.
set -eu
src=$1
build=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

make -s -C "$src" install BUILD="$build" PREFIX=/opt/tavro DESTDIR="$stage" >/dev/null

fail() { echo "install: $*" >&2; exit 1; }
[ -x "$stage/opt/tavro/bin/tavro" ] || fail "no executable bin/tavro"
cmp -s "$src/tavro.1" "$stage/opt/tavro/share/man/man1/tavro.1" || fail "share/man/man1/tavro.1 differs or is missing"
cmp -s "$src/src/report/report.schema.json" "$stage/opt/tavro/share/tavro/report.schema.json" \
    || fail "share/tavro/report.schema.json differs or is missing"
# Nothing lands outside the prefix.
extra=$(cd "$stage" && find . -type f ! -path './opt/tavro/bin/tavro' ! -path './opt/tavro/share/man/man1/tavro.1' \
    ! -path './opt/tavro/share/tavro/report.schema.json')
[ -z "$extra" ] || fail "unexpected files: $extra"

# The installed program is the one built: the same usage screen, exit status 0.
cd "$stage"
status=0
env -i TZ=UTC "$stage/opt/tavro/bin/tavro" >"$stage/got" || status=$?
[ "$status" -eq 0 ] || fail "installed tavro ended with $status"
env -i TZ=UTC "$build/tavro" >"$stage/want" || true
[ -s "$stage/want" ] || fail "the built tavro printed nothing"
cmp -s "$stage/want" "$stage/got" || fail "installed tavro prints another usage screen"
echo ok
