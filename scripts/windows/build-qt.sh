#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from the source of the very Qt the build machine has,
# once, and keeps it in a cache outside the checkout. Prints the cache folder on standard output,
# and what it does on standard error.
#
# The cache folder is keyed by Debian's full qt6-base version, the MinGW-w64 compiler's version,
# the configure options and the toolchain file, so a change to any of them builds a new Qt
# beside the old one. Qt is built in a folder beside the cache and only a finished install is
# renamed into place: an interrupted build is never taken for a finished one. A failed build
# keeps its log, and says where it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache_root=${ZAV_CACHE:-/var/cache/zav}
toolchain_file="$root/cmake/mingw-w64-x86_64.cmake"

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)   # e.g. 6.8.2+dfsg-9
qt_upstream=${qt_version%%+*}
compiler=$(sed -n 's/^set(ZAV_MINGW_PREFIX \(.*\))$/\1/p' "$toolchain_file")-g++-posix
compiler_version=$("$compiler" -dumpfullversion)
compiler_package=$(dpkg-query -S "$(command -v "$compiler")" 2>/dev/null | cut -d: -f1 | head -n 1)
compiler_build=$(dpkg-query -W -f='${Version}' "${compiler_package:-g++-mingw-w64-x86-64-posix}" 2>/dev/null || echo unknown)

# Only what zav and its tests use: widgets, gui, core and testlib, with the windows and
# offscreen platforms. FreeType is what the offscreen platform draws text with, and Debian's
# source leaves out the wintab headers (tablet events). The widgets and formats left out are
# ones the program never shows, which keeps zav.exe small; a unity build halves the build time.
configure_options=(
    -release -static -static-runtime -optimize-size -unity-build
    -xplatform win32-g++
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-glib
    -no-feature-vulkan -no-feature-tabletevent
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-feature-sessionmanager -no-feature-pdf
    -no-feature-mimetype-database
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
    -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-colordialog -no-feature-fontdialog
    -no-feature-filedialog -no-feature-wizard -no-feature-mdiarea -no-feature-systemtrayicon
    -no-feature-movie
    -no-gif -no-libjpeg
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
)
key=$(printf '%s\n' "$qt_version" "$compiler $compiler_build" "${configure_options[@]}" \
    | cat - "$toolchain_file" | sha256sum | cut -c1-10)
name="qt-$qt_version-mingw64-gcc$compiler_version-static-$key"
prefix="$cache_root/$name"
log="$cache_root/$name.log"

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "Windows Qt $qt_upstream found in the cache: $prefix" >&2
    echo "$prefix"
    exit 0
fi

# The build folder sits beside the cache, so that moving the finished install in is a rename.
mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/qt-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
: >"$log"
failed() { # step
    tail -n 60 "$log" >&2
    echo "build-qt: $1 failed; the whole log is $log" >&2
    exit 1
}

# The source package comes from the machine's own Debian archive, through a private source
# list made from the machine's deb entries: /etc/apt and apt's own lists stay as they were.
apt_dir=$work/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial"
bash "$root/scripts/windows/source-entries.sh" >"$apt_dir/parts/debian-sources.sources"
private_apt=(-o "Dir::Etc::SourceList=$apt_dir/none.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
: >"$apt_dir/none.list"
echo "Fetching the source of qt6-base $qt_version" >&2
apt-get "${private_apt[@]}" update >>"$log" 2>&1 || failed "reading the source lists"
(cd "$work" && apt-get "${private_apt[@]}" source --download-only "qt6-base=$qt_version") >>"$log" 2>&1 \
    || failed "fetching the source"
tarball=$(ls "$work"/qt6-base_*.orig.tar.*)
mkdir "$work/src"
tar -xf "$tarball" -C "$work/src" --strip-components=1

echo "Configuring Qt $qt_upstream for Windows with $compiler $compiler_version" >&2
mkdir "$work/build"
(cd "$work/build" && "$work/src/configure" -prefix "$work/install" "${configure_options[@]}" \
    -qt-host-path /usr -- \
    -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >>"$log" 2>&1 || failed "configuring Qt"

echo "Building Qt $qt_upstream for Windows (about 25 minutes on two cores; log: $log)" >&2
cmake --build "$work/build" --parallel "$(nproc)" >>"$log" 2>&1 || failed "building Qt"
cmake --install "$work/build" >>"$log" 2>&1 || failed "installing Qt"

rm -rf "$prefix"
mv "$work/install" "$prefix"
echo "Windows Qt $qt_upstream built into $prefix" >&2
echo "$prefix"
