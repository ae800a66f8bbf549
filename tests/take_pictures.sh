#!/usr/bin/env bash
# Takes the README's pictures: starts zav on a private X server, types the given keys (default:
# "Send+More=Money" -> MAX through the access keys) and saves the window with the given title.
# Usage: tests/take_pictures.sh BUILD_DIR OUTPUT.png [WINDOW_TITLE [KEY...]]
# (tests/windows/take_pictures.sh takes the Windows build's pictures.)
set -euo pipefail
source "$(dirname "$0")/lib/private-x-server.sh"
[ -n "${ZAV_IN_PRIVATE_X:-}" ] || bash "$(dirname "$0")/../scripts/install-packages.sh" screenshot
in_private_x_server "$0" "$@"

build=${1:?build directory}
output=${2:?output png}
title=${3:-$ZAV_MAIN_WINDOW_CAPTION}
shift $(($# < 3 ? $# : 3))
keys=("$@")
[ ${#keys[@]} -gt 0 ] || keys=(alt+s m)

"$build/app/zav" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT
window=$(wait_for_main_window) || exit 1
focus_window "$window"
xdotool key "${keys[@]}"
shot=$(timeout 10 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1)
[ -n "$shot" ] || { echo "FAIL: no window '$title' after the keys" >&2; exit 1; }
stable_picture "$shot" "$output" || exit 1
echo "saved $output"
