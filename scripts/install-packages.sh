#!/usr/bin/env bash
# Installs the Debian packages that building (build), building and testing (test), or making
# the Debian package (package) needs and this machine lacks. Runs apt-get only when something
# is missing.
set -euo pipefail

build_packages=(g++ make cmake qt6-base-dev libfontconfig-dev qt6-translations-l10n fonts-liberation libbenchmark-dev)
test_packages=(xvfb xauth xdotool strace desktop-file-utils appstream dpkg-dev file)
package_packages=(dpkg-dev file)

case "${1:-}" in
    build) wanted=("${build_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
    package) wanted=("${build_packages[@]}" "${package_packages[@]}") ;;
    *) echo "usage: $0 build|test|package" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing; run as root (or with sudo) to install them." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
