#!/usr/bin/env bash
# Builds the program alone (not its tests and benchmarks: CMake preset "program") and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh build
cmake --preset program >/dev/null
cmake --build --preset program
exec build/program/app/zav
