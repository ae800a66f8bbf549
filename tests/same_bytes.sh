#!/usr/bin/env bash
# The check of the builds that are made twice and must give the same bytes: says "same: NAME"
# for each file that is the same bytes in both folders, or a FAIL line naming both folders; exits
# non-zero when any differs or is missing.
#   bash tests/same_bytes.sh FIRST_FOLDER SECOND_FOLDER NAME...
set -uo pipefail
first=${1:?first folder}
second=${2:?second folder}
shift 2
status=0
for name in "$@"; do
    if cmp -s "$first/$name" "$second/$name"; then
        echo "same: $name"
    else
        echo "FAIL: $name differs between $first and $second (diffoscope, Debian's package of that name, shows where)"
        status=1
    fi
done
exit "$status"
