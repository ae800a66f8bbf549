#!/usr/bin/env bash
# The installer under Wine: a silent install (/S) for every user puts zav.exe under Program
# Files (with the notices, the same bytes as built) and a shortcut in the all-users Start menu;
# the installed program starts and shows its
# window; the uninstaller, also silent, leaves nothing behind. The prefix must hold no ZAV
# before, so that what is found afterwards can only come from this installer; whatever way the
# test ends, the program is ended and ZAV uninstalled.
#   tests/windows/installer_round_trip.sh ZAV-VERSION-win64.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/private-x-server.sh"
in_private_x_server "$0" "$@"
source "$here/../lib/wine.sh"

installer=$(realpath "${1:?path to the installer}")
drive_c=${WINEPREFIX:?the Wine prefix of the build}/drive_c
folder="$drive_c/Program Files/ZAV"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
uninstaller='C:\Program Files\ZAV\Uninstall.exe'

any_shortcut() { find "$drive_c" -path '*Start Menu*' -iname 'ZAV.lnk' -print -quit; }

if [ -e "$folder" ] || [ -n "$(any_shortcut)" ]; then
    echo "FAIL: ZAV is already installed in $WINEPREFIX; the test needs a prefix without it"
    exit 1
fi

# The uninstaller copies itself to a temporary folder and removes ZAV from there, so it has
# ended only when Wine has nothing left running.
uninstall() {
    wine_within 60 "$uninstaller" /S || { echo "FAIL: the uninstaller did not end within 60 s, or failed"; return 1; }
    wine_wait_until_idle 60 || { echo "FAIL: Wine still busy a minute after the uninstaller ended"; return 1; }
    for _ in $(seq 1 100); do
        [ -e "$folder" ] || return 0
        sleep 0.2
    done
    echo "FAIL: Program Files/ZAV is still there 20 s after the uninstaller ended"
    return 1
}

installed_leftovers() {
    { [ -e "$folder" ] && find "$folder"; any_shortcut; } | tr '\n' ' '
}

app=
clean_up() {
    local status=$?
    trap - EXIT
    if [ -n "$app" ]; then
        kill "$app" 2>/dev/null || true
        timeout 30 wineserver --kill >/dev/null 2>&1 || true # ends zav.exe itself
    fi
    if [ -f "$folder/Uninstall.exe" ]; then
        uninstall || status=1
    fi
    local left
    left=$(installed_leftovers)
    if [ -n "$left" ]; then
        echo "FAIL: ZAV is still installed in the prefix after the test: $left"
        status=1
    fi
    timeout 30 wineserver --kill >/dev/null 2>&1 || true
    exit "$status"
}
trap clean_up EXIT

wine_within 120 "$installer" /S || { echo "FAIL: the installer did not end within 120 s, or failed"; exit 1; }
wine_wait_until_idle 60 || { echo "FAIL: Wine still busy a minute after the installer ended"; exit 1; }
[ -f "$folder/zav.exe" ] || { echo "FAIL: no zav.exe in Program Files/ZAV after installing"; exit 1; }
for file in zav.exe THIRD-PARTY-NOTICES.txt; do
    cmp -s "$folder/$file" "$(dirname "$installer")/$file" \
        || { echo "FAIL: the installed $file is not the one just built"; exit 1; }
done
[ -f "$start_menu/ZAV/ZAV.lnk" ] || { echo "FAIL: no shortcut in the all-users Start menu (Programs/ZAV/ZAV.lnk)"; exit 1; }
echo "installed: $(ls "$folder" | tr '\n' ' '); shortcut: ${start_menu#"$drive_c"/}/ZAV/ZAV.lnk"

"$ZAV_WINE_RUN" 'C:\Program Files\ZAV\zav.exe' &
app=$!
window=$(wait_for_main_window) || { echo "FAIL: the installed zav.exe showed no window"; exit 1; }
echo "the installed zav.exe started (window $window)"
kill "$app" 2>/dev/null || true
app=
timeout 30 wineserver --kill >/dev/null 2>&1 || true # ends zav.exe itself

uninstall || exit 1
left=$(installed_leftovers)
[ -z "$left" ] || { echo "FAIL: left behind after uninstalling: $left"; exit 1; }
echo "uninstalled: nothing left in Program Files or the Start menu"
