#!/usr/bin/env bash
# Runs every benchmark case in bench/cases/ against a Release build of tavro.
# Usage: bench/run.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
cases=("$here"/cases/*.sh)
if [ ${#cases[@]} -eq 0 ]; then
    echo "no benchmark cases in $here/cases" >&2
    exit 1
fi
for c in "${cases[@]}"; do
    echo "== $(basename "$c" .sh)"
    bash "$c" "$build"
done
