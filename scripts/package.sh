#!/usr/bin/env bash
# Builds the Debian package into build/deb/ and installs it: afterwards ZAV is in the desktop's
# launcher and on the PATH as `zav`, with what it recommends (its fonts, Qt's French texts, Qt's
# Wayland platform). Installing goes through sudo for an ordinary user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-packages.sh" package
# The package alone, without the tests its build can run: those are the test command's.
DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck bash "$root/scripts/debian-package.sh" "$root/build/deb"
bash "$root/scripts/install-packages.sh" deb "$(ls "$root"/build/deb/zav_*_"$(dpkg --print-architecture)".deb)"
