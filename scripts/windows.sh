#!/usr/bin/env bash
# Builds ZAV for Windows on this Debian machine and checks it, in one command: installs what it
# lacks, then for each architecture, 64-bit x86 (CMake workflow preset "windows", into
# build/windows/) and 32-bit x86 ("windows-32", into build/windows-32/), cross-builds the native
# Win32 zav.exe and its test helpers with Debian's MinGW-w64, with the program's complete source
# beside it (scripts/source-packages.sh), and runs the same tests (tests/windows/CMakeLists.txt)
# in a private X server: under Wine (32-bit Wine, in a prefix of its own, for the 32-bit build),
# set to report several Windows versions, at 100 % and 150 %, and on the zip and the installer
# package, which they make (scripts/windows/pack.sh) and check, the package by installing,
# upgrading, starting and uninstalling it with Wine's msiexec; then builds zav.exe, the zip and
# the package of each again from the source package, in another folder, and checks they are the
# same bytes. On an older Debian the whole command runs inside a Debian 13 root
# (scripts/debian-13.sh), with this checkout mounted at the same place, so the outputs land here:
# Debian 12's MinGW-w64 and Wine 8 build and run the program, but that Wine cannot report
# Windows 11 (Wine 9 is the first that can). Prints where each step's time went.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/debian-release.sh"
run_on_debian_13 scripts/windows.sh "$@"

source "$root/scripts/lib/timed-steps.sh"
# Every time stamp in the outputs is SOURCE_DATE_EPOCH (scripts/lib/source-tree.sh): the linker
# writes it into zav.exe, the files carry it into both packages, and the installer package's
# dates are held at it (cmake/WindowsInstaller.cmake).

# CMake's workflow of an architecture's preset: configure (afresh, so that a changed compiler is
# seen), build, and test in a private X server, under Wine in the build's own prefix (the preset
# names it), the tests making and checking the zip and the installer package.
build_and_test() { # preset
    local build=$root/build/$1
    renew_dated_outputs "$build"
    (cd "$root" && WINEPREFIX=$build/wine-prefix bash tests/lib/private-x-server.sh cmake --workflow --preset "$1" --fresh)
}

# zav.exe, the zip and the installer package, built again without the tests (scripts/lib/source-tree.sh).
build_windows_again() { # preset, source tree, build folder
    (cd "$2" && cmake --preset "$1" -B "$3" -DBUILD_TESTING=OFF --no-warn-unused-cli >/dev/null) &&
        cmake --build "$3" >/dev/null && bash "$root/scripts/windows/pack.sh" "$3" >/dev/null
}
same_from_source_package() { # preset
    local build=$root/build/$1
    # shellcheck disable=SC2317 # called by same_bytes_from_source_package
    again() { build_windows_again "$preset" "$@"; }
    preset=$1 same_bytes_from_source_package "$build" again zav.exe \
        "$(basename "$(ls "$build"/zav-*-win??.zip)")" "$(basename "$(ls "$build"/zav-*-win??.msi)")" \
        "zav_$zav_version.dsc" "zav_$zav_version.tar.xz"
}

step "packages" bash "$root/scripts/install-packages.sh" windows
# Read with Debian's own tool, which the packages bring.
source "$root/scripts/lib/source-tree.sh"
step "64-bit: zav.exe, its tests under Wine, the zip and the installer package" build_and_test windows
step "32-bit: zav.exe, its tests under 32-bit Wine, the zip and the installer package" build_and_test windows-32
step "64-bit: the same bytes from the source package" same_from_source_package windows
step "32-bit: the same bytes from the source package" same_from_source_package windows-32

echo
for preset in windows windows-32; do
    build=$root/build/$preset
    echo "$preset: zav.exe $(stat -c %s "$build/zav.exe") bytes;" \
        "$(basename "$build"/zav-*-win??.zip) $(stat -c %s "$build"/zav-*-win??.zip) bytes;" \
        "$(basename "$build"/zav-*-win??.msi) $(stat -c %s "$build"/zav-*-win??.msi) bytes"
done
print_step_times
