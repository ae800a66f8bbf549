#!/usr/bin/env bash
# The one place that installs Debian packages, with apt's own commands, and only when something
# is missing, reading the package lists first when apt has none and again when an install from
# them fails. The Debian package's build dependencies, and those of the tests its build runs, are
# those debian/control declares: apt-get build-dep installs them (under the nocheck profile,
# without the tests'). The other sets are named here. Run as an ordinary user, it says what it
# will install and runs apt-get through sudo.
#   bash scripts/install-packages.sh build     building the program alone, and running it
#   bash scripts/install-packages.sh test      building it and running every test, and checking
#                                              the Debian package
#   bash scripts/install-packages.sh package   making the Debian package
#   bash scripts/install-packages.sh real-program|windows|web|npm|screenshot|startup|debian-13|package-tests
#   bash scripts/install-packages.sh lists     only reads the package lists anew
#   bash scripts/install-packages.sh deb FILE  a package file, with what it depends on and recommends
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The program alone: its compiler and libraries, and what it uses when present (its fonts, Qt's
# French texts, Qt's Wayland platform).
program=(g++ cmake ninja-build qt6-base-dev libfontconfig-dev fonts-liberation qt6-translations-l10n qt6-wayland)
# The real program driven in a private session (tests/zav_in_xvfb.sh and the other such tests).
real_program=(xvfb xauth dbus-daemon xdotool xclip x11-utils)
# Every test beyond the package build's own: the real program on X11 and Wayland and through
# AT-SPI, the benchmarks, the installed files, and the Debian package's checks.
test_tools=(ninja-build "${real_program[@]}" qt6-wayland sway at-spi2-core python3 python3-pyatspi strace libbenchmark-dev
    appstream desktop-file-utils man-db lintian devscripts reprotest faketime diffoscope-minimal git file)
# Windows: both architectures' compilers and Wines (the 32-bit one from the i386 architecture,
# added to dpkg when missing), and wixl with its tools for the installer packages.
windows=(g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64 g++-mingw-w64-i686-win32 binutils-mingw-w64-i686
    cmake ninja-build dpkg-dev xz-utils wine wine64 wine32:i386 fonts-wine fonts-liberation wixl msitools faketime
    zip unzip python3 "${real_program[@]}" imagemagick git)
web=(emscripten esbuild cmake ninja-build dpkg-dev xz-utils nodejs chromium firefox-esr webkitgtk-webdriver python3-websocket xvfb gzip git)
npm=(npm) # the page tests' and figures' tools from the npm registry, on the machine itself
screenshot=(imagemagick "${real_program[@]}")
startup=(g++ libxdamage-dev "${real_program[@]}")
debian_13=(mmdebstrap uidmap) # scripts/debian-13.sh
package_tests=(autopkgtest mmdebstrap uidmap) # tests/package_tests.sh

# Each line is one apt-get command that brings what the set needs, run from the checkout (so that
# "./" is ZAV's source, with its debian/control) or, for a package file, from its folder.
recommends=--no-install-recommends
cd "$root"
case "${1:-}" in
    build) commands=("install ${program[*]}") ;;
    package) commands=("build-dep -P nocheck ./" "install git") ;;
    test) commands=("build-dep ./" "install ${test_tools[*]}") ;;
    real-program | windows | web | npm | screenshot | startup | debian-13 | package-tests) declare -n set=${1/-/_}; commands=("install ${set[*]}") ;;
    lists) commands=() ;;
    deb)
        cd "$(dirname "${2:?package file}")"
        commands=("install ./$(basename "$2")")
        recommends=--install-recommends ;;
    *) echo "usage: $0 build|test|package|real-program|windows|web|npm|screenshot|startup|debian-13|package-tests|lists|deb FILE" >&2; exit 2 ;;
esac

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
needs_root() { # what for
    if [ ${#as_root[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
        echo "install-packages: $1 needs root, and sudo is not installed; run this command as root once." >&2
        exit 1
    fi
}
read_lists() {
    needs_root "reading the package lists"
    "${as_root[@]}" apt-get update -qq
}
[ "$1" != lists ] || { read_lists; exit; }

# What one command would install, a package a line; fails when apt cannot tell (no package lists).
would_install() { # apt-get arguments...
    apt-get -s -q "$recommends" "$@" 2>/dev/null | sed -n 's/^Inst \([^ ]*\).*/\1/p'
    [ "${PIPESTATUS[0]}" -eq 0 ]
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# A package of another architecture (NAME:i386) needs that architecture added to dpkg first.
for foreign in $(printf '%s\n' "${commands[@]}" | grep -o ':[a-z0-9]*' | sort -u | tr -d :); do
    if [ "$foreign" != "$(dpkg --print-architecture)" ] && ! dpkg --print-foreign-architectures | grep -qx "$foreign"; then
        needs_root "adding the $foreign architecture"
        "${as_root[@]}" dpkg --add-architecture "$foreign"
        read_lists
    fi
done
for command in "${commands[@]}"; do
    read -r -a arguments <<<"$command"
    if ! missing=$(would_install "${arguments[@]}"); then
        read_lists
        missing=$(would_install "${arguments[@]}") || { apt-get -s "${arguments[@]}" >&2 || true; exit 1; }
    fi
    # A package file is installed even when nothing else is missing: it may be a newer build.
    [ -n "$missing" ] || [ "$1" = deb ] || continue
    missing=$(echo $missing)
    needs_root "installing $missing"
    echo "Installing${as_root:+ through sudo (it may ask for your password)}: $missing"
    # apt busy in another command (CI builds beside its tests) is waited for, not taken for a failure.
    install() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=1800 "$recommends" "${arguments[@]}" >"$log" 2>&1; }
    if ! install; then
        # Package lists older than the archive name files it no longer has.
        echo "Installing from the present package lists failed; reading them anew." >&2
        read_lists
        install || { tail -n 30 "$log" >&2; echo "install-packages: apt-get ${arguments[*]} failed" >&2; exit 1; }
    fi
done
