#!/usr/bin/env bash
# Puts the complete source of a download beside it, in FOLDER: ZAV's own source package,
# zav_VERSION.dsc and zav_VERSION.tar.xz, made by dpkg-source from the source tree as it is now
# (the program and its build scripts), with their SHA-256 sums in SHA256SUMS.
#   bash scripts/source-packages.sh FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/source-tree.sh"
folder=${1:?folder of the download}
mkdir -p "$folder"
make_source_package "$folder"
(cd "$folder" && sha256sum "zav_$zav_version.dsc" "zav_$zav_version.tar.xz" >SHA256SUMS)
