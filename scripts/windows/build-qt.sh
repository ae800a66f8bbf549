#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from the source of the very Qt the build machine has,
# once, and keeps it in a cache outside the checkout. Prints the cache folder on standard output,
# and what it does on standard error.
#
# The cache folder is keyed by the Qt version and the configure options, so changing either
# builds a new Qt beside the old one. Qt is built in a temporary folder and only a finished
# install is moved into place: an interrupted build is never taken for a finished one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache_root=${ZAV_CACHE:-/var/cache/zav}

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)   # e.g. 6.4.2+dfsg-10
qt_upstream=${qt_version%%+*}

# Only what zav and its tests use: widgets, gui, core and testlib, with the windows and
# offscreen platforms. FreeType is what the offscreen platform draws text with; Debian's source
# leaves out the wintab headers (tablet events), and DirectWrite 3 would be enabled without the
# font database it needs once Direct2D is off.
configure_options=(
    -release -static -static-runtime -optimize-size
    -xplatform win32-g++
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-glib
    -no-feature-vulkan -no-feature-direct2d -no-feature-directwrite3 -no-feature-tabletevent
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-feature-sessionmanager
    -no-gif -no-libjpeg
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
)
toolchain_file="$root/cmake/mingw-w64-x86_64.cmake"
key=$(printf '%s\n' "${configure_options[@]}" | cat - "$toolchain_file" | sha256sum | cut -c1-10)
prefix="$cache_root/qt-$qt_upstream-mingw64-static-$key"

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "Windows Qt $qt_upstream found in the cache: $prefix" >&2
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d /var/tmp/zav-qt-build.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The source package comes from the machine's own Debian archive: a deb-src entry is made from
# each configured deb entry (same addresses and suites) when apt knows no source yet.
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:'; then
    bash "$root/scripts/windows/add-source-entries.sh" >&2
fi
echo "Fetching the source of qt6-base $qt_version" >&2
(cd "$work" && apt-get source -qq --download-only "qt6-base=$qt_version" >/dev/null)
tarball=$(ls "$work"/qt6-base_*.orig.tar.*)
mkdir "$work/src"
tar -xf "$tarball" -C "$work/src" --strip-components=1

echo "Configuring Qt $qt_upstream for Windows" >&2
mkdir "$work/build"
(cd "$work/build" && "$work/src/configure" -prefix "$work/install" "${configure_options[@]}" \
    -qt-host-path /usr -- \
    -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$work/configure.log" 2>&1 \
    || { tail -40 "$work/configure.log" >&2; exit 1; }

echo "Building Qt $qt_upstream for Windows (about half an hour on two cores)" >&2
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 \
    || { tail -60 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -40 "$work/install.log" >&2; exit 1; }

mkdir -p "$cache_root"
rm -rf "$prefix"
mv "$work/install" "$prefix"
echo "$prefix"
