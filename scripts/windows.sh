#!/usr/bin/env bash
# Builds ZAV for 64-bit Windows on this Debian machine and checks it, in one command: installs
# what it lacks, cross-builds the native Win32 zav.exe and its test helpers with Debian's
# MinGW-w64 into build/windows/, with the program's complete source beside it
# (scripts/source-packages.sh), and runs the tests (tests/windows/CMakeLists.txt) in a private X
# server (CMake workflow preset "windows"): under Wine, set to report several Windows versions,
# at 100 % and 150 %, and on the zip and the installer, which they make with CPack and check, the
# installer by installing, starting and uninstalling it under Wine; then builds zav.exe, the zip
# and the installer again from the source package, in another folder, and checks they are the
# same bytes. On an older Debian the whole command runs inside a Debian 13 root
# (scripts/debian-13.sh), with this checkout mounted at the same place, so the outputs land here:
# Debian 12's MinGW-w64 and Wine 8 build and run the program, but that Wine cannot report
# Windows 11 (Wine 9 is the first that can). Prints where each step's time went.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/debian-release.sh"
run_on_debian_13 scripts/windows.sh "$@"

source "$root/scripts/lib/timed-steps.sh"
build=$root/build/windows
# The Wine prefix every Windows test and step of this build shares (the "windows" preset names
# it too), made anew on every run by the zav_wine_prefix test.
export WINEPREFIX=$build/wine-prefix
# Every time stamp in the outputs is SOURCE_DATE_EPOCH (scripts/lib/source-tree.sh): the linker
# writes it into zav.exe, NSIS into the installer, the files carry it into both packages.

# CMake's "windows" workflow: configure (afresh, so that a changed compiler is seen), build, and
# test in a private X server, under Wine, the tests making and checking the zip and the installer.
build_and_test() {
    renew_dated_outputs "$build"
    (cd "$root" && bash tests/lib/private-x-server.sh cmake --workflow --preset windows --fresh)
}

# zav.exe, the zip and the installer, built again without the tests (scripts/lib/source-tree.sh).
build_windows_again() { # source tree, build folder
    (cd "$1" && cmake --preset windows -B "$2" -DBUILD_TESTING=OFF --no-warn-unused-cli >/dev/null) &&
        cmake --build "$2" >/dev/null && bash "$root/scripts/windows/pack.sh" "$2" >/dev/null
}
same_from_source_package() {
    same_bytes_from_source_package "$build" build_windows_again zav.exe "$(basename "$(ls "$build"/zav-*-win64.zip)")" \
        "$(basename "$(ls "$build"/zav-*-win64.exe)")" "zav_$zav_version.dsc" "zav_$zav_version.tar.xz"
}

step "packages" bash "$root/scripts/install-packages.sh" windows
# Read with Debian's own tool, which the packages bring.
source "$root/scripts/lib/source-tree.sh"
step "zav.exe, its tests under Wine, the zip and the installer" build_and_test
step "the same bytes from the source package" same_from_source_package

echo
echo "zav.exe: $(stat -c %s "$build/zav.exe") bytes;" \
    "installer: $(stat -c %s "$(ls "$build"/zav-*-win64.exe)") bytes"
print_step_times
