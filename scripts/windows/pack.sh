#!/usr/bin/env bash
# Makes the zip (CPack) and the Windows Installer package (cmake/WindowsInstaller.cmake) of a
# Windows build folder (cmake/WindowsPackaging.cmake). The packaged files carry SOURCE_DATE_EPOCH
# as their time (scripts/lib/source-tree.sh), so that two builds of one release give the same
# packages.
#   bash scripts/windows/pack.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../lib/source-tree.sh"
cd "${1:?Windows build folder}"
touch -d "@$SOURCE_DATE_EPOCH" zav.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt
rm -f zav-*-win64.* zav-*-win32.*
cpack -G ZIP >/dev/null
cmake -DBUILD="$PWD" -P "$source_tree_root/cmake/WindowsInstaller.cmake"
ls -l zav-*-win*.zip zav-*-win*.msi
