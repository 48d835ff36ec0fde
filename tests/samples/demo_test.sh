#!/bin/sh
# make demo's tour runs to its end on the samples, and what it shows has
# been converted from Shift-JIS: each run's closing message, the list file,
# the error report and the downloaded files.
#   demo_test.sh TAVRO SAMPLESDIR
set -e
out=$(mktemp)
keep=$(mktemp -d)
trap 'rm -rf "$out" "$keep"' EXIT
sh "$2/demo.sh" "$1" "$keep" > "$out" 2>&1 || { cat "$out"; echo "demo.sh failed"; exit 1; }
status=0
for want in \
    "\$ tavro -CHK CUP.DEF" \
    "ビームライフル                ; BR 射Ｂ" \
    "当該データがありません。" \
    "\$ tavro --report report.html CUP.DEF" \
    "tavro: 15 checked, 4 passed, 11 refused (see _TAVRO.ERR)" \
    "tavro: 6 found, 4 saved, 1 returned (see _TAVRO.ERR)" \
    "$keep/report.html" \
    "第一使用タイプ違反。  1)レールガン" \
    "異常が発見されました。異常内容の詳細は _TAVRO.ERR です。" \
    "１ LANCER   ランサー      ／ソウマ          ／チーム赤           14450Cr." \
    "機体価値が違います。  21570Cr" \
    "\$ tavro -MMAIL.TXT 'DOWN\\' 'DOWN\\*.DAT' CUP.DEF" \
    "メールの読み込みを終了しました。" \
    "戦歴が違います。      62" \
    "JAVELIN.bak" \
    "\$ tavro -MENTRIES.MBOX 'MBOX\\' 'MBOX\\*.DAT' CUP.DEF" \
    "Nov  4 19:20 JAVELIN.DAT"
do
    if ! grep -qF -- "$want" "$out"; then
        echo "missing from the demo: $want"
        status=1
    fi
done
# The report it names is there, a page with the sample's passing AKs.
if ! grep -q '"LANCER","ソウマ"' "$keep/report.html"; then echo "no report in $keep"; status=1; fi
# Nothing is left in Shift-JIS, and no carriage return reaches the screen.
if ! iconv -f UTF-8 -t UTF-8 < "$out" > /dev/null; then echo "the demo shows bytes that are not UTF-8"; status=1; fi
if grep -q "$(printf '\r')" "$out"; then echo "the demo shows carriage returns"; status=1; fi
[ $status = 0 ] || cat "$out"
exit $status
