#!/usr/bin/env bash
# Runs the Debian package's own tests (debian/tests, with autopkgtest) on the packages built, in a
# throwaway testbed of the release they were built for: a root that mmdebstrap makes from this
# machine's Debian archive, with its package lists, kept in the cache folder for a day, which autopkgtest's unshare backend
# enters and throws away (no root needed). It installs the package and what each test depends
# on, starts the program from its launcher, and purges the package.
#   bash tests/package_tests.sh RELEASE CHANGES_FILE        (on Debian 13)
set -euo pipefail
release=${1:?release the packages were built for}
changes=$(realpath "${2:?the .changes file of the packages}")
cache=${ZAV_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zav}
tarball=$cache/testbed-$release.tar
bash "$(dirname "$0")/../scripts/install-packages.sh" package-tests

# The testbed's users are subordinate IDs of the one who runs it; root, inside the Debian 13 root
# of a Debian 12 machine, has the IDs that root was entered with.
if [ "$(id -u)" -eq 0 ] && ! grep -q '^root:' /etc/subuid 2>/dev/null; then
    echo "root:1:65535" >>/etc/subuid
    echo "root:1:65535" >>/etc/subgid
fi

if [ -z "$(find "$tarball" -mmin -1440 2>/dev/null)" ]; then
    # Debian's archive as this machine's apt reads it, for the packages' release.
    mirror=$(bash -c "source '$(dirname "$0")/../scripts/lib/apt-sources.sh' && debian_archive_entries" |
        awk 'NR == 1 { print $1 }')
    [ -n "$mirror" ] || { echo "FAIL: apt knows no Debian archive here to make the testbed from"; exit 1; }
    mkdir -p "$cache"
    echo "making the $release testbed with mmdebstrap from $mirror"
    mmdebstrap --variant=apt --format=tar --skip=cleanup/apt/lists "$release" "$tarball.partial" "deb $mirror $release main" >"$tarball.log" 2>&1 ||
        { tail -n 20 "$tarball.log"; echo "FAIL: mmdebstrap could not make the testbed (log: $tarball.log)"; exit 1; }
    mv "$tarball.partial" "$tarball"
fi
timeout 1200 autopkgtest "$changes" -- unshare --release "$release" --tarball "$tarball"
