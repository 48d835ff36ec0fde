#!/bin/sh
# Writes DIR/snail.mbox: three entries sent with s-nail, the mail client of
# Debian's command line, into a local mbox (its test transport: no network),
# with the AKs that genfixtures.py left in DIR/aks:
#   1. the AK pasted into an ISO-2022-JP text (quoted-printable, as s-nail
#      encodes it);
#   2. the AK pasted into a UTF-8 text;
#   3. the AK data file attached as Shift-JIS in base64, its Japanese name
#      in RFC 2231 form.
# SOURCE_DATE_EPOCH fixes the dates and the names s-nail makes up, so the
# output is the same on every run.
#   sh gensnail.sh DIR
set -eu
dir=$(cd "$1" && pwd)
command -v s-nail >/dev/null 2>&1 || { echo "gensnail.sh: s-nail is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME="$work" TZ=JST-9 LC_ALL=C.UTF-8
out="$dir/snail.mbox"
rm -f "$out"

utf8() { iconv -f CP932 -t UTF-8 < "$1" | tr -d '\r'; }
send() {
    epoch=$1
    shift
    SOURCE_DATE_EPOCH=$epoch s-nail -:/ -Sv15-compat -Sttycharset=utf-8 -S "mta=test://$out" "$@" cup@example.net
}

{ echo "大会にエントリーします。"; utf8 "$dir/aks/sn1.DAT"; } > body1.txt
send 1794546000 -Ssendcharsets=iso-2022-jp -Scharset-7bit=iso-2022-jp \
    -r 'ケイ <kei@example.jp>' -s 'エントリー' < body1.txt

{ echo "エントリーです。"; utf8 "$dir/aks/sn2.DAT"; } > body2.txt
send 1794632400 -Ssendcharsets=utf-8 -r 'ジョウ <jou@example.jp>' -s '参加申込' < body2.txt

cp "$dir/aks/sn3.DAT" '機体データ.DAT'
echo "機体データを添付します。" > body3.txt
send 1794718800 -Ssendcharsets=utf-8 -Smime-encoding=b64 -r 'ゲン <gen@example.jp>' -s '機体データ' \
    -a '機体データ.DAT=shift_jis#shift_jis' < body3.txt
