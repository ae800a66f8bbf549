#!/usr/bin/env bash
# The real zav.exe, copied alone into an empty folder, under Wine in a private X server set to
# report the given Windows and look: its window "ZAV Aplication" appears; "Send+More=Money" ->
# MAX, chosen once by the access keys, gives the reference text, read back through the
# clipboard and compared byte for byte; "Fichier" -> "Quitter" ends it with 0. Wine's own
# messages are no failure; a crash, a hang or a wrong text is.
#   tests/windows/zav_exe_in_wine.sh ZAV.EXE REFERENCE_TEXT win10|win11 light|dark DOTS_PER_INCH
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/private-x-server.sh"
in_private_x_server "$0" "$@"
source "$here/../../scripts/lib/wine.sh"

reference=${2:?reference text}
version=${3:?win10 or win11} mode=${4:?light or dark} dpi=${5:?dots per inch}
work=$(mktemp -d)
app=
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT

wine_present_as "$version" "$mode" "$dpi" || { echo "FAIL: Wine could not be set to $version, $mode, $dpi dpi"; exit 1; }
echo "Wine reports $version to zav.exe, $mode app mode, $dpi dots per inch"

mkdir "$work/alone"
cp "${1:?path to zav.exe}" "$work/alone/zav.exe"
"$ZAV_WINE_RUN" "$work/alone/zav.exe" &
app=$!
window=$(wait_for_main_window) || exit 1
echo "window $window: $(xdotool getwindowname "$window")"

# Wine shows a menu as a window of its own: one more visible window than before.
visible_windows() { xdotool search --onlyvisible --class '' 2>/dev/null | wc -l; }

# Keys typed before Wine's window has taken the keyboard are lost. So the menu is opened by its
# access key until it shows (the key is delivered again only when no menu appeared), and only
# then is the command chosen, exactly once.
open_menu() { # access key
    local before tries
    before=$(visible_windows)
    for tries in 1 2 3 4 5; do
        focus_window "$window"
        xdotool key "$1"
        for _ in $(seq 1 20); do
            [ "$(visible_windows)" -gt "$before" ] && return 0
            sleep 0.25
        done
        echo "no menu after $1 (try $tries of 5)"
    done
    echo "FAIL: the menu did not open by its access key $1"
    return 1
}
open_menu alt+s || exit 1
xdotool key m

# Click into the results area, select all and copy; then read the clipboard until it gives
# something. Copying again changes nothing in the window, so only the copy is repeated when
# nothing arrived.
copied=$work/copied
for tries in 1 2 3; do
    focus_window "$window"
    xdotool mousemove --window "$window" 150 200 click 1
    sleep 0.3
    xdotool key ctrl+a
    sleep 0.3
    xdotool key ctrl+c
    for _ in $(seq 1 12); do
        timeout 2 xclip -o -selection clipboard >"$copied" 2>/dev/null || true
        [ -s "$copied" ] && break 2
        sleep 0.25
    done
    echo "nothing on the clipboard yet (try $tries of 3)"
done
[ -s "$copied" ] || { echo "FAIL: the results area's text never reached the clipboard"; exit 1; }

# The clipboard must hold the reference text to the byte, final line break included: Windows
# copies text with CR LF line ends, and Wine hands it to X with LF ones, as the reference has.
if ! cmp -s "$copied" "$reference"; then
    echo "FAIL: the results area does not hold the reference text; the bytes differ:"
    cmp "$copied" "$reference" || true
    diff <(od -c "$copied") <(od -c "$reference") | head -n 20 || true
    exit 1
fi
echo "results: the reference text, $(wc -l <"$reference") lines, byte for byte"

status=0
quit_through_menu "$app" "$window" || status=1
app=
exit "$status"
