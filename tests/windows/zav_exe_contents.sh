#!/usr/bin/env bash
# What zav.exe is made of: a 64-bit Windows GUI program that imports only DLLs of Windows itself
# (Qt and the MinGW runtime are linked in, so it runs from any folder alone), and carries its
# icon and its version information as resources. Prints its size.
#   tests/windows/zav_exe_contents.sh ZAV.EXE
set -euo pipefail
exe=${1:?path to zav.exe}
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
status=0
fail() { echo "FAIL: $*"; status=1; }

grep -q 'file format pei-x86-64' <<<"$headers" || fail "not a 64-bit Windows executable"
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"

# Windows's own DLLs are those a new Wine prefix has in system32; Qt's, libgcc's, libstdc++'s or
# winpthread's would have to travel beside the program.
system32=${WINEPREFIX:?the Wine prefix of the build}/drive_c/windows/system32
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -u)
for dll in $imports; do
    [ -n "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ] || fail "imports $dll, which is not part of Windows"
done
echo "imports: $(tr '\n' ' ' <<<"$imports")"

# Resource types 3 (icon), 14 (icon group) and 16 (version).
for type in 3 14 16; do
    grep -qE "^[[:space:]]*Type: $type\b" <<<"$headers" || fail "no resource of type $type"
done
version=$(strings -el "$exe" | grep -A1 -x 'ProductVersion' | tail -n 1)
product=$(strings -el "$exe" | grep -A1 -x 'ProductName' | tail -n 1)
[ "$product $version" = "ZAV 1.0.0" ] || fail "version information reads '$product $version'"
echo "version information: $product $version; size: $(stat -c %s "$exe") bytes"
exit "$status"
