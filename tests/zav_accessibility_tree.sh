#!/usr/bin/env bash
# The names a screen reader gets leave the process: starts the real program in a session of its
# own with the desktop's accessibility switched on, as a screen reader such as Orca switches it
# on, reads the program's accessibility tree over AT-SPI (accessibility_tree.py), and quits
# through "Fichier" -> "Quitter". Debian's own Python runs the client: the AT-SPI bindings are its packages.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/private-x-server.sh"
in_private_x_server "$0" "$@"

zav=${1:?path to zav}
reference=${2:?reference text}

# The session bus starts the accessibility bus (at-spi2-core) on this first call.
timeout 30 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null \
    || { echo "FAIL: the session has no accessibility bus to switch on"; exit 1; }

"$zav" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT
window=$(wait_for_main_window) || exit 1

status=0
timeout 120 /usr/bin/python3 "$here/accessibility_tree.py" "$reference" || { echo "FAIL: the accessibility tree is not as expected"; status=1; }
quit_through_menu "$app" "$window" || status=1
exit "$status"
