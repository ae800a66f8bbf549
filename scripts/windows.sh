#!/usr/bin/env bash
# Builds ZAV for 64-bit Windows on this Debian machine and checks it, in one command (as root
# on a fresh Debian 12): installs what it lacks, builds a static Qt for Windows once and keeps it
# in a cache outside the checkout (scripts/windows/build-qt.sh), cross-builds zav.exe and its
# tests into build-windows/, runs the tests under Wine in a private X server, makes the zip and
# the installer with CPack, and installs, starts and uninstalls the installer under Wine.
# Prints where each step's time went.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-windows
# The Wine prefix the tests use (tests/CMakeLists.txt names the same folder).
export WINEPREFIX=$build/wine-prefix

timings=()
step() { # name, command...
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    timings+=("$(printf '%-42s %5d s' "$name" $((SECONDS - start)))")
}

find_qt() {
    qt_prefix=$(bash "$root/scripts/windows/build-qt.sh")
}

build_program() {
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_PREFIX_PATH="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build "$build" -j2
}

prepare_wine() {
    # One prefix for every test of this build, made before they start in parallel.
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait
}

run_tests() {
    (cd "$build" && xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" \
        ctest -j2 --output-on-failure --timeout 300)
}

make_packages() {
    (cd "$build" && rm -f zav-*-win64.* && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
    ls -l "$build"/zav-*-win64.zip "$build"/zav-*-win64.exe
}

test_installer() {
    "$root/tests/windows/installer_round_trip.sh" "$(ls "$build"/zav-*-win64.exe)"
}

step "packages" bash "$root/scripts/install-packages.sh" windows
step "Qt for Windows (built once, then cached)" find_qt
step "zav.exe and its tests" build_program
step "Wine prefix" prepare_wine
step "tests under Wine" run_tests
step "zip and installer" make_packages
step "installer under Wine" test_installer

echo
echo "zav.exe: $(stat -c %s "$build/zav.exe") bytes;" \
    "installer: $(stat -c %s "$(ls "$build"/zav-*-win64.exe)") bytes"
echo "Time per step:"
printf '  %s\n' "${timings[@]}"
