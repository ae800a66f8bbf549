#!/usr/bin/env bash
# Builds ZAV for the web (WebAssembly) on this Debian machine and checks it, in one command (as
# root): installs what it lacks, builds a static single-threaded Qt for WebAssembly once from
# Debian 13's Qt source with Debian's emscripten and keeps it in a cache outside the checkout
# (scripts/web/build-qt.sh), builds zav and its tests into build-web-tree/, runs the solver
# tests under Node.js and drives the real page in headless Chromium, and leaves the page in
# build-web/, ready for any static web host (python3 scripts/web/serve.py serves it here). On an
# older Debian the whole command runs inside a Debian 13 root (scripts/debian-13.sh), with this
# checkout mounted at the same place, so the outputs land here. Prints where each step's time went.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/debian-release.sh"
run_on_debian_13 scripts/web.sh "$@"

source "$root/scripts/lib/qt-from-source.sh"
source "$root/scripts/web/emsdk.sh"
source "$root/scripts/lib/timed-steps.sh"
tree=$root/build-web-tree
page=$root/build-web


find_qt() {
    qt_prefix=$(bash "$root/scripts/web/build-qt.sh")
}

build_program() {
    use_debian_emscripten
    # Configured afresh each time: CMake keeps the toolchain file and Qt's folders of a
    # tree's first configure, so a new Qt (a new cache folder) would go unseen. What has not
    # changed is not built again.
    cmake --fresh -S "$root" -B "$tree" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_HOST_PATH="$qt_host_prefix" -DQT_HOST_PATH_CMAKE_DIR="$qt_host_cmake_dir" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;$root/tests/web/run-in-node.js" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build "$tree" -j2
}

run_tests() {
    (cd "$tree" && ctest -j2 --output-on-failure --timeout 300)
}

install_page() {
    rm -rf "$page"
    cmake --install "$tree" --prefix "$page" >/dev/null
    ls -l "$page"
}

step "packages" bash "$root/scripts/install-packages.sh" web
step "Qt for the web (built once, then cached)" find_qt
step "zav.wasm and its tests" build_program
step "tests under Node.js and in Chromium" run_tests
step "the page in build-web/" install_page

echo
echo "zav.wasm: $(stat -c %s "$page/zav.wasm") bytes, $(gzip -9 -c "$page/zav.wasm" | wc -c) gzipped"
echo "Serve it here with: python3 scripts/web/serve.py"
print_step_times
