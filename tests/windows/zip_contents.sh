#!/usr/bin/env bash
# The zip people download holds exactly the files named here, and its zav.exe is byte for byte
# the one built and tested.
#   tests/windows/zip_contents.sh ZAV-VERSION-win64.zip ZAV.EXE FILE...
set -euo pipefail
zip=${1:?path to the zip}
exe=${2:?path to the zav.exe built}
shift 2
expected=$(printf '%s\n' zav.exe "$@" | sort)
entries=$(unzip -Z1 "$zip" | sort) || { echo "FAIL: cannot list $zip"; exit 1; }
if [ "$entries" != "$expected" ]; then
    echo "FAIL: $zip holds '$(tr '\n' ' ' <<<"$entries")', not '$(tr '\n' ' ' <<<"$expected")'"
    exit 1
fi
if ! unzip -p "$zip" zav.exe | cmp -s - "$exe"; then
    echo "FAIL: the zav.exe in $zip is not the one built ($exe)"
    exit 1
fi
echo "zip: $(tr '\n' ' ' <<<"$entries")(zav.exe as built)"
