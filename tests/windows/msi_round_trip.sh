#!/usr/bin/env bash
# The installer package under Wine's msiexec: installed by hand, it shows its licence first,
# and cancelled there it installs nothing. Then as a school's deployment tool drives it: an earlier
# version installed silently (/qn), then this one over it, which must replace it in place (one
# entry in the list of apps, this version's); zav.exe and the notices under Program Files, the
# same bytes as built, and a shortcut in the all-users Start menu; the installed program gives
# "Send+More=Money -> MAX"'s reference text; then a silent uninstall (/x ... /qn) leaves no file,
# shortcut or registry entry of ZAV's. The prefix must hold no ZAV before, so that what is found
# afterwards can only come from these packages; whatever way the test ends, the program is ended
# and ZAV uninstalled.
#   tests/windows/msi_round_trip.sh ZAV-VERSION-winNN.msi BUILD_DIR REFERENCES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/private-x-server.sh"
in_private_x_server "$0" "$@"
source "$here/../lib/wine.sh"
# Wine's own menu entries on the Linux desktop for the shortcut: not ZAV's, and not wanted here.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
source "$here/../../scripts/lib/source-tree.sh" # SOURCE_DATE_EPOCH, for the earlier package

msi=$(realpath "${1:?path to the installer package}")
build=$(realpath "${2:?the build folder}")
references=$(realpath "${3:?folder of the reference texts}")
drive_c=${WINEPREFIX:?the Wine prefix of the build}/drive_c
folder="$drive_c/Program Files/ZAV"
apps='Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall' # as the registry file spells it
work=$(mktemp -d)

any_shortcut() { find "$drive_c" -path '*Start Menu*' -iname 'ZAV.lnk' -print -quit; }
# The product code a package's Property table gives.
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
# The value NAME of the list of apps' entry for a product code, empty when there is none: read
# from the prefix's registry file once Wine has written it out, as the machine's own view holds
# it (Wine's reg, started as a 32-bit program, would see another view of it).
app_entry() { # product code, value name
    timeout 30 wineserver --wait >/dev/null 2>&1 || true
    key="[$apps\\\\$1]" name="\"$2\"=" awk '
        /^\[/ { inside = index($0, ENVIRON["key"]) == 1 }
        inside && index($0, ENVIRON["name"]) == 1 {
            value = substr($0, length(ENVIRON["name"]) + 1); gsub(/^"|"$/, "", value); print value
        }' "$WINEPREFIX/system.reg"
}
# Every registry entry of the prefix that names ZAV, once Wine has written the registry out.
zav_in_registry() {
    timeout 30 wineserver --wait >/dev/null 2>&1 || true
    grep -h -i -e 'zav' "$WINEPREFIX"/*.reg | grep -v -i -e 'wine-prefix' -e 'zav_' || true
}
installed_leftovers() {
    { [ -e "$folder" ] && find "$folder"; any_shortcut; zav_in_registry; } | tr '\n' ' '
}
msiexec_within() { # seconds, msiexec arguments...
    local seconds=$1
    shift
    wine_within "$seconds" msiexec "$@" && wine_wait_until_idle 60
}

if [ -n "$(installed_leftovers)" ]; then
    echo "FAIL: ZAV is already in $WINEPREFIX; the test needs a prefix without it: $(installed_leftovers)"
    exit 1
fi

app=
installed=
clean_up() {
    local status=$?
    trap - EXIT
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    timeout 30 wineserver --kill >/dev/null 2>&1 || true # ends zav.exe itself
    if [ -n "$installed" ]; then
        msiexec_within 120 /x "$installed" /qn || { echo "FAIL: the silent uninstall of $installed failed"; status=1; }
    fi
    # An earlier version left installed by an upgrade that failed.
    if [ -n "${earlier:-}" ] && [ -n "$(app_entry "$earlier" DisplayVersion)" ]; then
        msiexec_within 120 /x "$earlier" /qn || { echo "FAIL: the silent uninstall of $earlier failed"; status=1; }
    fi
    local left
    left=$(installed_leftovers)
    if [ -n "$left" ]; then
        echo "FAIL: ZAV is still in the prefix after the test: $left"
        status=1
    fi
    timeout 30 wineserver --kill >/dev/null 2>&1 || true
    rm -rf "$work"
    exit "$status"
}
trap clean_up EXIT

# Installed by hand, the package shows its licence first; cancelling there installs nothing.
installed=$msi # whatever a faulty dialog lets it install, the clean-up removes
"$ZAV_WINE_RUN" msiexec /i "$msi" &
interactive=$!
dialog=$(timeout 90 xdotool search --sync --onlyvisible --name "^ZAV $(msiinfo export "$msi" Property | tr -d '\r' |
    sed -n 's/^ProductVersion\t//p')\$" | head -n 1) || true
[ -n "$dialog" ] || { echo "FAIL: an interactive install showed no licence dialog within 90 s"; exit 1; }
echo "an interactive install shows its licence dialog (window $dialog)"
focus_window "$dialog"
xdotool key Escape
timeout 60 tail --pid="$interactive" -f /dev/null || { echo "FAIL: msiexec did not end within 60 s of Escape in its licence dialog"; exit 1; }
wine_wait_until_idle 60 || true
[ -z "$(installed_leftovers)" ] || { echo "FAIL: cancelling the licence dialog installed something: $(installed_leftovers)"; exit 1; }
echo "cancelled there, it installed nothing"
installed=

# An earlier version: the same package made with a lower version, hence another product code.
earlier_version=0.0.1
cmake -DBUILD="$build" -DVERSION="$earlier_version" -DOUTPUT="$work/zav-$earlier_version.msi" \
    -P "$here/../../cmake/WindowsInstaller.cmake" >/dev/null
earlier=$(product_code "$work/zav-$earlier_version.msi")
current=$(product_code "$msi")
[ -n "$earlier" ] && [ -n "$current" ] && [ "$earlier" != "$current" ] ||
    { echo "FAIL: the earlier package's product code '$earlier' and this one's '$current' are not two codes"; exit 1; }

msiexec_within 180 /i "$work/zav-$earlier_version.msi" /qn || { echo "FAIL: the silent install of $earlier_version failed"; exit 1; }
installed=$work/zav-$earlier_version.msi
[ "$(app_entry "$earlier" DisplayVersion)" = "$earlier_version" ] ||
    { echo "FAIL: no entry of ZAV $earlier_version in the list of apps after installing it"; exit 1; }
echo "installed ZAV $earlier_version ($earlier)"

msiexec_within 180 /i "$msi" /qn || { echo "FAIL: the silent install of $msi over $earlier_version failed"; exit 1; }
installed=$msi
[ -z "$(app_entry "$earlier" DisplayVersion)" ] ||
    { echo "FAIL: ZAV $earlier_version is still in the list of apps after installing $(basename "$msi") over it"; exit 1; }
version=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
for entry in "DisplayName=ZAV" "Publisher=ZAV" "DisplayVersion=$version"; do
    [ "$(app_entry "$current" "${entry%%=*}")" = "${entry#*=}" ] ||
        { echo "FAIL: the list of apps' entry has ${entry%%=*} '$(app_entry "$current" "${entry%%=*}")', not '${entry#*=}'"; exit 1; }
done
# The list of apps shows the product's icon that Windows Installer keeps for it: ZAV's own.
icon="$drive_c/windows/Installer/$current/zav.ico"
cmp -s "$icon" "$here/../../ui/images/zav.ico" || { echo "FAIL: Windows Installer keeps no icon of ZAV's for the list of apps"; exit 1; }
grep -qF "\"ProductIcon\"=\"C:\\\\windows\\\\Installer\\\\$current\\\\zav.ico\"" "$WINEPREFIX/system.reg" ||
    { echo "FAIL: the product's registration names no icon"; exit 1; }
echo "list of apps: ZAV, by ZAV, $version, its icon, size $(app_entry "$current" EstimatedSize) (replaced $earlier_version)"

for file in zav.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    cmp -s "$folder/$file" "$build/$file" || { echo "FAIL: the installed $file is not the one built"; exit 1; }
done
# Windows puts a per-machine package's shortcut into the all-users Start menu; Wine's msiexec
# puts it into the installing user's (the package asks for per-machine: msi_tables.sh).
shortcut=$(any_shortcut)
[ -n "$shortcut" ] || { echo "FAIL: no shortcut ZAV.lnk in the Start menu"; exit 1; }
echo "installed: $(ls "$folder" | tr '\n' ' '); shortcut: ${shortcut#"$drive_c"/}"

"$ZAV_WINE_RUN" 'C:\Program Files\ZAV\zav.exe' &
app=$!
window=$(wait_for_main_window) || { echo "FAIL: the installed zav.exe showed no window"; exit 1; }
open_menu "$window" alt+s || exit 1
xdotool key m
copy_results_area "$window" "$work/copied" || exit 1
cmp -s "$work/copied" "$references/send-more-max.txt" ||
    { echo "FAIL: the installed zav.exe's Send+More=Money -> MAX does not give send-more-max.txt"; exit 1; }
echo "the installed zav.exe: Send+More=Money -> MAX gives send-more-max.txt, byte for byte"
kill "$app" 2>/dev/null || true
app=
timeout 30 wineserver --kill >/dev/null 2>&1 || true

msiexec_within 120 /x "$msi" /qn || { echo "FAIL: the silent uninstall failed"; exit 1; }
installed=
left=$(installed_leftovers)
[ -z "$left" ] || { echo "FAIL: left behind after uninstalling: $left"; exit 1; }
echo "uninstalled: nothing of ZAV's left in Program Files, the Start menu or the registry"
