#!/bin/sh
# make install with PREFIX and DESTDIR builds the program apart from the tests
# (no GoogleTest looked for) and puts it, stripped, its two manual pages, the
# Japanese catalogue of its messages (which it finds there), the
# report's schema and its documents (README, copyright, changelog, the sample
# tournament as examples) under DESTDIR/PREFIX, nothing else; man finds both
# pages there; the installed program is the one built. make uninstall then
# removes exactly what was installed, even after a make package from the
# same build folder, whose staging installs the same files under /usr.
# The build takes two jobs, beside the other tests.
# Arguments: the source directory and a build directory whose tavro the
# installed one must equal.
set -eu
src=$1
build=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
inst=$stage/build
root=$stage/root
prefix=/opt/tavro
p=$root$prefix

fail() { echo "install: $*" >&2; exit 1; }
run() { "$@" >"$stage/log" 2>&1 || { cat "$stage/log" >&2; fail "$* failed"; }; }

run make -s -C "$src" install JOBS=2 TAVRO_WEB=OFF INSTBUILD="$inst" PREFIX=$prefix DESTDIR="$root"

[ -x "$p/bin/tavro" ] || fail "no executable bin/tavro"
cmp -s "$src/tavro.1" "$p/share/man/man1/tavro.1" || fail "share/man/man1/tavro.1 differs or is missing"
cmp -s "$src/tavro.ja.1" "$p/share/man/ja/man1/tavro.1" || fail "share/man/ja/man1/tavro.1 differs or is missing"
cmp -s "$src/src/report/report.schema.json" "$p/share/tavro/report.schema.json" ||
    fail "share/tavro/report.schema.json differs or is missing"
cmp -s "$src/src/replies/reply-template.txt" "$p/share/tavro/reply-template.txt" ||
    fail "share/tavro/reply-template.txt differs or is missing"
doc=$p/share/doc/tavro
cmp -s "$src/README.md" "$doc/README.md" || fail "share/doc/tavro/README.md differs or is missing"
cmp -s "$src/packaging/copyright" "$doc/copyright" || fail "share/doc/tavro/copyright differs or is missing"
cmp -s "$src/packaging/changelog" "$doc/changelog" || fail "share/doc/tavro/changelog differs or is missing"
diff -r -x gen -x demo.sh "$src/samples" "$doc/examples" >&2 ||
    fail "share/doc/tavro/examples is not the sample tournament"
# The Japanese catalogue of the messages, found by the installed program
# from its own folder.
mo=$p/share/locale/ja/LC_MESSAGES/tavro.mo
[ -f "$mo" ] || fail "no share/locale/ja/LC_MESSAGES/tavro.mo"
said=$(cd "$stage" && env -i TAVRO_LANG=ja "$p/bin/tavro" --report 2>&1 >/dev/null | iconv -f CP932 -t UTF-8) || true
[ "$said" = "tavro: --report には値が要ります" ] || fail "the installed program under TAVRO_LANG=ja said '$said'"
# Nothing lands outside the prefix, and nothing but these.
extra=$(cd "$root" && find . ! -type d ! -path ".$prefix/bin/tavro" ! -path ".$prefix/share/man/man1/tavro.1" \
    ! -path ".$prefix/share/locale/ja/LC_MESSAGES/tavro.mo" \
    ! -path ".$prefix/share/man/ja/man1/tavro.1" ! -path ".$prefix/share/tavro/report.schema.json" \
    ! -path ".$prefix/share/tavro/reply-template.txt" ! -path ".$prefix/share/doc/tavro/*")
[ -z "$extra" ] || fail "unexpected files: $extra"
if readelf -S "$p/bin/tavro" | grep -q '\.symtab'; then fail "bin/tavro keeps its symbol table (not stripped)"; fi

# The build for installing made the program alone and never asked for the
# test framework.
grep -qx 'TAVRO_TESTS:BOOL=OFF' "$inst/CMakeCache.txt" || fail "the install build has the tests on"
if grep -qi '^gtest' "$inst/CMakeCache.txt"; then fail "the install build looked for GoogleTest"; fi
programs=$(find "$inst" -maxdepth 1 -type f -perm -u+x)
[ "$programs" = "$inst/tavro" ] || fail "the install build made more than the program: $programs"

# man finds the English page, and the Japanese one for -L ja, and shows the
# latter's text as UTF-8.
if command -v man >/dev/null 2>&1; then
    en=$(MANPATH=$p/share/man LC_ALL=C man -w tavro)
    [ "$en" = "$p/share/man/man1/tavro.1" ] || fail "man -w tavro gave '$en'"
    ja=$(MANPATH=$p/share/man LC_ALL=C man -L ja -w tavro)
    [ "$ja" = "$p/share/man/ja/man1/tavro.1" ] || fail "man -L ja -w tavro gave '$ja'"
    MANPATH=$p/share/man LC_ALL=C.UTF-8 MANWIDTH=80 man -L ja -P cat tavro >"$stage/page" 2>&1 ||
        { cat "$stage/page" >&2; fail "man -L ja tavro failed"; }
    grep -q 'エラーレポートの記載' "$stage/page" || fail "man -L ja tavro does not show the Japanese page"
else
    echo "install: no man on this machine, the manual pages' lookup was not tried"
fi

# The installed program is the one built: the same usage screen, exit status 0.
cd "$stage"
status=0
env -i TZ=UTC "$p/bin/tavro" >"$stage/got" || status=$?
[ "$status" -eq 0 ] || fail "installed tavro ended with $status"
env -i TZ=UTC "$build/tavro" >"$stage/want" || true
[ -s "$stage/want" ] || fail "the built tavro printed nothing"
cmp -s "$stage/want" "$stage/got" || fail "installed tavro prints another usage screen"

# A package made from the same build folder after the install, and the
# files of that package in place under the same root, as dpkg would have
# put them: make uninstall must leave them to dpkg.
run make -s -C "$src" package TAVRO_WEB=OFF INSTBUILD="$inst"
set -- "$inst"/tavro_*.deb
[ -f "$1" ] || fail "make package after make install made no .deb"
dpkg-deb -x "$1" "$root"
(cd "$root" && find ./usr ! -type d | sort) >"$stage/packaged"
[ -s "$stage/packaged" ] || fail "the package holds no files"

# make uninstall removes what was installed and leaves what was not, then
# has nothing more to remove.
echo other >"$p/share/man/man1/other.1"
run make -s -C "$src" uninstall INSTBUILD="$inst" DESTDIR="$root"
(cd "$root" && find . ! -type d ! -path './usr/*') >"$stage/left"
[ "$(cat "$stage/left")" = ".$prefix/share/man/man1/other.1" ] || fail "after make uninstall: '$(cat "$stage/left")'"
(cd "$root" && find ./usr ! -type d | sort) | cmp -s "$stage/packaged" - ||
    fail "make uninstall removed files of the package that it had not installed"
[ ! -e "$inst/installed.txt" ] || fail "make uninstall kept the list of what it removed"
if make -s -C "$src" uninstall INSTBUILD="$inst" DESTDIR="$root" >"$stage/log" 2>&1; then
    fail "a second make uninstall says it removed something"
fi
grep -q 'nothing to uninstall' "$stage/log" || fail "a second make uninstall does not say why it failed"
echo ok
