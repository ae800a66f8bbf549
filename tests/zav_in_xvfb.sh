#!/usr/bin/env bash
# Starts the real program in a private X server, waits for its main window and quits it
# through "Fichier" -> "Quitter" with the menus' access keys; the program must end with 0.
#   tests/zav_in_xvfb.sh ZAV            the program built
#   tests/zav_in_xvfb.sh COMMAND...     a command that becomes the program (scripts/run.sh)
set -euo pipefail
source "$(dirname "$0")/lib/private-x-server.sh"
in_private_x_server "$0" "$@"

"${@:?path to zav, or a command that starts it}" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

# A command that builds the program first (scripts/run.sh installs packages and compiles, then
# becomes zav): the wait for the window starts once it is zav, however long the build took (an
# hour at most); if the command ends first, the build failed.
is_zav_or_ended() {
    [ "$(basename "$(readlink "/proc/$app/exe" 2>/dev/null)")" = zav ] || process_ended "$app"
}
wait_until 3600 "'$*' to become zav" is_zav_or_ended || exit 1
if process_ended "$app"; then
    wait "$app" && status=0 || status=$?
    echo "FAIL: '$*' ended with status $status before its window showed"
    exit 1
fi

window=$(wait_for_main_window) || exit 1
echo "window $window: $(xdotool getwindowname "$window")"

quit_through_menu "$app" "$window"
