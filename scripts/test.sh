#!/usr/bin/env bash
# Builds the program and its tests, and runs every test.
set -euo pipefail
here=$(dirname "$0")
bash "$here/install-packages.sh" test
bash "$here/build.sh"
cd "$here/../build"
ctest -j2 --output-on-failure
