#!/usr/bin/env bash
# Takes the pictures of zav.exe in docs/windows.md: at 100 % and 150 % display scaling, starts
# zav.exe under Wine (set to report Windows 11) in a private X server, runs "Send+More=Money" ->
# MAX, and saves the main window, the constraints dialog and the About box into OUTPUT_DIR as
# windows-SCALE-{main-window,constraints-dialog,about-box}.png (SCALE: 100 or 150).
#   bash tests/windows/take_pictures.sh BUILD_DIR OUTPUT_DIR
# Wine's prefix is the build's, which its zav_wine_prefix test makes (scripts/windows.sh). On an
# older Debian this runs in the Debian 13 root, where that build's Wine is.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checkout=$(cd "$here/../.." && pwd)
if [ "$(. /etc/os-release && echo "${VERSION_ID:-99}")" -lt 13 ]; then
    exec bash "$checkout/scripts/debian-13.sh" bash tests/windows/take_pictures.sh "$@"
fi
source "$here/../lib/private-x-server.sh"
[ -n "${ZAV_IN_PRIVATE_X:-}" ] || bash "$checkout/scripts/install-packages.sh" screenshot
in_private_x_server "$0" "$@"

build=$(cd "${1:?build directory}" && pwd)
output=$(mkdir -p "${2:?output folder}" && cd "$2" && pwd)
source "$here/../lib/wine.sh"
export WINEPREFIX=$(wine_prefix_of "$build")
[ -d "$WINEPREFIX" ] || { echo "no Wine prefix in $build; run scripts/windows.sh first" >&2; exit 1; }

shoot() { # pattern of the window's title, file
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
    [ -n "$window" ] || { echo "FAIL: no window '$1' to take" >&2; return 1; }
    focus_window "$window" # the keys that follow are for it
    # A window just shown may not be drawn yet: one colour all over, twice in a row.
    for _ in $(seq 1 20); do
        stable_picture "$window" "$2" || { echo "FAIL: could not take the window '$1'" >&2; return 1; }
        [ "$(convert "$2" -format '%k' info:)" -gt 1 ] && { echo "saved $2"; return 0; }
        sleep 0.5
    done
    echo "FAIL: the window '$1' stayed one colour for 10 s" >&2
    return 1
}
# Enter closes the dialog that has the keyboard (its OK has the focus); then Windows says it is
# hidden (zav_windows_probe, beside zav.exe in the build).
close_dialog() { # the dialog's object name
    xdotool key Return
    for _ in $(seq 1 40); do
        [ "$(timeout 30 "$ZAV_WINE_RUN" "$build/zav_windows_probe.exe" shown "$1" | tr -d '\r')" = hidden ] && return 0
        sleep 0.25
    done
    echo "FAIL: $1 is still shown after Enter" >&2
    return 1
}

app=
end_program() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    timeout 30 wineserver --kill >/dev/null 2>&1 || true
}
trap end_program EXIT

copied=$(mktemp)
for dpi in 96 144; do
    name="windows-$((dpi * 100 / 96))"
    wine_present_as win11 light "$dpi" || { echo "FAIL: Wine could not be set to $dpi dots per inch" >&2; exit 1; }
    "$ZAV_WINE_RUN" "$build/zav.exe" &
    app=$!
    window=$(wait_for_main_window) || exit 1
    open_menu "$window" alt+s || exit 1
    xdotool key m
    copy_results_area "$window" "$copied" || exit 1
    grep -q '^Fin de recherche de solutions( 25 solutions trouvées)\.$' "$copied" \
        || { echo "FAIL: the results area does not show the 25 solutions of MAX" >&2; exit 1; }
    shoot "^${ZAV_MAIN_WINDOW_CAPTION}\$" "$output/$name-main-window.png" || exit 1
    open_menu "$window" alt+f || exit 1
    xdotool key c
    shoot '^Contraintes' "$output/$name-constraints-dialog.png" || exit 1
    close_dialog Form3 || exit 1
    open_menu "$window" alt+a || exit 1
    xdotool key a
    shoot '^A propos de ZAV$' "$output/$name-about-box.png" || exit 1
    close_dialog Form2 || exit 1
    quit_through_menu "$app" "$window" || exit 1
    app=
    wine_wait_until_idle 60 || { echo "FAIL: Wine still busy a minute after zav.exe ended" >&2; exit 1; }
done
rm -f "$copied"
