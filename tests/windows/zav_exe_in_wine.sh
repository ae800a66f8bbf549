#!/usr/bin/env bash
# The real zav.exe, copied alone into an empty folder, under Wine in a private X server set to
# report the given Windows and look: its window "ZAV Aplication" appears; "Send+More=Money" ->
# MAX, chosen once by the access keys, gives the reference text, read back through the
# clipboard and compared byte for byte; "Fichier" -> "Quitter" ends it with 0. Wine's own
# messages are no failure; a crash, a hang or a wrong text is.
#   tests/windows/zav_exe_in_wine.sh ZAV.EXE REFERENCE_TEXT win10|win11 light|dark DOTS_PER_INCH
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/private-x-server.sh"
in_private_x_server "$0" "$@"
source "$here/../lib/wine.sh"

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

# The look is proven from outside the program, not taken from regedit's word for it. Scale:
# the X server's geometry of the window (no window manager, so no frame) is the client area
# (tests/main-window.env) scaled, with the menu bar above. Version: Windows 11's style gives the
# menu bar roomier items than Windows 10's, which stays within 24 pixels at 100 %.
scaled() { echo $((($1 * dpi + 48) / 96)); }
geometry=$(xdotool getwindowgeometry --shell "$window") || { echo "FAIL: xdotool cannot read the window's geometry"; exit 1; }
WIDTH=$(sed -n 's/^WIDTH=\([0-9]*\)$/\1/p' <<<"$geometry")
HEIGHT=$(sed -n 's/^HEIGHT=\([0-9]*\)$/\1/p' <<<"$geometry")
[ -n "$WIDTH" ] && [ -n "$HEIGHT" ] || { echo "FAIL: no size in the window's geometry: $geometry"; exit 1; }
menu_bar=$((HEIGHT - $(scaled "$ZAV_MAIN_CLIENT_HEIGHT")))
echo "window ${WIDTH} x ${HEIGHT}, menu bar ${menu_bar} pixels high"
[ "$WIDTH" -eq "$(scaled "$ZAV_MAIN_CLIENT_WIDTH")" ] \
    || { echo "FAIL: the window is $WIDTH wide, not $ZAV_MAIN_CLIENT_WIDTH scaled to $dpi dpi: $(scaled "$ZAV_MAIN_CLIENT_WIDTH")"; exit 1; }
if [ "$version" = win10 ]; then
    [ "$menu_bar" -gt 0 ] && [ "$menu_bar" -lt "$(scaled 24)" ] \
        || { echo "FAIL: a menu bar $menu_bar high is not Windows 10's (under $(scaled 24))"; exit 1; }
else
    [ "$menu_bar" -ge "$(scaled 24)" ] || { echo "FAIL: a menu bar $menu_bar high is not Windows 11's (at least $(scaled 24))"; exit 1; }
fi

open_menu "$window" alt+s || exit 1
xdotool key m

copied=$work/copied
copy_results_area "$window" "$copied" || exit 1

# The clipboard must hold the reference text to the byte, final line break included: Windows
# copies text with CR LF line ends, and Wine hands it to X with LF ones, as the reference has.
if ! cmp -s "$copied" "$reference"; then
    echo "FAIL: the results area does not hold the reference text; the bytes differ:"
    cmp "$copied" "$reference" || true
    diff <(od -c "$copied") <(od -c "$reference") | head -n 20 || true
    exit 1
fi
echo "results: the reference text, $(wc -l <"$reference") lines, byte for byte"

# App mode: the results area's background is dark in dark mode and light in light mode, with
# text that stands out from it (pixels of a picture of the window, grey levels 0 to 1).
timeout 20 import -window "$window" "$work/window.png" || { echo "FAIL: no picture of the window"; exit 1; }
area="$(scaled 300)x$(scaled 200)+$(scaled 20)+$((menu_bar + $(scaled 60)))"
grey_levels=$(convert "$work/window.png" -crop "$area" -colorspace Gray \
    -format '%[fx:median] %[fx:minima] %[fx:maxima]\n' info:) \
    || { echo "FAIL: ImageMagick cannot measure the picture of the window"; exit 1; }
read -r background darkest lightest <<<"$grey_levels"
echo "results area: background $background, text from $darkest to $lightest"
if [ "$mode" = dark ]; then
    awk -v b="$background" -v t="$lightest" 'BEGIN { exit !(b < 0.3 && t > 0.6) }' \
        || { echo "FAIL: not dark mode: background $background, lightest text $lightest"; exit 1; }
else
    awk -v b="$background" -v t="$darkest" 'BEGIN { exit !(b > 0.7 && t < 0.4) }' \
        || { echo "FAIL: not light mode: background $background, darkest text $darkest"; exit 1; }
fi

status=0
quit_through_menu "$app" "$window" || status=1
app=
exit "$status"
