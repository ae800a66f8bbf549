#!/usr/bin/env bash
# Builds ZAV's Debian packages, source and binary, with Debian's own tools (dpkg-buildpackage and
# debhelper, from debian/), into the folder given: the source tree as it is now (tracked files and
# new ones git does not ignore) is copied to FOLDER/zav-VERSION and built there. Every time stamp
# inside is the last commit's, so two builds of one commit give the same bytes wherever they run.
#   bash scripts/debian-package.sh FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?folder for the packages}")
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
source_dir=$out/zav-$version

rm -rf "$out"
mkdir -p "$source_dir"
(cd "$root" && git -c safe.directory="$root" ls-files -z --cached --others --exclude-standard) |
    (cd "$root" && xargs -0 cp --parents -t "$source_dir")

export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git -c safe.directory="$root" -C "$root" log -1 --format=%ct)
log=$out/build.log
echo "Building the Debian packages of ZAV $version in $out (log: $log)"
if ! (cd "$source_dir" && dpkg-buildpackage -us -uc -j2) >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "debian-package: dpkg-buildpackage failed; the whole log is $log" >&2
    exit 1
fi
ls "$out"/*.deb
