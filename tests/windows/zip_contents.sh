#!/usr/bin/env bash
# The zip people download holds exactly the files named here, each byte for byte the one the
# build made and tested (zav.exe, and the notices the notices test checked).
#   tests/windows/zip_contents.sh ZAV-VERSION-win64.zip BUILD_DIR FILE...
set -euo pipefail
zip=${1:?path to the zip}
build=${2:?the build folder}
shift 2
expected=$(printf '%s\n' "$@" | sort)
entries=$(unzip -Z1 "$zip" | sort) || { echo "FAIL: cannot list $zip"; exit 1; }
if [ "$entries" != "$expected" ]; then
    echo "FAIL: $zip holds '$(tr '\n' ' ' <<<"$entries")', not '$(tr '\n' ' ' <<<"$expected")'"
    exit 1
fi
for file in "$@"; do
    unzip -p "$zip" "$file" | cmp -s - "$build/$file" || { echo "FAIL: the $file in $zip is not the one built ($build/$file)"; exit 1; }
done
echo "zip: $(tr '\n' ' ' <<<"$entries")(each as built)"
