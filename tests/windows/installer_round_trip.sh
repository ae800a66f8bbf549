#!/usr/bin/env bash
# The installer under Wine: a silent install (/S) for every user puts zav.exe under Program
# Files with a Start-menu shortcut; the installed program starts and shows its window; the
# uninstaller, also silent, leaves nothing behind in Program Files.
#   tests/windows/installer_round_trip.sh ZAV-VERSION-win64.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/private-x-server.sh"
in_private_x_server "$0" "$@"

installer=$(realpath "${1:?path to the installer}")
wine_run=$here/../../scripts/windows/wine-run.sh
drive_c=${WINEPREFIX:?the Wine prefix of the build}/drive_c
folder="$drive_c/Program Files/ZAV"

"$wine_run" "$installer" /S
wineserver --wait
[ -f "$folder/zav.exe" ] || { echo "FAIL: no zav.exe in Program Files/ZAV after installing"; exit 1; }
shortcut=$(find "$drive_c" -path '*Start Menu*' -iname 'ZAV.lnk' -print -quit)
[ -n "$shortcut" ] || { echo "FAIL: no Start-menu shortcut"; exit 1; }
echo "installed: $(ls "$folder" | tr '\n' ' '); shortcut: ${shortcut#"$drive_c"/}"

"$wine_run" "C:\\Program Files\\ZAV\\zav.exe" &
app=$!
window=$(wait_for_main_window)
kill "$app" 2>/dev/null || true
wineserver --kill || true
[ -n "$window" ] || { echo "FAIL: the installed zav.exe showed no window"; exit 1; }
echo "the installed zav.exe started"

# The uninstaller copies itself elsewhere and removes the folder from there: wait for it.
"$wine_run" "C:\\Program Files\\ZAV\\Uninstall.exe" /S
wineserver --wait
for _ in $(seq 1 100); do
    [ -e "$folder" ] || break
    sleep 0.2
done
if [ -e "$folder" ]; then
    echo "FAIL: left behind in Program Files: $(find "$folder" | tr '\n' ' ')"
    exit 1
fi
[ -z "$(find "$drive_c" -path '*Start Menu*' -iname 'ZAV.lnk' -print -quit)" ] || { echo "FAIL: Start-menu shortcut left behind"; exit 1; }
echo "uninstalled: nothing left in Program Files"
