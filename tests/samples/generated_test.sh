#!/bin/sh
# The committed sample tournament is what its generators write, byte for
# byte: gensamples, and genmbox.py for ENTRIES.MBOX.
#   generated_test.sh GENSAMPLES SAMPLESDIR
set -e
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sh "$2/gen/generate.sh" "$1" "$out"
diff -r -x demo.sh -x gen "$2" "$out"
