#!/usr/bin/env bash
# Builds a static, single-threaded Qt for WebAssembly with Debian's emscripten, once, from the
# source of the very Qt the build machine has (scripts/lib/qt-from-source.sh). Single-threaded
# so that any static web host serves the page, with none of the headers shared memory needs.
# OpenGL stays: Qt's web platform composes its windows with it (WebGL). The program brings
# Liberation Sans, so Qt's own DejaVu fonts stay out (scripts/qt-patches/web).
# Prints the cache folder on standard output, and what it does on standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/qt-from-source.sh"
source "$root/scripts/web/emsdk.sh"
use_debian_emscripten

package_versions=$(dpkg-query -W -f='${Package} ${Version}\n' emscripten) \
    || { echo "build-qt: emscripten is not installed" >&2; exit 1; }

# Every byte of the program is downloaded: the widgets and frameworks it never shows or uses stay
# out of the web build besides (the Windows build keeps them, as a desktop program may be
# passed around with its Qt).
web_only_options=(
    -no-feature-style-stylesheet -no-feature-itemviews -no-feature-graphicsview -no-feature-graphicseffect
    -no-feature-dockwidget -no-feature-toolbar -no-feature-tabbar -no-feature-tabwidget -no-feature-splitter
    -no-feature-spinbox -no-feature-dial -no-feature-lcdnumber -no-feature-progressbar -no-feature-toolbox
    -no-feature-textbrowser -no-feature-keysequenceedit -no-feature-inputdialog -no-feature-errormessage
    -no-feature-undocommand -no-feature-undostack -no-feature-undogroup -no-feature-undoview
    -no-feature-whatsthis -no-feature-effects
)

build_qt_from_source "the web" "wasm-emscripten$(emscripten_version)-static" "$package_versions
$(cat "$emscripten_toolchain_file")" 6 "$root/scripts/qt-patches/web" \
    "${qt_common_configure_options[@]}" "${web_only_options[@]}" -platform wasm-emscripten -no-feature-thread \
    -qt-host-path "$qt_host_prefix" -- \
    -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain_file" \
    -DQT_WASM_FALLBACK_FONT_FAMILY="Liberation Sans" \
    -DQT_HOST_PATH_CMAKE_DIR="$qt_host_cmake_dir"
echo "$qt_prefix"
