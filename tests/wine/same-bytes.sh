#!/bin/sh
# The same bytes on both systems: the sample tournament's weapon list, check
# run and mail download (twice: the second saves nothing), a download of
# AKs whose IDs Windows refuses as file names (and one into a download
# folder given as TEST*.DAT, refused), and the download from Internet mail
# (the samples' mbox, a Maildir, a saved message with a Japanese name) with
# the Linux build and with tavro.exe under wine, in two copies of the
# samples. Every
# console byte, the standard error, the exit status, the list file, the error
# report and each saved file with its stamp must be the same. A backup's
# stamp is the time it was made, so only its bytes are compared. The check
# run and the first download also write their reports (JSON and the page),
# compared without the moment each run started.
#   same-bytes.sh LINUX-TAVRO WINDOWS-TAVRO SAMPLES-DIR
# Under wine it needs the prefix and server that tests/wine/run-tests.sh sets up.
set -eu
linux=$1
windows=$2
samples=$(cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../mailbox/fixtures
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavro-same.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

python3 "$here/forbidden-mail.py" > "$scratch/forbidden.txt"

# Only the files of the runs steer them.
unset TEMP QZ46 JV_DAT JVF JV46 TAVRO_CONSOLE TAVRO_QUIET
export TZ=UTC

# The reports of the run just made, without the moment it started.
report() {
    for kind in json html; do
        sed -E -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}/START/g' \
            -e 's|<time>[^<]*</time>|<time>START</time>|' "r.$kind" > "$out/$1.$kind"
        rm "r.$kind"
    done
}

# One system's runs in its own copy of the samples, every result in $out.
runall() {
    out=$1
    shift
    mkdir -p "$out/work"
    cd "$out/work"
    run() {
        name=$1
        shift
        status=0
        timeout 120 "$@" > "$out/$name.out" 2> "$out/$name.err" < /dev/null || status=$?
        echo "$status" > "$out/$name.status"
    }
    cp -R "$samples/DATA" "$samples/CUP.DEF" "$samples/GAME.LOG" .
    run list "$@" -CHK CUP.DEF
    for f in "$samples"/*.DAT; do cp "$f" .; done
    sh "$samples/gen/arrivals.sh"
    run check "$@" CUP.DEF --report r.json --report r.html
    cp _TAVRO.LST "$out/check.lst"
    cp _TAVRO.ERR "$out/check.rep"
    report check
    cp "$samples/MAIL.TXT" .
    mkdir DOWN
    run mail "$@" -MMAIL.TXT 'DOWN\' 'DOWN\*.DAT' CUP.DEF --report r.json --report r.html
    cp _TAVRO.LST "$out/mail.lst"
    cp _TAVRO.ERR "$out/mail.rep"
    report mail
    run again "$@" -MMAIL.TXT 'DOWN\' 'DOWN\*.DAT' CUP.DEF
    cp _TAVRO.LST "$out/again.lst" 2>/dev/null || echo none > "$out/again.lst"
    cp _TAVRO.ERR "$out/again.rep" 2>/dev/null || echo none > "$out/again.rep"
    keep DOWN saved stamps
    cp "$scratch/forbidden.txt" FORBID.TXT
    mkdir WIN
    run forbidden "$@" -MFORBID.TXT 'WIN\' 'WIN\*.DAT'
    cp _TAVRO.LST "$out/forbidden.lst"
    for f in WIN/*; do
        cp "$f" "$out/win.$(basename "$f")"
        echo "$(basename "$f") $(date -u -r "$f" '+%Y-%m-%d %H:%M:%S')" >> "$out/winstamps"
    done
    run refused "$@" -MFORBID.TXT 'TEST*.DAT'
    # Internet mail: the samples' mbox, a Maildir folder and a saved message
    # under a Japanese name (in the host's spelling of names: $jname), each
    # into a folder of its own; the last two judged by the default limits.
    cp "$samples/ENTRIES.MBOX" .
    mkdir DOWNM
    rm -f _TAVRO.LST _TAVRO.ERR
    run mbox "$@" -MENTRIES.MBOX 'DOWNM\' 'DOWNM\*.DAT' CUP.DEF
    copyout _TAVRO.LST "$out/mbox.lst"
    copyout _TAVRO.ERR "$out/mbox.rep"
    keep DOWNM mbox mbox.stamps
    cp -R "$fixtures/maildir" MAILDIR
    mkdir DOWNX
    rm -f _TAVRO.LST _TAVRO.ERR
    run maildir "$@" -MMAILDIR 'DOWNX\' 'DOWNX\*.DAT'
    copyout _TAVRO.LST "$out/maildir.lst"
    keep DOWNX maildir maildir.stamps
    cp "$fixtures/single.eml" "$jname"
    mkdir DOWNE
    rm -f _TAVRO.LST _TAVRO.ERR
    run eml "$@" "-M$jname" 'DOWNE\' 'DOWNE\*.DAT'
    copyout _TAVRO.LST "$out/eml.lst"
    keep DOWNE eml eml.stamps
    cd "$scratch"
}

# copyout FILE DEST: a result file, or "none" where the run wrote none.
copyout() {
    cp "$1" "$2" 2>/dev/null || echo none > "$2"
}

# keep FOLDER TAG STAMPS: the files saved in FOLDER, and their stamps.
keep() {
    for f in "$1"/*; do
        [ -e "$f" ] || continue
        cp "$f" "$out/$2.$(basename "$f")"
        case "$f" in
            *.bak) ;;
            *) echo "$(basename "$f") $(date -u -r "$f" '+%Y-%m-%d %H:%M:%S')" >> "$out/$3" ;;
        esac
    done
}

# The message's name: Shift-JIS bytes for the Linux build, whose output is
# no UTF-8 console; UTF-8 for wine, which hands tavro.exe the name in UTF-16
# (read in the locale's charset) and keeps it on the disk in UTF-8.
jname=$(printf '%s' "応募メール.eml" | iconv -f UTF-8 -t CP932)
runall "$scratch/linux" "$linux"
jname="応募メール.eml"
export LC_ALL=C.UTF-8
runall "$scratch/windows" sh "$here/wine-exec.sh" "$windows"

status=0
compared=0
for f in "$scratch"/linux/*; do
    name=$(basename "$f")
    [ "$name" = work ] && continue
    compared=$((compared + 1))
    if ! cmp -s "$f" "$scratch/windows/$name"; then
        echo "same-bytes: $name differs between the Linux and the Windows build"
        cmp "$f" "$scratch/windows/$name" || true
        status=1
    fi
done
for f in "$scratch"/windows/*; do
    [ -e "$scratch/linux/$(basename "$f")" ] || { echo "same-bytes: only the Windows build made $(basename "$f")"; status=1; }
done
# The runs did what the samples are made to show, so that agreeing in
# nothing cannot pass.
grep -q . "$scratch/linux/check.rep" || { echo "same-bytes: the check run reported nothing"; status=1; }
grep -q '"outcome":"refused"' "$scratch/linux/check.json" || { echo "same-bytes: the check run's report holds no refused AK"; status=1; }
[ "$(wc -l < "$scratch/linux/stamps")" -eq 3 ] || { echo "same-bytes: the download saved no three files"; status=1; }
[ -e "$scratch/linux/saved.JAVELIN.bak" ] || { echo "same-bytes: the download kept no backup"; status=1; }
[ "$(wc -l < "$scratch/linux/winstamps")" -eq 15 ] && [ -e "$scratch/linux/win._CONOUT\$.DAT" ] &&
    [ -e "$scratch/linux/win.A_B_C_D.DAT" ] || { echo "same-bytes: the IDs Windows refuses were not saved as 15 files"; status=1; }
[ "$(cat "$scratch/linux/refused.status")" = 1 ] || { echo "same-bytes: TEST*.DAT was not refused"; status=1; }
for tag in mbox maildir eml; do
    [ -s "$scratch/linux/$tag.stamps" ] || { echo "same-bytes: the download from $tag saved nothing"; status=1; }
done
[ $status = 0 ] && echo "same-bytes: $compared results alike on both systems"
exit $status
