#!/usr/bin/env bash
# Runs a Windows program under Wine with the settings every script here shares
# (tests/lib/wine.sh); CMake runs the Windows tests through it too.
#   tests/windows/wine-run.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../lib/wine.sh"
exec wine "$@"
