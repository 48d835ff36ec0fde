#!/bin/sh
# Builds the mailbox reader's libraries for tavro.exe: GMime 3 and what it
# needs (GLib, libffi, pcre2, a gettext stand-in, zlib from Debian's
# mingw-w64 package), static, for x86_64-w64-mingw32, from Debian's source
# packages. The result is cached outside the clone, under
#   ${XDG_CACHE_HOME:-$HOME/.cache}/tavro/windeps/gmime-<key>
# where the key hashes the source versions, the compiler's and zlib's
# package versions and this script's own files, so that only the first run
# on a machine builds. Prints the installed prefix on standard output; the
# build's log is kept as build.log beside it (and the last lines are shown
# when a step fails).
#   sh tools/windeps/gmime.sh [--check]
# --check prints the prefix when it is built and fails otherwise, without
# building anything.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gmime-lib.sh"

host=x86_64-w64-mingw32
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
root=${XDG_CACHE_HOME:-$HOME/.cache}/tavro/windeps
aptdir=$root/apt
sources="libffi pcre2 glib2.0 gmime"

windeps_apt_init "$aptdir"
key=$(windeps_hash "$here/gmime.sh" "$here/gmime-lib.sh" "$here/gmime-cross.ini")
versions=""
for p in $sources; do
    v=$(windeps_srcversion "$aptdir" "$p")
    [ -n "$v" ] || { echo "gmime.sh: no source package $p in the apt lists" >&2; exit 1; }
    versions="$versions $p=$v"
done
versions="$versions gcc=$(windeps_debversion gcc-mingw-w64-x86-64-posix) zlib=$(windeps_debversion libz-mingw-w64-dev)"
key=$(echo "$key$versions" | sha256sum | cut -c1-16)
prefix=$root/gmime-$key

if [ -f "$prefix/.built" ]; then
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = --check ]; then
    echo "gmime.sh: the libraries are not built yet ($prefix)" >&2
    exit 1
fi

work=$root/gmime-$key.work
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/share/licences"
log=$work/build.log
echo "gmime.sh: building the mailbox libraries for $host into $prefix ($versions )" >&2

# step NAME COMMAND...: runs a build step with its output in the log.
step() {
    echo "gmime.sh: $1" >&2
    shift
    echo "== $*" >> "$log"
    if ! "$@" >> "$log" 2>&1; then
        echo "gmime.sh: failed: $*; the log's last lines ($log):" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
}

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
export CC=$host-gcc-posix AR=$host-gcc-ar-posix RANLIB=$host-gcc-ranlib-posix
export CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" CFLAGS="-O2"
autoconf_static="--host=$host --prefix=$prefix --libdir=$prefix/lib --disable-shared --enable-static"

srcdir() {
    windeps_unpack "$aptdir" "$work/src" "$1" "$(echo "$versions" | tr ' ' '\n' | sed -n "s/^$1=//p")"
}

# zlib: Debian's mingw-w64 build, made known to pkg-config here.
sed -e "s|^prefix=.*|prefix=/usr/$host|" "/usr/$host/lib/pkgconfig/zlib.pc" > "$prefix/lib/pkgconfig/zlib.pc"

# gettext: GLib only asks it to hand back the message ids (tavro prints no
# GLib messages), so a stand-in library does that.
cat > "$prefix/include/libintl.h" <<'H'
#ifndef TAVRO_LIBINTL_H
#define TAVRO_LIBINTL_H
/* Messages are never translated: every call hands back its message id.
   The C library of Windows has no LC_MESSAGES; the category is given a
   number of its own, as gettext does, which setlocale refuses. */
#include <locale.h>
#ifndef LC_MESSAGES
#define LC_MESSAGES 1729
#endif
#ifdef __cplusplus
extern "C" {
#endif
/* The message id is the format: GCC checks the arguments against it. */
#define TAVRO_INTL_ARG(n) __attribute__((__format_arg__(n)))
char *gettext(const char *msgid) TAVRO_INTL_ARG(1);
char *dgettext(const char *domain, const char *msgid) TAVRO_INTL_ARG(2);
char *dcgettext(const char *domain, const char *msgid, int category) TAVRO_INTL_ARG(2);
char *ngettext(const char *msgid, const char *plural, unsigned long n) TAVRO_INTL_ARG(1) TAVRO_INTL_ARG(2);
char *dngettext(const char *domain, const char *msgid, const char *plural, unsigned long n) TAVRO_INTL_ARG(2) TAVRO_INTL_ARG(3);
char *dcngettext(const char *domain, const char *msgid, const char *plural, unsigned long n, int category) TAVRO_INTL_ARG(2) TAVRO_INTL_ARG(3);
char *textdomain(const char *domain);
char *bindtextdomain(const char *domain, const char *dirname);
char *bind_textdomain_codeset(const char *domain, const char *codeset);
#ifdef __cplusplus
}
#endif
#endif
H
cat > "$work/libintl.c" <<'C'
#include <libintl.h>
char *gettext(const char *msgid) { return (char *)msgid; }
char *dgettext(const char *domain, const char *msgid) { (void)domain; return (char *)msgid; }
char *dcgettext(const char *domain, const char *msgid, int category) { (void)domain; (void)category; return (char *)msgid; }
char *ngettext(const char *msgid, const char *plural, unsigned long n) { return (char *)(n == 1 ? msgid : plural); }
char *dngettext(const char *domain, const char *msgid, const char *plural, unsigned long n) { (void)domain; return ngettext(msgid, plural, n); }
char *dcngettext(const char *domain, const char *msgid, const char *plural, unsigned long n, int category) { (void)domain; (void)category; return ngettext(msgid, plural, n); }
char *textdomain(const char *domain) { return (char *)(domain ? domain : "messages"); }
char *bindtextdomain(const char *domain, const char *dirname) { (void)domain; return (char *)dirname; }
char *bind_textdomain_codeset(const char *domain, const char *codeset) { (void)domain; return (char *)codeset; }
C
step "libintl (stand-in)" $CC -O2 -Wall -I"$prefix/include" -c "$work/libintl.c" -o "$work/libintl.o"
step "libintl (archive)" $AR rcs "$prefix/lib/libintl.a" "$work/libintl.o"

# libffi
src=$(srcdir libffi)
step "libffi: configure" sh -c "cd '$src' && ./configure $autoconf_static --disable-docs --disable-multi-os-directory"
step "libffi: build" make -C "$src" -j "$jobs"
step "libffi: install" make -C "$src" install
cp "$src/LICENSE" "$prefix/share/licences/libffi.txt"

# pcre2 (8-bit code units only, as GLib uses)
src=$(srcdir pcre2)
step "pcre2: configure" sh -c "cd '$src' && ./configure $autoconf_static --disable-pcre2grep-libz --disable-pcre2grep-libbz2"
step "pcre2: build" make -C "$src" -j "$jobs" libpcre2-8.la
step "pcre2: install" make -C "$src" install-libLTLIBRARIES install-includeHEADERS install-nodist_includeHEADERS install-pkgconfigDATA
cp "$src/LICENCE" "$prefix/share/licences/pcre2.txt"

# GLib, with meson; its wraps are never downloaded: every dependency is one
# of the above, found through pkg-config in the prefix.
src=$(srcdir glib2.0)
echo "[constants]" > "$work/prefix.ini"
echo "prefix = '$prefix'" >> "$work/prefix.ini"
# win_iconv names each Windows code page by its usual names; the reader also
# asks for the Microsoft forms by the names glibc gives them: EUC-JP-MS is
# code page 51932, and ISO-2022-JP-2's Japanese is that of 50221 (with the
# half-width katakana).
sed -i -e 's/^\( *\){51932, "EUC-JP"},$/&\n\1{51932, "EUC-JP-MS"},/' \
    -e 's/^\( *\){50221, "ISO-2022-JP-MS"},$/&\n\1{50221, "ISO-2022-JP-2"},/' "$src/glib/win_iconv.c"
grep -q '"EUC-JP-MS"' "$src/glib/win_iconv.c" && grep -q '"ISO-2022-JP-2"' "$src/glib/win_iconv.c" ||
    { echo "gmime.sh: the charset names of win_iconv.c were not found" >&2; exit 1; }
# Local time on Windows is the system's zone, the one file times are
# reckoned in; GLib would take a TZ variable of the environment first, and
# the mail's dates would then be reckoned in another zone than the stamps.
sed -i -e '/^g_time_zone_new_local (void)$/,/^}/ s/^  G_LOCK (tz_local);$/#ifdef G_OS_WIN32\n  tzenv = NULL;\n#endif\n&/' "$src/glib/gtimezone.c"
grep -q '^  tzenv = NULL;$' "$src/glib/gtimezone.c" ||
    { echo "gmime.sh: the local zone of gtimezone.c was not found" >&2; exit 1; }
# Linked statically, GIO's constructor starts, in every run of tavro.exe,
# the table of the system's applications: a thread of its own that reads
# the registry's file and URL associations, starts COM, loads libraries and
# watches registry keys, while the program's own threads start and end and
# while the process exits. Under wine such runs at times never ended. The
# program never asks for an application; GIO's functions that do build the
# table when first called.
sed -i -e '/^giomodule_init_ctor (void)$/,/^}/ { /^  gio_win32_appinfo_init (FALSE);$/d }' "$src/gio/giomodule.c"
sed -n '/^giomodule_init_ctor (void)$/,/^}/p' "$src/gio/giomodule.c" | grep -q 'gobject_win32_init ();' &&
    ! sed -n '/^giomodule_init_ctor (void)$/,/^}/p' "$src/gio/giomodule.c" | grep -q 'gio_win32_appinfo_init' ||
    { echo "gmime.sh: the constructor of giomodule.c was not found as expected" >&2; exit 1; }
step "glib: configure" env -u CC -u AR -u RANLIB -u CPPFLAGS -u LDFLAGS -u CFLAGS \
    meson setup "$work/glib-build" "$src" --cross-file "$work/prefix.ini" --cross-file "$here/gmime-cross.ini" \
    --prefix "$prefix" --libdir lib --buildtype release --default-library static --wrap-mode nodownload \
    -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dman=false -Dgtk_doc=false \
    -Dlibmount=disabled -Dselinux=disabled -Dxattr=false -Dsysprof=disabled -Dlibelf=disabled \
    -Dglib_debug=disabled
step "glib: build" ninja -C "$work/glib-build" -j "$jobs"
step "glib: install" ninja -C "$work/glib-build" install
cp "$src/COPYING" "$prefix/share/licences/glib.txt"

# GMime, with autotools. Its Debian source has no generated configure, and
# the documentation and bindings macros are not wanted here: the macros
# get stand-ins that turn those parts off, and only the library is built.
src=$(srcdir gmime)
mkdir -p "$src/m4"
cat > "$src/m4/windeps-off.m4" <<'M4'
AC_DEFUN([GTK_DOC_CHECK], [enable_gtk_doc=no
AM_CONDITIONAL([GTK_DOC_BUILD_HTML], [false])
AM_CONDITIONAL([GTK_DOC_BUILD_PDF], [false])
AM_CONDITIONAL([GTK_DOC_USE_LIBTOOL], [false])
AM_CONDITIONAL([GTK_DOC_USE_REBASE], [false])])
AC_DEFUN([GOBJECT_INTROSPECTION_CHECK], [AM_CONDITIONAL([HAVE_INTROSPECTION], [false])])
AC_DEFUN([VAPIGEN_CHECK], [AM_CONDITIONAL([ENABLE_VAPIGEN], [false])])
M4
sed -i -e 's/^SUBDIRS = .*/SUBDIRS = m4 util gmime/' -e '/^SUBDIRS +=/d' "$src/Makefile.am"
sed -i -e '/^[[:space:]]*docs\//d' -e '/^[[:space:]]*tests\//d' -e '/^[[:space:]]*examples\//d' -e '/^[[:space:]]*build\//d' "$src/configure.ac"
[ -f "$src/m4/Makefile.am" ] || printf 'EXTRA_DIST =\n' > "$src/m4/Makefile.am"
# win_iconv (inside GLib) spells the charsets this way.
cat > "$src/iconv-detect.h" <<'H'
#define ICONV_ISO_INT_FORMAT "iso-%u-%u"
#define ICONV_ISO_STR_FORMAT "iso-%u-%s"
#define ICONV_SHIFT_JIS "shift_jis"
#define ICONV_10646 "UCS-4BE"
H
# GLib's win_iconv is compiled into libglib-2.0.a with the iconv entry
# points; GMime includes <iconv.h>, whose declarations are these.
cat > "$prefix/include/iconv.h" <<'H'
#ifndef TAVRO_ICONV_H
#define TAVRO_ICONV_H
/* The iconv of GLib's win_iconv, linked in with libglib-2.0.a. */
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
typedef void *iconv_t;
iconv_t iconv_open(const char *tocode, const char *fromcode);
int iconv_close(iconv_t cd);
size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft);
#ifdef __cplusplus
}
#endif
#endif
H
# (automake wants a ChangeLog; gtkdocize is not run.)
touch "$src/ChangeLog"
step "gmime: autoreconf" sh -c "cd '$src' && GTKDOCIZE=true autoreconf -fi"
step "gmime: configure" sh -c "cd '$src' && PKG_CONFIG='pkg-config --static' ac_cv_func_iconv_open=yes ac_cv_have_iconv_detect_h=yes \
    ./configure $autoconf_static --disable-crypto --without-libidn --disable-largefile"
step "gmime: build" make -C "$src" -j "$jobs"
step "gmime: install" make -C "$src" install
cp "$src/COPYING" "$prefix/share/licences/gmime.txt"

cp "$log" "$prefix/build.log"
touch "$prefix/.built"
rm -rf "$work"
# The builds of older keys are of no more use.
for old in "$root"/gmime-*; do
    [ "$old" = "$prefix" ] || rm -rf "$old"
done
echo "$prefix"
