#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows with Debian's MinGW-w64 compiler, once, from the source
# of the very Qt the build machine has (scripts/lib/qt-from-source.sh). Prints the cache folder
# on standard output, and what it does on standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/qt-from-source.sh"
toolchain_file="$root/cmake/mingw-w64-x86_64.cmake"

compiler=$(sed -n 's/^set(ZAV_MINGW_PREFIX \(.*\))$/\1/p' "$toolchain_file")-g++-posix
compiler_path=$(command -v "$compiler") || { echo "build-qt: $compiler is not installed" >&2; exit 1; }
compiler_version=$("$compiler" -dumpfullversion)
# The compiler and the MinGW-w64 runtime it links in, by their Debian package versions.
compiler_packages=$(dpkg-query -S "$(realpath "$compiler_path")" | cut -d: -f1 | head -n 1)
runtime_packages="mingw-w64-x86-64-dev mingw-w64-common"
package_versions=$(dpkg-query -W -f='${Package} ${Version}\n' $compiler_packages $runtime_packages) \
    || { echo "build-qt: cannot tell the versions of $compiler_packages $runtime_packages" >&2; exit 1; }

# FreeType is what the offscreen platform draws text with, and Debian's source leaves out the
# wintab headers (tablet events). The program draws without OpenGL.
build_qt_from_source "Windows" "mingw64-gcc$compiler_version-static" "$package_versions
$(cat "$toolchain_file")" 11 "$root/scripts/qt-patches/windows" \
    "${qt_common_configure_options[@]}" -no-opengl -static-runtime -xplatform win32-g++ \
    -qt-host-path "$qt_host_prefix" -- \
    -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
    -DQT_HOST_PATH_CMAKE_DIR="$qt_host_cmake_dir"
echo "$qt_prefix"
