#!/usr/bin/env bash
# What the installer package tells Windows Installer, read back with msitools' own reader
# (msiinfo), against values worked out here: the architecture in the summary information's
# Template (x64;1033 or Intel;1033) and a 64-bit package's components marked 64-bit; its dates
# SOURCE_DATE_EPOCH's; per-machine (ALLUSERS 1) into Program Files; the product code, the
# name-based UUID of its architecture and version, and the upgrade code, fixed for each
# architecture for as long as ZAV is, so that every later version replaces an earlier one
# (the Upgrade table, which MajorUpgrade writes); the list of apps' name, publisher, version and
# icon; the files, and the shortcut in the Start menu with the program's icon; the licence
# dialog an interactive install shows first. Prints the tables.
#   tests/windows/msi_tables.sh ZAV-VERSION-winNN.msi VERSION x64|x86 LICENSE
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/source-tree.sh" # SOURCE_DATE_EPOCH
msi=${1:?path to the installer package}
version=${2:?the project version}
arch=${3:?x64 or x86}
licence=${4:?the licence file the package shows}
status=0
fail() { echo "FAIL: $*"; status=1; }
table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; } # its rows, tab-separated

# The upgrade codes: never to change, or a new version would install beside the old one.
case $arch in
    x64) upgrade_code='{AD3BF5B5-E480-57B6-A8AD-59E11E3C534F}' template='x64;1033' program_files=ProgramFiles64Folder ;;
    x86) upgrade_code='{A029295E-F09F-590B-AE99-E6ACD1089063}' template='Intel;1033' program_files=ProgramFilesFolder ;;
    *) echo "usage: $0 MSI VERSION x64|x86" >&2; exit 2 ;;
esac
product_code=$(python3 -c 'import sys, uuid
print("{%s}" % str(uuid.uuid5(uuid.UUID("d39e93ad-78ea-4215-a02a-ad1963d9ed7c"), "ProductCode %s %s" % tuple(sys.argv[1:]))).upper())' "$arch" "$version")

summary=$(msiinfo suminfo "$msi") || { echo "FAIL: msiinfo cannot read $msi"; exit 1; }
echo "$summary"
grep -qx "Template: $template" <<<"$summary" || fail "the summary's Template is not $template"
release_date=$(LC_ALL=C TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%a %b %e %H:%M:%S %Y')
for date in Created 'Last saved'; do
    grep -qx "$date: $release_date" <<<"$summary" || fail "the summary's '$date' is not the release's time, $release_date"
done

properties=$(table Property)
property() { sed -n "s/^$1\t//p" <<<"$properties"; }
for expected in "ProductCode=$product_code" "UpgradeCode=$upgrade_code" ALLUSERS=1 ProductName=ZAV Manufacturer=ZAV \
    "ProductVersion=$version" ARPPRODUCTICON=zav.ico; do
    [ "$(property "${expected%%=*}")" = "${expected#*=}" ] || fail "${expected%%=*} is '$(property "${expected%%=*}")', not '${expected#*=}'"
done
echo "Property: $(tr '\t\n' '= ' <<<"$properties")"

# MajorUpgrade: the products of this upgrade code, of any version below this one, found and removed.
upgrade=$(table Upgrade)
echo "Upgrade: $(tr '\t\n' '| ' <<<"$upgrade")"
grep -q "^$upgrade_code"$'\t\t'"$version"$'\t' <<<"$upgrade" || fail "the Upgrade table finds no earlier version of $upgrade_code"
grep -q '^RemoveExistingProducts'$'\t' <<<"$(table InstallExecuteSequence)" || fail "nothing removes the earlier version"

directories=$(table Directory)
grep -q "^INSTALLDIR"$'\t'"$program_files"$'\t'ZAV <<<"$directories" || fail "ZAV is not installed into $program_files/ZAV"
files=$(table File | cut -f 3 | sort | tr '\n' ' ')
[ "$files" = "LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt zav.exe " ] || fail "the package installs '$files'"
echo "Directory: $(tr '\t\n' '| ' <<<"$directories")"
echo "File: $files"
# A component's attribute 256 marks it 64-bit: all of a 64-bit package's, none of a 32-bit one's.
while IFS=$'\t' read -r component _ _ attributes _; do # none of these four is empty
    [ $((attributes & 256)) -eq $([ "$arch" = x64 ] && echo 256 || echo 0) ] || fail "component $component is not marked for $arch"
done < <(table Component)

shortcut=$(table Shortcut)
echo "Shortcut: $(tr '\t\n' '| ' <<<"$shortcut")"
field() { cut -f "$1" <<<"$shortcut"; } # tabs around an empty field are not one separator
directory=$(field 2) name=$(field 3) target=$(field 5) icon=$(field 9)
[ "$directory $name $icon" = "ProgramMenuFolder ZAV zav.ico" ] || fail "the shortcut is '$name' in '$directory' with icon '$icon'"
[ "$target" = '[INSTALLDIR]zav.exe' ] || fail "the shortcut starts '$target'"
msiinfo streams "$msi" | grep -qx 'Icon.zav.ico' || fail "the package carries no icon zav.ico"

# An interactive install shows the licence dialog first, its text ZAV's licence, line by line.
grep -q '^LicenceDlg'$'\t''NOT Installed'$'\t' <<<"$(table InstallUISequence)" || fail "an interactive install shows no licence dialog"
licence_text=$(table Control | awk -F '\t' '$1 == "LicenceDlg" && $2 == "Licence" { print $10 }')
while IFS= read -r line; do
    [ -z "$line" ] || [[ "$licence_text" == *"$line"* ]] || fail "the licence dialog lacks the licence's line '$line'"
done <"$licence"
echo "Control: the licence dialog's text, $(wc -c <<<"$licence_text") bytes of RTF, holds every line of $(basename "$licence")"
exit "$status"
