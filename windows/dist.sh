#!/bin/sh
# The release for Windows users: tavro-VERSION-win64.zip in the build
# folder, holding tavro.exe, the Japanese catalogue of its messages in
# locale/ beside it, the sample tournament, both manual pages as
# HTML, the licences of the libraries linked in and a short readme in Japanese (UTF-8 with a byte-order mark and CR LF
# line ends, as Notepad shows it), and beside tavro.exe the checker page's
# template (make web) when it is named. The version is the project's.
#   dist.sh BUILD-DIR [CHECKER-TEMPLATE]
set -eu
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "dist-windows: no project version in $build/CMakeCache.txt" >&2; exit 1; }
[ -f "$build/tavro.exe" ] || { echo "dist-windows: no $build/tavro.exe" >&2; exit 1; }

name=tavro-$version-win64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir=$stage/$name
mkdir -p "$dir/samples"
cp "$build/tavro.exe" "$dir/"
# tavro.exe finds its messages' catalogue in the folder locale beside it.
[ -f "$build/locale/ja/LC_MESSAGES/tavro.mo" ] || { echo "dist-windows: no $build/locale/ja/LC_MESSAGES/tavro.mo" >&2; exit 1; }
mkdir -p "$dir/locale/ja/LC_MESSAGES"
cp "$build/locale/ja/LC_MESSAGES/tavro.mo" "$dir/locale/ja/LC_MESSAGES/"
if [ -n "${2:-}" ]; then
    cp "$2" "$dir/tavro-checker.html" || { echo "dist-windows: no checker page template $2 (make web)" >&2; exit 1; }
fi
# The wording of the replies (--replies), to copy for --reply-template.
cp "$src/src/replies/reply-template.txt" "$dir/"
# The sample tournament's files, without their generator and the shell tour.
for f in "$src"/samples/*; do
    case "$(basename "$f")" in
        gen | demo.sh) ;;
        *) cp -R "$f" "$dir/samples/" ;;
    esac
done

# groff's HTML device has no Japanese glyphs, so the Japanese page is the
# page as groff sets it for a UTF-8 terminal, in a <pre>.
cd "$stage"
groff -ww -man -Thtml "$src/tavro.1" > "$dir/tavro.html"
{
    printf '%s\n' '<!DOCTYPE html>' '<html lang="ja"><head><meta charset="utf-8"><title>tavro(1)</title></head>' '<body><pre>'
    groff -ww -Kutf8 -Tutf8 -man -P-cbou "$src/tavro.ja.1" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g'
    printf '%s\n' '</pre></body></html>'
} > "$dir/tavro.ja.html"
{
    printf '\357\273\277'
    sed "s/VERSION/$version/; s/\$/$(printf '\r')/" "$src/windows/readme-ja.txt"
} > "$dir/README-ja.txt"

# The licences of the libraries linked into tavro.exe with the mailbox
# reader: GLib and GMime (LGPL), libffi, pcre2 and zlib.
mailbox=$(sed -n 's/^TAVRO_MAILBOX:BOOL=//p' "$build/CMakeCache.txt")
if [ "$mailbox" = ON ]; then
    windeps=$(sed -n 's/^TAVRO_WINDEPS:PATH=//p' "$build/CMakeCache.txt")
    mkdir -p "$dir/licences"
    for lib in glib gmime libffi pcre2; do
        cp "$windeps/share/licences/$lib.txt" "$dir/licences/" ||
            { echo "dist-windows: no licence of $lib in $windeps" >&2; exit 1; }
    done
    cp /usr/share/doc/libz-mingw-w64-dev/copyright "$dir/licences/zlib.txt" ||
        { echo "dist-windows: no licence of zlib (libz-mingw-w64-dev)" >&2; exit 1; }
fi

# libintl (LGPL), linked in for the messages.
intl=$(sed -n 's/^TAVRO_WININTL:PATH=//p' "$build/CMakeCache.txt")
mkdir -p "$dir/licences"
cp "$intl/share/licences/libintl.txt" "$dir/licences/" ||
    { echo "dist-windows: no licence of libintl in $intl" >&2; exit 1; }

rm -f "$build/$name.zip"
zip -qrX "$build/$name.zip" "$name"
echo "dist-windows: $build/$name.zip"
