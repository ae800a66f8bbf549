# Sourced by the web build's scripts. Qt's CMake files find emscripten through an emsdk folder
# (EMSDK) whose .emscripten file names EMSCRIPTEN_ROOT; Debian installs emscripten without one,
# in /usr/share/emscripten. This makes that folder, beside the cache, its upstream/emscripten
# a link to Debian's; the .emscripten line names it relative to the folder, as Qt reads it.

source "$(dirname "${BASH_SOURCE[0]}")/../lib/cache-root.sh"
emscripten_root=/usr/share/emscripten
emscripten_toolchain_file=$emscripten_root/cmake/Modules/Platform/Emscripten.cmake

# Debian's emscripten version, e.g. 3.1.69.
emscripten_version() {
    "$emscripten_root/emcc" --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p'
}

# Exports EMSDK, making (or mending) the folder it names.
use_debian_emscripten() {
    [ -x "$emscripten_root/emcc" ] || { echo "web: Debian's emscripten is not installed" >&2; return 1; }
    export EMSDK=$zav_cache_root/emsdk-debian
    mkdir -p "$EMSDK/upstream"
    ln -sfn "$emscripten_root" "$EMSDK/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$EMSDK/.emscripten"
}
