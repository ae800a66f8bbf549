#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
here=$(dirname "$0")
bash "$here/install-packages.sh" build
bash "$here/build.sh"
exec "$here/../build/app/zav"
