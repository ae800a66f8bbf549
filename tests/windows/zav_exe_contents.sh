#!/usr/bin/env bash
# What zav.exe is made of: a Windows GUI program of the build's architecture (FORMAT, objdump's
# name for it: pei-x86-64 or pei-i386) of at most LARGEST_KB kilobytes that imports only DLLs
# every Windows from 7 to 11 ships (the C and C++ runtime are linked in, so it runs from any
# folder alone), and carries its icon, its manifest and its version information, the project's
# version, as resources. Prints its size.
#   tests/windows/zav_exe_contents.sh ZAV.EXE VERSION FORMAT LARGEST_KB
set -euo pipefail
exe=${1:?path to zav.exe}
expected_version=${2:?the project version}
format=${3:?pei-x86-64 or pei-i386}
largest_kb=${4:?the largest size allowed, in kilobytes}
status=0
fail() { echo "FAIL: $*"; status=1; }
headers=$(x86_64-w64-mingw32-objdump -p "$exe") || { echo "FAIL: objdump cannot read $exe"; exit 1; }

grep -q "file format $format\$" <<<"$headers" || fail "not a Windows executable of the format $format"
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"

# DLLs that Windows 7 SP1 already ships and every later Windows keeps. libgcc's, libstdc++'s or
# winpthread's, a redistributable runtime's (msvcp140.dll, vcruntime140.dll), or one that only
# newer Windows have (shcore.dll, Windows 8.1's), would stop the program before it starts.
windows_dlls="advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
    oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll windowscodecs.dll"
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -u)
# Every Windows program imports KERNEL32.dll: without it in the list, the list was not read.
grep -q -i -x 'KERNEL32.dll' <<<"$imports" || fail "KERNEL32.dll is not among the imports read: '$(tr '\n' ' ' <<<"$imports")'"
for dll in $imports; do
    [[ " ${windows_dlls//$'\n'/ } " == *" ${dll,,} "* ]] || fail "imports $dll, which Windows does not ship"
done
echo "imports: $(tr '\n' ' ' <<<"$imports")"

size=$(stat -c %s "$exe")
[ "$size" -le $((largest_kb * 1024)) ] || fail "zav.exe is $size bytes, more than $largest_kb KB"

# Resource types 0x03 (icon), 0x0e (icon group), 0x10 (version) and 0x18 (manifest): the entries
# of the type table, the first level of objdump's listing of the resource directory.
for type in 03 0e 10 18; do
    grep -qE "^[0-9a-f]+   Entry: ID: 0x0000$type," <<<"$headers" || fail "no resource of type 0x$type"
done
texts=$(strings -el -n 3 "$exe") || { echo "FAIL: strings cannot read $exe"; exit 1; }
# A missing entry leaves its value empty, which the comparison below reports.
version=$(grep -A1 -x 'ProductVersion' <<<"$texts" | tail -n 1 || true)
product=$(grep -A1 -x 'ProductName' <<<"$texts" | tail -n 1 || true)
[ "$product $version" = "ZAV $expected_version" ] || fail "version information reads '$product $version'"
echo "version information: $product $version; size: $size bytes"
exit "$status"
