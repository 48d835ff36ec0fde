#!/bin/sh
# Every message that tavro prints on its console stands in the Japanese
# manual page, as the program prints it: each literal that the sources hand
# to the console (con.write, con.printf, the rule check's consolefinding) and
# every line of the usage and the definition file help screens. Lines without
# a letter, a digit or a Japanese character ("." and "\n", "%c", ">") are
# left out.
# Argument: the source directory.
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The page as man shows it, with groff's dashes and quotes in ASCII, each
# line without its indent: a message stands on a line of its own.
groff -Kutf8 -Tutf8 -man -P-cbou "$src/tavro.ja.1" |
    sed 's/‐/-/g; s/−/-/g; s/’/'"'"'/g; s/‘/`/g; s/^[ ]*//; s/[ ]*$//' >"$work/page"

# The literals, one a line, still as C writes them.
export LC_ALL=C
literal='"([^"\\]|\\.)*"'
{
    grep -rhoE "(con\\.(write|printf)\\(|consolefinding\\(ctx, (text::cformat\\()?)$literal" "$src/src" | sed 's/^[^"]*//'
    grep -vh '^#include' "$src/src/driver/usage.cpp" "$src/src/rules/defhelp.cpp" | grep -oE "$literal"
} >"$work/literals"
[ -s "$work/literals" ] || { echo "no console literals found under $src/src" >&2; exit 1; }

# Each line of each literal, without its quotes and its outer blanks.
sed 's/^"//; s/"$//; s/\\n/\n/g; s/\\"/"/g; s/%%/%/g; s/\\\\/\\/g' "$work/literals" |
    sed 's/^[ ]*//; s/[ ]*$//' | sort -u >"$work/lines"

missing=0
while IFS= read -r line; do
    printf '%s' "$line" | sed 's/%[-0-9.l]*[a-z]//g' | grep -q '[A-Za-z0-9]\|[^ -~]' || continue
    if ! grep -qxF -e "$line" "$work/page"; then
        echo "not in tavro.ja.1: $line" >&2
        missing=1
    fi
done <"$work/lines"
exit $missing
