#!/bin/sh
# The message catalogue keeps up with the sources: po/tavro.pot is what
# xgettext makes of them now (make pot), every message in it has its
# Japanese in po/ja.po, each translation takes the same printf conversions
# as its English, and the Windows catalogue converts to CP932.
#   catalogue_test.sh SOURCE-DIR
set -eu
src=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "catalogue: $*" >&2; exit 1; }

cd "$src"
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$stage/files"
xgettext --language=C++ --from-code=UTF-8 --keyword=_ --keyword=N_ --sort-by-file --add-location=file \
    --package-name=tavro --package-version="$(sed -n 's/^project(tavro VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" \
    --msgid-bugs-address=tavro@example.org -f "$stage/files" -o "$stage/tavro.pot"
grep -v '^"POT-Creation-Date:' "$stage/tavro.pot" > "$stage/new"
grep -v '^"POT-Creation-Date:' po/tavro.pot > "$stage/old"
cmp -s "$stage/old" "$stage/new" || { diff "$stage/old" "$stage/new" >&2; fail "po/tavro.pot is not what the sources give: make pot"; }
msgcmp po/ja.po "$stage/tavro.pot" || fail "po/ja.po lacks messages of the sources (msgmerge it with po/tavro.pot)"
untranslated=$(msgattrib --untranslated --no-obsolete po/ja.po | grep -c '^msgid ' || true)
[ "$untranslated" -eq 0 ] || fail "po/ja.po leaves messages untranslated"
fuzzy=$(msgattrib --only-fuzzy --no-obsolete po/ja.po | grep -c '^msgid ' || true)
[ "$fuzzy" -eq 0 ] || fail "po/ja.po has fuzzy translations"
msgfmt --check -o /dev/null po/ja.po || fail "po/ja.po does not compile, or a translation's conversions differ"
msgconv -t CP932 po/ja.po > "$stage/cp932.po" || fail "po/ja.po has characters CP932 lacks"
msgfmt --check -o /dev/null "$stage/cp932.po" || fail "the CP932 catalogue does not compile"
echo "catalogue: po/tavro.pot and po/ja.po are up to date"
