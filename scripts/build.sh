#!/usr/bin/env bash
# Configures and builds everything (program, tests) into build/; any arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build build -j2
