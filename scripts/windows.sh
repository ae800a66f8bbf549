#!/usr/bin/env bash
# Builds ZAV for 64-bit Windows on this Debian machine and checks it, in one command: installs
# what it lacks, builds a static Qt for Windows once from Debian 13's Qt source and keeps it in
# the cache folder (cmake/StaticQtForWindows.cmake), cross-builds zav.exe and its tests into
# build/windows/ with the program's complete source beside it (scripts/source-packages.sh), and
# runs the tests (tests/CMakeLists.txt) in a private X server (CMake workflow preset "windows"):
# under Wine, and on the zip and the installer, which they make with CPack and check, the
# installer by installing, starting and uninstalling it under Wine; then builds zav.exe, the zip
# and the installer again from the source package, in another folder, and checks they are the
# same bytes. On an older Debian the whole command runs inside a Debian 13 root
# (scripts/debian-13.sh), with this checkout mounted at the same place, so the outputs land here.
# Prints where each step's time went. With --only-qt it stops once the static Qt is there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/debian-release.sh"
run_on_debian_13 scripts/windows.sh "$@"

source "$root/scripts/lib/cache-root.sh"
source "$root/scripts/lib/timed-steps.sh"
build=$root/build/windows
# The Wine prefix every Windows test and step of this build shares (the "windows" preset names
# it too), made anew on every run by the zav_wine_prefix test.
export WINEPREFIX=$build/wine-prefix
# Every time stamp in the outputs is SOURCE_DATE_EPOCH (scripts/lib/source-tree.sh): the linker
# writes it into zav.exe, NSIS into the installer, the files carry it into both packages.

find_qt() { ZAV_QT_PREFIX=$(cmake -DCACHE="$zav_cache_root" -P "$root/cmake/StaticQtForWindows.cmake") && export ZAV_QT_PREFIX; }

# CMake's "windows" workflow: configure (afresh, so that a new Qt is seen), build, and test in a
# private X server, under Wine, the tests making and checking the zip and the installer.
build_and_test() {
    renew_dated_outputs "$build"
    (cd "$root" && bash tests/lib/private-x-server.sh cmake --workflow --preset windows --fresh)
}

# zav.exe, the zip and the installer built again, without the tests, from the source package
# beside them, in a folder of another name and depth, must be the same bytes: so the source
# package is the whole source.
same_from_source_package() {
    local again=$root/build/windows-again/in/another/folder source_tree
    source_tree=$(unpack_source_package "$build/zav_$zav_version.dsc" "$again") || return 1
    (cd "$source_tree" && cmake --preset windows -B "$again/build" -DBUILD_TESTING=OFF --no-warn-unused-cli >/dev/null)
    cmake --build "$again/build" >/dev/null
    bash "$root/scripts/windows/pack.sh" "$again/build" >/dev/null
    bash "$root/tests/same_bytes.sh" "$build" "$again/build" zav.exe "$(basename "$(ls "$build"/zav-*-win64.zip)")" \
        "$(basename "$(ls "$build"/zav-*-win64.exe)")" "zav_$zav_version.dsc" "zav_$zav_version.tar.xz"
}

step "packages" bash "$root/scripts/install-packages.sh" windows
# Read with Debian's own tool, which the packages bring.
source "$root/scripts/lib/source-tree.sh"
step "Qt for Windows (built once, then cached)" find_qt
[ "${1:-}" != --only-qt ] || { print_step_times; exit; }
step "zav.exe, its tests under Wine, the zip and the installer" build_and_test
step "the same bytes from the source package" same_from_source_package

echo
echo "zav.exe: $(stat -c %s "$build/zav.exe") bytes;" \
    "installer: $(stat -c %s "$(ls "$build"/zav-*-win64.exe)") bytes"
print_step_times
