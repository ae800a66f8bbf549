#!/usr/bin/env bash
# Runs a Windows program under Wine, in a private X server, set to report the given Windows
# version, app mode and display scaling (a line of looks): the in-process tests in each look.
#   tests/windows/in_look.sh win7|win10|win11 light|dark DOTS_PER_INCH PROGRAM.exe [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/private-x-server.sh"
in_private_x_server "$0" "$@"
source "$here/../lib/wine.sh"
wine_present_as "$1" "$2" "$3" || { echo "FAIL: Wine could not be set to $1, $2, $3 dpi"; exit 1; }
echo "Wine set to report $1, $2 app mode, $3 dots per inch"
shift 3
exec "$ZAV_WINE_RUN" "$@"
