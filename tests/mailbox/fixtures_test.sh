#!/bin/sh
# The committed test mail is what its generators write, byte for byte.
#   fixtures_test.sh SOURCEDIR
set -e
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sh "$1/tests/mailbox/gen/regenerate.sh" "$out"
diff -r "$1/tests/mailbox/fixtures" "$out"
