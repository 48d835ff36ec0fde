#!/bin/sh
# Every command that the release's README-ja.txt shows (a line indented by
# seven blanks; what follows two blanks is its explanation), typed into one
# cmd session in the order shown, with the zip unpacked where the readme
# says (C:\tavro): each must end with status 0, and the files the readme
# promises must be there.
#   readme-test.sh ZIP
# Under wine it needs the prefix and server that tests/wine/run-tests.sh sets up.
set -eu
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
: "${WINEPREFIX:?set by tests/wine/run-tests.sh}"
top=$(basename "$zip" .zip)
root="$WINEPREFIX/drive_c/tavro"
rm -rf "$root"
mkdir -p "$root"
(cd "$root" && unzip -q "$zip")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavro-readme.XXXXXX")
trap 'rm -rf "$scratch" "$root"' EXIT

status=0
fail() {
    echo "readme-test: $*"
    status=1
}
if grep -q VERSION "$root/$top/README-ja.txt"; then fail "README-ja.txt still says VERSION where the release's version goes"; fi

# The commands, each followed by its status, as a batch file.
tr -d '\r' < "$root/$top/README-ja.txt" | sed '1s/^\xef\xbb\xbf//' |
    sed -n 's/^       \([^ ].*\)$/\1/p' | sed 's/  .*$//' > "$scratch/commands"
[ -s "$scratch/commands" ] || { echo "readme-test: README-ja.txt shows no commands"; exit 1; }
n=0
while IFS= read -r cmd; do
    n=$((n + 1))
    printf '%s\r\n' "@echo ##COMMAND $n" "$cmd" "@echo ##STATUS $n %ERRORLEVEL%"
done < "$scratch/commands" > "$root/readme.bat"

TZ=UTC timeout 300 wine cmd /c 'C:\tavro\readme.bat' > "$scratch/out" 2> "$scratch/err" < /dev/null || true
n=0
while IFS= read -r cmd; do
    n=$((n + 1))
    got=$(tr -d '\r' < "$scratch/out" | sed -n "s/^##STATUS $n //p")
    [ "$got" = 0 ] || fail "\"$cmd\" ended with status ${got:-none}"
done < "$scratch/commands"

samples="$root/$top/samples"
for f in _TAVRO.LST _TAVRO.ERR REPORT.HTML; do
    [ -s "$samples/$f" ] || fail "no $f in samples after the readme's commands"
done
ls "$samples/DOWN/"*.DAT > /dev/null 2>&1 || fail "the readme's download saved nothing in DOWN"
ls "$samples/My Down/"*.DAT > /dev/null 2>&1 || fail "the readme's download saved nothing in \"My Down\""
if tr -d '\r' < "$scratch/out" | grep -q "File Not Find"; then fail "a command of the readme found no file"; fi
[ $status = 0 ] && echo "readme-test: the $n commands of README-ja.txt work under cmd"
[ $status = 0 ] || { echo "--- output"; tr -d '\r' < "$scratch/out" | iconv -f CP932 -t UTF-8 -c | tail -40; cat "$scratch/err"; }
exit $status
