#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly: Wine's own messages off, no offer to install Mono
# or Gecko (there is no network to fetch them), and every QT_* variable handed on to the
# program, which Wine would drop (it passes a variable WINEQT_X to the program as QT_X).
# The Wine prefix is WINEPREFIX when set (scripts/windows.sh sets one per build).
#   scripts/windows/wine-run.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
for name in $(compgen -e); do
    if [[ $name == QT_* ]]; then
        export "WINE$name=${!name}"
    fi
done
exec wine "$@"
