#!/bin/sh
# Builds GNU libintl for tavro.exe (its own messages in Japanese): the intl
# library of gettext-runtime, static, for x86_64-w64-mingw32, from Debian's
# gettext source package, without iconv: the Windows catalogue is compiled
# already in CP932 (msgconv), so no conversion happens at run time. The
# result is cached outside the clone, under
#   ${XDG_CACHE_HOME:-$HOME/.cache}/tavro/windeps/intl-<key>
# where the key hashes the source version, the compiler's package version
# and this script. Prints the installed prefix on standard output; the
# build's log is kept as build.log in the work folder beside it.
#   sh tools/windeps/intl.sh [--check]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gmime-lib.sh"

host=x86_64-w64-mingw32
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
root=${XDG_CACHE_HOME:-$HOME/.cache}/tavro/windeps
aptdir=$root/apt

windeps_apt_init "$aptdir"
v=$(windeps_srcversion "$aptdir" gettext)
[ -n "$v" ] || { echo "intl.sh: no source package gettext in the apt lists" >&2; exit 1; }
versions="gettext=$v gcc=$(windeps_debversion gcc-mingw-w64-x86-64-posix)"
key=$( (cat "$here/intl.sh"; echo "$versions") | sha256sum | cut -c1-16)
prefix=$root/intl-$key

if [ -f "$prefix/.built" ]; then
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = --check ]; then
    echo "intl.sh: libintl is not built yet ($prefix)" >&2
    exit 1
fi

work=$root/intl-$key.work
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/share/licences"
log=$work/build.log
echo "intl.sh: building libintl for $host into $prefix ($versions)" >&2

step() {
    echo "intl.sh: $1" >&2
    shift
    echo "== $*" >> "$log"
    if ! "$@" >> "$log" 2>&1; then
        echo "intl.sh: failed: $*; the log's last lines ($log):" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
}

src=$(windeps_unpack "$aptdir" "$work/src" gettext "$v")
# Only the runtime's library: configured in a folder of its own, without
# iconv, the Windows threads, and libintl built even where the C library
# would do (it never does on Windows).
mkdir -p "$work/build"
step "configure" sh -c "cd '$work/build' && '$src/gettext-runtime/configure' --host=$host --prefix='$prefix' \
    --libdir='$prefix/lib' --enable-static --disable-shared --disable-java --disable-csharp --disable-libasprintf \
    --without-libiconv-prefix --enable-threads=windows --with-included-gettext \
    am_cv_func_iconv=no CC=$host-gcc-posix AR=$host-gcc-ar-posix RANLIB=$host-gcc-ranlib-posix CFLAGS=-O2"
step "build" make -C "$work/build/intl" -j "$jobs"
step "install" make -C "$work/build/intl" install
cp "$src/gettext-runtime/intl/COPYING.LIB" "$prefix/share/licences/libintl.txt" 2>/dev/null ||
    cp "$src/COPYING" "$prefix/share/licences/libintl.txt"
[ -f "$prefix/lib/libintl.a" ] && [ -f "$prefix/include/libintl.h" ] ||
    { echo "intl.sh: no libintl.a and libintl.h in $prefix" >&2; exit 1; }
touch "$prefix/.built"
rm -rf "$work"
echo "$prefix"
