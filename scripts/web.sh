#!/usr/bin/env bash
# Builds ZAV's web page and checks it, in one command: installs what it lacks (Debian's emscripten,
# Node.js, Chromium, Firefox and WebKit; npm, and through it the pinned axe-core the page tests
# use, tests/web/package-lock.json), builds zav.js, zav.wasm and the page around them into
# build/web/ (CMake workflow preset "web"), runs the tests (the program core under Node.js, the
# page in headless Chromium, Firefox and WebKit), and leaves the page in build/web-page/, ready
# for any static web host, with its complete source beside it; then builds the page again from
# that source, in another folder, and checks it is the same bytes. On an older Debian the build
# and the tests run inside a Debian 13 root (scripts/debian-13.sh), with this checkout mounted at
# the same place, so the outputs land here; npm runs here, as it is set up. Prints each step's time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/debian-release.sh"
source "$root/scripts/lib/timed-steps.sh"

if [ "${1:-}" != --inside ]; then
    # Any npm the machine has will do (Node.js from elsewhere brings its own).
    step "npm and the page tests' tools from it" bash -c "{ command -v npm >/dev/null ||
        bash '$root/scripts/install-packages.sh' npm; } && cd '$root/tests/web' && npm ci --no-audit --no-fund --loglevel=error"
    run_on_debian_13 scripts/web.sh --inside
fi

tree=$root/build/web
page=$root/build/web-page

install_page() { # build directory, page folder
    rm -rf "$2"
    cmake --install "$1" --prefix "$2" >/dev/null
}

# The page built again from its source package must be the same files, the same bytes
# (scripts/lib/source-tree.sh).
build_page_again() { # source tree, page folder
    (cd "$1" && cmake --preset web -B "$2.cmake" -DBUILD_TESTING=OFF >/dev/null) &&
        cmake --build "$2.cmake" >/dev/null && install_page "$2.cmake" "$2"
}
same_from_source_package() { same_bytes_from_source_package "$page" build_page_again; }

step "packages" bash "$root/scripts/install-packages.sh" web
# Read with Debian's own tool, which the packages bring.
source "$root/scripts/lib/source-tree.sh"
# Configured afresh, so that a changed emscripten is seen; what has not changed is not built again.
step "the page, and its tests under Node.js and in three browser engines" bash -c "cd '$root' && cmake --workflow --preset web --fresh"
step "the page in build/web-page/" install_page "$tree" "$page"
step "the same bytes from the source package" same_from_source_package

echo
transferred=0
for file in index.html zav-page.css zav-page.js zav.js zav.wasm; do
    transferred=$((transferred + $(gzip -9 -c "$page/$file" | wc -c)))
done
echo "The page's first visit: $transferred bytes gzipped (index.html, zav-page.css, zav-page.js, zav.js, zav.wasm)"
echo "Serve it here with: python3 -m http.server --bind 127.0.0.1 --directory build/web-page 8000"
print_step_times
