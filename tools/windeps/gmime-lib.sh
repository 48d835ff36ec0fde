# Shell functions of the Windows dependency builds (sourced, not run):
# Debian's source packages through a private apt state, the cache key, and
# the small helpers the build steps share. Nothing here touches the
# machine's own apt configuration: the deb-src entries are made, at run
# time, from the machine's deb entries into a directory of our own.

# windeps_apt_init DIR: a private apt state under DIR whose sources are the
# machine's own (deb822 *.sources and one-line sources.list entries) turned
# into deb-src; the package lists are fetched once and kept there.
windeps_apt_init() {
    wa_dir=$1
    mkdir -p "$wa_dir/sources.list.d" "$wa_dir/lists/partial" "$wa_dir/cache/archives/partial"
    : > "$wa_dir/sources.list.d/windeps.sources.new"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        sed -e 's/^Types:.*/Types: deb-src/' "$f" >> "$wa_dir/sources.list.d/windeps.sources.new"
        echo >> "$wa_dir/sources.list.d/windeps.sources.new"
    done
    : > "$wa_dir/sources.list.d/windeps.list.new"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$wa_dir/sources.list.d/windeps.list.new"
    done
    mv "$wa_dir/sources.list.d/windeps.sources.new" "$wa_dir/sources.list.d/windeps.sources"
    mv "$wa_dir/sources.list.d/windeps.list.new" "$wa_dir/sources.list.d/windeps.list"
    if ! ls "$wa_dir/lists" | grep -q '_Sources'; then
        windeps_apt "$wa_dir" update >&2
    fi
}

# windeps_apt DIR ARGS...: apt-get with the private state under DIR.
windeps_apt() {
    wa_dir=$1
    shift
    apt-get -q -o Dir::Etc::SourceList=/dev/null \
        -o Dir::Etc::SourceParts="$wa_dir/sources.list.d" \
        -o Dir::State::Lists="$wa_dir/lists" \
        -o Dir::Cache="$wa_dir/cache" \
        -o APT::Sandbox::User=root "$@"
}

# windeps_srcversion DIR PACKAGE: the newest version of a source package
# that the private lists know.
windeps_srcversion() {
    wa_dir=$1
    apt-cache -o Dir::Etc::SourceList=/dev/null \
        -o Dir::Etc::SourceParts="$wa_dir/sources.list.d" \
        -o Dir::State::Lists="$wa_dir/lists" \
        -o Dir::Cache="$wa_dir/cache" showsrc "$2" 2>/dev/null |
        sed -n 's/^Version: //p' | sort -V | tail -n 1
}

# windeps_debversion PACKAGE: the installed version of a binary package.
windeps_debversion() {
    dpkg-query -W -f '${Version}' "$1" 2>/dev/null || echo none
}

# windeps_unpack DIR WORK PACKAGE VERSION: the unpacked source tree of
# PACKAGE=VERSION under WORK; prints its path.
windeps_unpack() {
    wu_dir=$1 wu_work=$2
    mkdir -p "$wu_work"
    (cd "$wu_work" && windeps_apt "$wu_dir" source "$3=$4" >/dev/null) || return 1
    wu_upstream=$(echo "$4" | sed -e 's/^[0-9]*://' -e 's/-[^-]*$//')
    echo "$wu_work/$3-$wu_upstream"
}

# windeps_hash FILE...: a short hash of the given files' contents.
windeps_hash() {
    cat "$@" | sha256sum | cut -c1-16
}
