#!/bin/sh
# The release zip as a Windows user gets it: every part is there, the readme
# opens in Notepad as UTF-8, the manual pages are HTML with the program's
# messages in them, tavro.exe finds the catalogue of its own messages
# beside it, and tavro.exe run from the unpacked zip lists the
# sample tournament's weapons exactly as the Linux build does.
#   dist-test.sh ZIP LINUX-TAVRO
# Under wine it needs the prefix and server that tests/wine/run-tests.sh sets up.
set -eu
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
linux=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavro-dist.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
unzip -q "$zip"
top=$(basename "$zip" .zip)
status=0
fail() {
    echo "dist-test: $*"
    status=1
}
for f in tavro.exe tavro-checker.html reply-template.txt README-ja.txt tavro.html tavro.ja.html samples/CUP.DEF samples/MAIL.TXT samples/DATA/WEPON.DAT; do
    [ -s "$top/$f" ] || fail "$f missing from $(basename "$zip")"
done
# With the mailbox reader linked in, the licences of its libraries.
if [ "${TAVRO_DIST_MAILBOX:-ON}" = ON ]; then
    for f in glib gmime libffi pcre2 zlib; do
        [ -s "$top/licences/$f.txt" ] || fail "licences/$f.txt missing from $(basename "$zip")"
    done
    grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$top/licences/glib.txt" || fail "licences/glib.txt is not the LGPL"
    grep -q "licences" "$top/README-ja.txt" || fail "README-ja.txt says nothing of the licences"
fi
[ "$(head -c 3 "$top/README-ja.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README-ja.txt has no UTF-8 byte-order mark"
grep -q "$(printf '\r')\$" "$top/README-ja.txt" || fail "README-ja.txt has no CR LF line ends"
iconv -f UTF-8 -t UTF-8 "$top/README-ja.txt" > /dev/null || fail "README-ja.txt is not UTF-8"
grep -q "コマンドプロンプト" "$top/README-ja.txt" || fail "README-ja.txt says nothing of the command prompt"
grep -q "データに異常はありません。" "$top/tavro.ja.html" || fail "tavro.ja.html lacks the program's messages"
grep -qi "<html" "$top/tavro.html" || fail "tavro.html is no HTML"

# The messages' catalogue beside tavro.exe, found by it: Japanese when asked.
[ -s "$top/locale/ja/LC_MESSAGES/tavro.mo" ] || fail "locale/ja/LC_MESSAGES/tavro.mo missing from $(basename "$zip")"
[ -s "$top/licences/libintl.txt" ] || fail "licences/libintl.txt missing from $(basename "$zip")"
said=$(cd "$top" && TAVRO_LANG=ja timeout 120 sh "$here/wine-exec.sh" tavro.exe --report 2>&1 >/dev/null | tr -d '\r' | iconv -f CP932 -t UTF-8) || true
[ "$said" = "tavro: --report には値が要ります" ] || fail "tavro.exe from the zip under TAVRO_LANG=ja said '$said'"

cd "$top/samples"
TZ=UTC "$linux" -CHK CUP.DEF > "$scratch/linux.out" || true
TZ=UTC timeout 120 sh "$here/wine-exec.sh" ../tavro.exe -CHK CUP.DEF > "$scratch/windows.out" || true
[ -s "$scratch/linux.out" ] || fail "the Linux build listed no weapons"
cmp -s "$scratch/linux.out" "$scratch/windows.out" || fail "tavro.exe from the zip lists other weapons than the Linux build"
[ $status = 0 ] && echo "dist-test: $(basename "$zip") is whole and its tavro.exe runs"
exit $status
