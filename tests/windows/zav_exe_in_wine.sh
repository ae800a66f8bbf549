#!/usr/bin/env bash
# The real zav.exe, copied alone into an empty folder, under Wine in a private X server: its
# window "ZAV Aplication" appears, "Send+More=Money" -> MAX chosen by the access keys gives the
# reference text, read back through the clipboard, and "Fichier" -> "Quitter" ends it with 0.
# Wine's own messages are no failure; a crash, a hang or a wrong text is.
#   tests/windows/zav_exe_in_wine.sh ZAV.EXE REFERENCE_TEXT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/private-x-server.sh"
in_private_x_server "$0" "$@"

reference=${2:?reference text}
alone=$(mktemp -d)
cp "${1:?path to zav.exe}" "$alone/zav.exe"
"$here/../../scripts/windows/wine-run.sh" "$alone/zav.exe" &
app=$!
trap 'kill "$app" 2>/dev/null || true; rm -rf "$alone"' EXIT

window=$(wait_for_main_window)
[ -n "$window" ] || { echo "FAIL: no window captioned 'ZAV Aplication'"; exit 1; }
echo "window $window: $(xdotool getwindowname "$window")"

# Choose the command, then select the results area's text and copy it. Wine is slow to start
# and to hand the clipboard over to X, and keys typed too early are lost: up to three tries.
run_and_copy() {
    focus_window "$window"
    xdotool key alt+s
    sleep 0.5
    xdotool key m
    sleep 1
    xdotool mousemove --window "$window" 150 200 click 1
    sleep 0.3
    xdotool key ctrl+a
    sleep 0.3
    xdotool key ctrl+c
    for _ in $(seq 1 25); do
        copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r') && [ -n "$copied" ] && return
        sleep 0.2
    done
}
copied=
for _ in 1 2 3; do
    run_and_copy
    [ "$copied" = "$(cat "$reference")" ] && break
done
if [ "$copied" != "$(cat "$reference")" ]; then
    echo "FAIL: the results area does not hold the reference text:"
    diff <(printf '%s\n' "$copied") "$reference" || true
    exit 1
fi
echo "results: the reference text, $(wc -l <"$reference") lines"

quit_through_menu "$app" "$window"
