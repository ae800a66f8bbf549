#!/usr/bin/env bash
# Builds the Debian package and installs it (run as root): afterwards ZAV is in the desktop's
# launcher and on the PATH as `zav`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-packages.sh" package
bash "$root/scripts/build.sh"
(cd "$root/build" && rm -f zav_*.deb && cpack)
bash "$root/scripts/install-packages.sh" deb "$(ls "$root"/build/zav_*.deb)"
