#!/usr/bin/env bash
# The one place that installs Debian packages. With a set's name, installs what that work needs
# and this machine lacks: building (build), building and testing (test), making the Debian
# package (package), taking screenshots (screenshot), measuring start-up (startup), building and
# testing for Windows (windows), building and testing for the web (web). "deb FILE" installs a
# package file, with what it depends on. Runs apt-get only when something is missing, and reads
# the package lists first when they are empty or when an install from them fails. Run as an
# ordinary user, it says what it will install and runs apt-get through sudo.
#   bash scripts/install-packages.sh SET|deb FILE
set -euo pipefail

build_packages=(g++ make cmake qt6-base-dev libfontconfig-dev qt6-translations-l10n fonts-liberation libbenchmark-dev)
test_packages=(xvfb xauth xdotool dbus-daemon at-spi2-core python3-pyatspi strace desktop-file-utils appstream man-db
    sway qt6-wayland build-essential dpkg-dev debhelper git lintian devscripts file xclip)
package_packages=(build-essential dpkg-dev debhelper git)
screenshot_packages=(imagemagick xvfb xauth xdotool dbus-daemon)
debootstrap_packages=(debootstrap)
startup_packages=(libxdamage-dev xvfb xauth xdotool dbus-daemon)
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools
    qt6-translations-l10n fonts-liberation cmake ninja-build dpkg-dev xz-utils
    wine wine64 fonts-wine nsis zip unzip python3 xvfb xauth xdotool xclip dbus-daemon imagemagick git)
web_packages=(emscripten qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-liberation cmake ninja-build
    dpkg-dev xz-utils nodejs chromium python3 gzip)

# apt-get as root: directly for root, through sudo for anyone else.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo DEBIAN_FRONTEND=noninteractive)
fi
needs_root() {
    if [ ${#as_root[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
        echo "install-packages: $1 needs root, and sudo is not installed; run this command as root once." >&2
        exit 1
    fi
}

read_package_lists() {
    needs_root "reading the package lists"
    "${as_root[@]}" apt-get update -qq
}

case "${1:-}" in
    build) wanted=("${build_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
    package) wanted=("${build_packages[@]}" "${package_packages[@]}") ;;
    screenshot) wanted=("${screenshot_packages[@]}") ;;
    debootstrap) wanted=("${debootstrap_packages[@]}") ;;
    startup) wanted=("${build_packages[@]}" "${startup_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    web) wanted=("${web_packages[@]}") ;;
    deb) wanted=("$(realpath "${2:?package file}")") ;;
    *) echo "usage: $0 build|test|package|screenshot|startup|windows|web|debootstrap|deb FILE" >&2; exit 2 ;;
esac

missing=()
# What a set needs is named in full; ZAV's own package brings what it recommends too (its fonts,
# Qt's French texts and Qt's Wayland platform).
recommends=--no-install-recommends
if [ "$1" = deb ]; then
    missing=("${wanted[@]}") # a package file is always installed: it may be a newer build
    recommends=--install-recommends
else
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
fi
[ ${#missing[@]} -eq 0 ] && exit 0

needs_root "installing ${missing[*]}"
if [ ${#as_root[@]} -gt 0 ]; then
    echo "Installing through sudo (it may ask for your password): ${missing[*]}"
else
    echo "Installing: ${missing[*]}"
fi
export DEBIAN_FRONTEND=noninteractive
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -print -quit)" ]; then
    read_package_lists
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
install_missing() { "${as_root[@]}" apt-get install -y -q "$recommends" "${missing[@]}" >"$log" 2>&1; }
if ! install_missing; then
    echo "Installing from the present package lists failed; reading them anew." >&2
    read_package_lists
    install_missing || { tail -n 30 "$log" >&2; exit 1; }
fi
