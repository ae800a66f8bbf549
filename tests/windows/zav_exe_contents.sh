#!/usr/bin/env bash
# What zav.exe is made of: a 64-bit Windows GUI program that imports only DLLs of Windows itself
# (Qt and the MinGW runtime are linked in, so it runs from any folder alone), and carries its
# icon and its version information, the project's version, as resources. Prints its size.
#   tests/windows/zav_exe_contents.sh ZAV.EXE VERSION
set -euo pipefail
exe=${1:?path to zav.exe}
expected_version=${2:?the project version}
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
status=0
fail() { echo "FAIL: $*"; status=1; }

grep -q 'file format pei-x86-64' <<<"$headers" || fail "not a 64-bit Windows executable"
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"

# Windows's own DLLs are those a new Wine prefix has in system32, and the API sets (api-ms-win-*)
# that Windows's loader resolves to them; Qt's, libgcc's, libstdc++'s or winpthread's would
# have to travel beside the program.
system32=${WINEPREFIX:?the Wine prefix of the build}/drive_c/windows/system32
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -u)
# Every Windows program imports KERNEL32.dll: without it in the list, the list was not read.
grep -q -i -x 'KERNEL32.dll' <<<"$imports" || fail "KERNEL32.dll is not among the imports read: '$(tr '\n' ' ' <<<"$imports")'"
for dll in $imports; do
    [[ ${dll,,} == api-ms-win-* ]] && continue
    [ -n "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ] || fail "imports $dll, which is not part of Windows"
done
echo "imports: $(tr '\n' ' ' <<<"$imports")"

# Resource types 0x03 (icon), 0x0e (icon group) and 0x10 (version): the entries of the type
# table, the first level of objdump's listing of the resource directory.
for type in 03 0e 10; do
    grep -qE "^[0-9a-f]+   Entry: ID: 0x0000$type," <<<"$headers" || fail "no resource of type 0x$type"
done
texts=$(strings -el -n 3 "$exe")
version=$(grep -A1 -x 'ProductVersion' <<<"$texts" | tail -n 1)
product=$(grep -A1 -x 'ProductName' <<<"$texts" | tail -n 1)
[ "$product $version" = "ZAV $expected_version" ] || fail "version information reads '$product $version'"
echo "version information: $product $version; size: $(stat -c %s "$exe") bytes"
exit "$status"
