#!/usr/bin/env bash
# Builds ZAV for the web (WebAssembly) on this Debian machine and checks it, in one command:
# installs what it lacks, builds a static single-threaded Qt for WebAssembly once from Debian
# 13's Qt source with Debian's emscripten and keeps it in the cache folder
# (scripts/web/build-qt.sh), builds zav and its tests into build/web/ (CMake preset "web"), runs
# the solver tests under Node.js and drives the real page in headless Chromium, and leaves the
# page in build/web-page/, ready for any static web host, with its complete source beside it
# (scripts/source-packages.sh); then builds the page again from that source, in another folder,
# and checks it is the same bytes. On an older Debian
# the whole command runs inside a Debian 13 root (scripts/debian-13.sh), with this checkout
# mounted at the same place, so the outputs land here. Prints where each step's time went.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/debian-release.sh"
run_on_debian_13 scripts/web.sh "$@"

source "$root/scripts/lib/qt-from-source.sh"
source "$root/scripts/web/emsdk.sh"
source "$root/scripts/lib/timed-steps.sh"
source "$root/scripts/lib/same-bytes.sh"
tree=$root/build/web
page=$root/build/web-page


find_qt() {
    ZAV_QT_PREFIX=$(bash "$root/scripts/web/build-qt.sh")
    export ZAV_QT_PREFIX
}

build_program() { # source directory, build directory, CMake options
    use_debian_emscripten
    # Configured afresh each time: CMake keeps the toolchain file and Qt's folders of a
    # tree's first configure, so a new Qt (a new cache folder) would go unseen. What has not
    # changed is not built again.
    (cd "$1" && cmake --preset web --fresh -B "$2" "${@:3}" >/dev/null)
    renew_dated_outputs "$2"
    cmake --build "$2"
}

run_tests() {
    (cd "$root" && ctest --preset web)
}

install_page() { # build directory, page folder
    rm -rf "$2"
    cmake --install "$1" --prefix "$2" >/dev/null
}

# The page built again, without the tests, from the source tarball beside it, in a folder of
# another name and depth, must be the same bytes: so the tarball is the whole source.
same_from_source_tarball() {
    local again=$root/build/web-again/in/another/folder source_tree files
    source_tree=$(unpack_source_tarball "$page/zav-$zav_version-source.tar.xz" "$again") || return 1
    build_program "$source_tree" "$again/build" -DBUILD_TESTING=OFF
    install_page "$again/build" "$again/page"
    mapfile -t files < <(cd "$page" && find . -type f -printf '%P\n' | sort)
    [ "$(cd "$again/page" && find . -type f | wc -l)" -eq "${#files[@]}" ] \
        || { echo "FAIL: $again/page does not hold the files of $page"; return 1; }
    same_bytes "$page" "$again/page" "${files[@]}"
}

step "packages" bash "$root/scripts/install-packages.sh" web
# Read with Debian's own tool, which the packages bring.
source "$root/scripts/lib/source-tree.sh"
step "Qt for the web (built once, then cached)" find_qt
step "zav.wasm and its tests" build_program "$root" "$tree"
step "tests under Node.js and in Chromium" run_tests
step "the page in build/web-page/" install_page "$tree" "$page"
step "the same bytes from the source tarball" same_from_source_tarball

echo
echo "zav.wasm: $(stat -c %s "$page/zav.wasm") bytes, $(gzip -9 -c "$page/zav.wasm" | wc -c) gzipped"
echo "Serve it here with: python3 -m http.server --bind 127.0.0.1 --directory build/web-page 8000"
print_step_times
