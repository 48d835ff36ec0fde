#!/bin/sh
# Makes sure clang++ and its fuzzer runtime are there, installing the Debian
# packages only when something is missing.
set -eu

probe() {
    dir=$(mktemp -d)
    printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
        'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' > "$dir/p.cpp"
    ok=0
    clang++ -fsanitize=fuzzer,address,undefined "$dir/p.cpp" -o "$dir/p" >/dev/null 2>&1 || ok=1
    rm -rf "$dir"
    return $ok
}

install() {
    if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
    echo "fuzz: installing $*"
    $sudo apt-get install -y "$@" || { $sudo apt-get update && $sudo apt-get install -y "$@"; }
}

command -v clang++ >/dev/null 2>&1 || install clang
if ! probe; then
    major=$(clang++ -dumpversion | cut -d. -f1)
    install "libclang-rt-$major-dev"
    probe || { echo "fuzz: clang++ cannot build libFuzzer targets" >&2; exit 1; }
fi
