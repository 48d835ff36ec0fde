#!/bin/sh
# A build without the mailbox reader (TAVRO_MAILBOX=OFF, as for a host
# without GMime) still builds, recognises Internet mail and refuses it with
# a line on standard error, and reads captured mail as ever.
#   off_test.sh SOURCEDIR BUILDDIR
set -eu
src=$1
build=$2/mailbox-off
cmake -S "$src" -B "$build" -DTAVRO_MAILBOX=OFF >/dev/null
cmake --build "$build" --target tavro -j 4 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src/tests/mailbox/fixtures/entries.mbox" "$src/samples/MAIL.TXT" "$work"
cp -R "$src/tests/mailbox/fixtures/maildir" "$work/Maildir"
cd "$work"
fail() { echo "off_test: $*" >&2; exit 1; }

status=0
env -i TZ=UTC "$build/tavro" -S0 -Mentries.mbox >out 2>err || status=$?
[ "$status" -eq 255 ] || fail "an mbox ended with status $status, not 255"
printf 'ファイル読み込み失敗。:ENTRIES.MBOX\n' | iconv -f UTF-8 -t CP932 | cmp -s - out || fail "stdout: $(cat out)"
[ "$(cat err)" = "tavro: ENTRIES.MBOX: a mailbox (mbox); this tavro was built without the reader of Internet mail (TAVRO_MAILBOX=OFF)" ] ||
    fail "stderr: $(cat err)"

status=0
env -i TZ=UTC "$build/tavro" -S0 -MMAILDIR >out 2>err || status=$?
[ "$status" -eq 255 ] || fail "a Maildir ended with status $status, not 255"
[ "$(cat err)" = "tavro: MAILDIR: a Maildir folder; this tavro was built without the reader of Internet mail (TAVRO_MAILBOX=OFF)" ] ||
    fail "stderr: $(cat err)"

mkdir DOWN
env -i TZ=UTC "$build/tavro" -S0 -MMAIL.TXT 'DOWN\' >out 2>err || fail "a captured mail file failed"
[ -f DOWN/JAVELIN.DAT ] && [ "$(cat err)" = "tavro: 6 found, 5 saved, 1 returned" ] || fail "a captured mail file was not read as ever"
echo ok
