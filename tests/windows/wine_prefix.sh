#!/usr/bin/env bash
# Makes the Wine prefix (WINEPREFIX) that every Windows test of a build shares, anew, before they
# start: in the test run's private X server, like everything else Wine runs here.
set -euo pipefail
source "$(dirname "$0")/../lib/wine.sh"
rm -rf "${WINEPREFIX:?the Wine prefix to make}"
wine_within 180 wineboot --init || { echo "FAIL: wineboot did not make $WINEPREFIX within 180 s"; exit 1; }
wine_wait_until_idle 120 || { echo "FAIL: Wine still busy two minutes after making $WINEPREFIX"; exit 1; }
echo "Wine prefix: $WINEPREFIX"
