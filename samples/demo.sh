#!/bin/sh
# A tour of tavro on the sample tournament in this folder (made by gen/):
# on copies in a scratch folder it lists the weapons the rules allow, checks
# the players' AK data files and downloads the AKs of a mail file, and shows
# the console, the list file and the error report converted from Shift-JIS;
# then downloads the same mails from a mailbox of Internet mail.
#
# The check run's report, a web page, is kept in OUTDIR (the current
# directory when none is given).
#
#   sh samples/demo.sh path/to/tavro [OUTDIR]
set -e
bin="$1"
outdir=$(cd "${2:-.}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Only the files of the tour steer the runs; the console stays Shift-JIS for
# iconv whatever the terminal is.
unset TEMP QZ46 JV_DAT JVF JV46
export TAVRO_CONSOLE=sjis
# The players write from Japan: the tour keeps Japanese time, so that the
# mailbox's dates and the captured mail's show alike.
export TZ=JST-9

utf8() { iconv -f CP932 -t UTF-8 | tr -d '\r'; }
say() { printf '\n==== %s\n' "$*"; }
run() {
    printf '\n$ tavro'
    for a in "$@"; do
        case "$a" in
            *[\\*]*) printf " '%s'" "$a" ;;
            *) printf ' %s' "$a" ;;
        esac
    done
    printf '\n'
    status=0
    "$bin" "$@" > console.out 2> console.err || status=$?
    utf8 < console.out
    utf8 < console.err
    echo "[exit status $status]"
}
show() {
    for f in "$@"; do
        if [ -f "$f" ]; then
            printf -- '\n--- %s\n' "$f"
            utf8 < "$f"
        fi
    done
}

say "1. The rules (CUP.DEF) and the game's data (DATA): the weapons allowed to open a fight"
cp -R "$here/DATA" "$here/CUP.DEF" "$here/GAME.LOG" .
show CUP.DEF
run -CHK CUP.DEF
echo "(No AK data file has arrived yet, hence the closing message.)"

say "2. The players' AK data files arrive: the check run"
for f in "$here"/*.DAT; do cp "$f" .; done
# Fixed stamps give the arrival order that the list file is sorted by.
sh "$here/gen/arrivals.sh"
run --report report.html CUP.DEF
show _TAVRO.LST _TAVRO.ERR
cp report.html "$outdir/report.html"
echo "(ARROW's first-weapon finding is shown on the console only; HORNET's mounting finding"
echo "closes the weapon check with a second entry of its own; TITAN's strengthened frame does not"
echo "count towards its totals, so they disagree too. The line on standard error sums the run up.)"

say "3. A mail file with six more AKs: the automatic download into DOWN"
cp "$here/MAIL.TXT" .
mkdir DOWN
run -MMAIL.TXT 'DOWN\' 'DOWN\*.DAT' CUP.DEF
show _TAVRO.LST _TAVRO.ERR
printf '\n--- DOWN\n'
ls -l DOWN | tail -n +2
echo "(MIRAGE came in a returned mail and ZEPHYR has a finding, so neither was saved; JAVELIN"
echo "came twice, and its first sending is kept as JAVELIN.bak. Each saved file carries the date"
echo "of its mail, so a second download of the same mail saves nothing.)"

say "4. The same mails as Internet mail: the automatic download from a mailbox into MBOX"
cp "$here/ENTRIES.MBOX" .
mkdir MBOX
run -MENTRIES.MBOX 'MBOX\' 'MBOX\*.DAT' CUP.DEF
printf '\n--- MBOX\n'
ls -l MBOX | tail -n +2
echo "(ENTRIES.MBOX is a mailbox file (mbox) as mail clients export it, holding MAIL.TXT's six mails as"
echo "they travel today: texts in ISO-2022-JP and UTF-8 (quoted-printable, base64), an AK data file in"
echo "Shift-JIS attached, text beside HTML, and MIRAGE's mail returned by the mail system as a report."
echo "The same AKs are saved, each stamped with the Date: of its mail in local time.)"

say "5. The report to publish"
echo "The check run of step 2 also wrote its report, a page for any browser, with every AK"
echo "and what became of it: $outdir/report.html"
echo "(--report FILE.json writes the same as JSON.)"
