#!/usr/bin/env bash
# Builds ZAV's Debian packages, source and binary, with Debian's own tools (dpkg-buildpackage and
# debhelper, from debian/), into the folder given: the source tree as it is now (tracked files and
# new ones git does not ignore), or the source package given, is put in FOLDER/zav-VERSION and
# built there. Every time stamp inside is debian/changelog's, so two builds of one release give
# the same bytes wherever they run.
#   bash scripts/debian-package.sh FOLDER [SOURCE-PACKAGE.dsc]
set -euo pipefail
# dpkg-source gives the files it unpacks the modes the umask allows, and the source package keeps
# the modes of the tree it is built from: one umask for both, whatever the user's (002 is common),
# so that a package built from a checkout and one built from its source package are the same bytes.
umask 022
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?folder for the packages}")
dsc=${2:+$(realpath "$2")}
source "$root/scripts/lib/source-tree.sh"
source_dir=$out/zav-$zav_version

rm -rf "$out"
mkdir -p "$out"
if [ -n "$dsc" ]; then
    dpkg-source -x "$dsc" "$source_dir" >/dev/null
else
    copy_source_tree "$source_dir"
fi

log=$out/build.log
echo "Building the Debian packages of ZAV $zav_version in $out (log: $log)"
if ! (cd "$source_dir" && dpkg-buildpackage -us -uc -jauto) >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "debian-package: dpkg-buildpackage failed; the whole log is $log" >&2
    exit 1
fi
ls "$out"/*.deb
