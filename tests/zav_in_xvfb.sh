#!/usr/bin/env bash
# Starts the real program in a private X server, waits for its main window and quits it
# through "Fichier" -> "Quitter" with the menus' access keys; the program must end with 0.
#   tests/zav_in_xvfb.sh ZAV            the program built
#   tests/zav_in_xvfb.sh COMMAND...     a command that becomes the program (scripts/run.sh)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/private-x-server.sh"
in_private_x_server "$0" "$@"

"${@:?path to zav, or a command that starts it}" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

window=$(wait_for_main_window) || exit 1
echo "window $window: $(xdotool getwindowname "$window")"

quit_through_menu "$app" "$window"
