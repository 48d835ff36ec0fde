#!/bin/sh
# The committed sample tournament is what its generator writes, byte for byte.
#   generated_test.sh GENSAMPLES SAMPLESDIR
set -e
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" "$out"
diff -r -x demo.sh -x gen "$2" "$out"
