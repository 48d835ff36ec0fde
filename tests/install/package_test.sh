#!/bin/sh
# make package makes a Debian package of the stripped program, its two
# manual pages, compressed, the report's schema and its documents, with its
# dependencies and the other control fields declared; lintian finds no error
# in it; dpkg installs it and removes it cleanly. dpkg works on a
# scratch root with a package database of its own (this machine's packages
# stay untouched), into which the packages that tavro depends on are entered
# as this machine has them installed, so that dpkg checks the dependencies.
# Argument: the source directory.
set -eu
src=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
inst=$stage/build

fail() { echo "package: $*" >&2; exit 1; }
run() { "$@" >"$stage/log" 2>&1 || { cat "$stage/log" >&2; fail "$* failed"; }; }

run make -s -C "$src" package JOBS=2 TAVRO_WEB=OFF INSTBUILD="$inst"
set -- "$inst"/tavro_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "make package made no single tavro_*.deb: $*"
deb=$1

for field in Package Version Architecture Maintainer Section Priority Description Depends; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the control file has no $field"
done
[ "$(dpkg-deb -f "$deb" Package)" = tavro ] || fail "the package is not named tavro"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6; do
    echo "$depends" | grep -q "\\b$lib\\b" || fail "Depends does not name $lib: $depends"
done

# Exactly the program, the pages, the report's schema, the messages' catalogue and the documents,
# the pages and the changelog compressed and the same as the sources, the
# program stripped.
dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sort >"$stage/files"
{
    printf '%s\n' ./usr/bin/tavro ./usr/share/man/ja/man1/tavro.1.gz ./usr/share/man/man1/tavro.1.gz \
        ./usr/share/tavro/report.schema.json ./usr/share/tavro/reply-template.txt ./usr/share/doc/tavro/README.md ./usr/share/doc/tavro/copyright \
        ./usr/share/doc/tavro/changelog.gz ./usr/share/locale/ja/LC_MESSAGES/tavro.mo
    (cd "$src/samples" && find . ! -type d ! -path './gen/*' ! -name demo.sh) | sed 's|^\.|./usr/share/doc/tavro/examples|'
} | sort >"$stage/want"
cmp -s "$stage/want" "$stage/files" ||
    { diff "$stage/want" "$stage/files" >&2; fail "the package holds other files than the program, its pages, the schema and the documents"; }
dpkg-deb -x "$deb" "$stage/x"
doc=$stage/x/usr/share/doc/tavro
gzip -dc "$doc/changelog.gz" | cmp -s - "$src/packaging/changelog" || fail "changelog.gz is not packaging/changelog"
cmp -s "$doc/copyright" "$src/packaging/copyright" || fail "the copyright file is not packaging/copyright"
diff -r -x gen -x demo.sh "$src/samples" "$doc/examples" >&2 || fail "the examples are not the sample tournament"
dpkg-deb -f "$deb" Description | grep -q 'Internet' || fail "the description does not name Internet mail"
dpkg-deb -f "$deb" Description | grep -q 'report' || fail "the description does not name the report"

# lintian finds no error, and none of the hardening it looks for is missing
# from the program (its warnings and notes pass).
command -v lintian >/dev/null 2>&1 || fail "lintian is not installed (make test installs it)"
linted=0
lintian --fail-on error --display-info "$deb" >"$stage/lintian" 2>&1 || linted=$?
[ "$linted" -eq 0 ] && ! grep -q '^E:' "$stage/lintian" ||
    { cat "$stage/lintian" >&2; fail "lintian reports errors in the package"; }
if grep -q 'hardening-no-' "$stage/lintian"; then
    cat "$stage/lintian" >&2
    fail "the program lacks hardening that lintian looks for"
fi
gzip -dc "$stage/x/usr/share/man/man1/tavro.1.gz" | cmp -s - "$src/tavro.1" || fail "man1/tavro.1.gz is not tavro.1"
gzip -dc "$stage/x/usr/share/man/ja/man1/tavro.1.gz" | cmp -s - "$src/tavro.ja.1" || fail "ja/man1/tavro.1.gz is not tavro.ja.1"
cmp -s "$stage/x/usr/share/tavro/report.schema.json" "$src/src/report/report.schema.json" ||
    fail "share/tavro/report.schema.json is not the schema"
cmp -s "$stage/x/usr/share/tavro/reply-template.txt" "$src/src/replies/reply-template.txt" ||
    fail "share/tavro/reply-template.txt is not the replies' template"
if readelf -S "$stage/x/usr/bin/tavro" | grep -q '\.symtab'; then fail "usr/bin/tavro is not stripped"; fi

# dpkg -i and dpkg -r on the scratch root.
root=$stage/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/status"
for pkg in $(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
    dpkg-query -s "$pkg" >>"$admin/status" 2>/dev/null || fail "$pkg, which tavro depends on, is not installed here"
    echo >>"$admin/status"
done
dpkg="dpkg --root=$root --log=$stage/dpkg.log"
if [ "$(id -u)" -ne 0 ]; then
    dpkg="$dpkg --force-not-root"
fi
export PATH="$PATH:/usr/sbin:/sbin"

run $dpkg -i "$deb"
[ "$(dpkg-query --admindir="$admin" -W -f='${Status}' tavro 2>/dev/null || true)" = "install ok installed" ] ||
    fail "dpkg does not record tavro as installed"
for f in usr/bin/tavro usr/share/man/man1/tavro.1.gz usr/share/man/ja/man1/tavro.1.gz; do
    [ -f "$root/$f" ] || fail "dpkg -i put no $f in place"
done
status=0
(cd "$stage" && env -i TZ=UTC "$root/usr/bin/tavro" >"$stage/usage") || status=$?
[ "$status" -eq 0 ] && grep -q 'KELSORN AKDATA CHECKING' "$stage/usage" || fail "the installed tavro does not show its usage screen"

run $dpkg -r tavro
left=$(cd "$root" && find . ! -type d ! -path './var/*')
[ -z "$left" ] || fail "after dpkg -r: $left"
[ ! -e "$root/usr" ] || fail "dpkg -r left usr/ behind"
echo ok
