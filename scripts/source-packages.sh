#!/usr/bin/env bash
# Puts the complete source of a download beside it, in FOLDER: ZAV's own source package,
# zav_VERSION.dsc and zav_VERSION.tar.xz, made by dpkg-source from the source tree as it is now
# (the program, its build scripts, Qt's configure options and our patches to Qt), and, for a build
# that links Qt, that Qt as Debian's source package that Qt's build unpacked (its .dsc, .orig and
# .debian tarballs, kept beside that Qt in QT_PREFIX/share/qt-source), with their SHA-256 sums in
# SHA256SUMS.
#   bash scripts/source-packages.sh FOLDER [QT_PREFIX]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/source-tree.sh"
folder=${1:?folder of the download}

shopt -s nullglob
qt_files=()
if [ -n "${2:-}" ]; then
    qt_source=$2/share/qt-source
    qt_files=("$qt_source"/*.dsc "$qt_source"/*.tar.*)
    [ ${#qt_files[@]} -ge 3 ] || { echo "source-packages: Qt's source package is missing from $qt_source" >&2; exit 1; }
fi
mkdir -p "$folder"
make_source_package "$folder"
[ ${#qt_files[@]} -eq 0 ] || cp "${qt_files[@]}" "$folder/"
(cd "$folder" && sha256sum "zav_$zav_version.dsc" "zav_$zav_version.tar.xz" "${qt_files[@]##*/}" >SHA256SUMS)
