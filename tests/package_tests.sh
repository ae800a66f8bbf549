#!/usr/bin/env bash
# The Debian package as Debian's build machines and its CI take it, in throwaway roots of the
# release it is for, made by mmdebstrap from this machine's Debian archive (no root needed):
# - its source package built, tests included, in a root of Debian's "buildd" set (Essential and
#   build-essential) where `apt-get build-dep` installs the Build-Depends and nothing else, so
#   that one missing fails here even when this machine happens to have it;
# - its own tests (debian/tests, with autopkgtest) on the packages built there, in a testbed kept
#   in the cache folder for a day, which autopkgtest's unshare backend enters and throws away: it
#   installs the package and what each test depends on, starts the program from its launcher, and
#   purges the package.
#   bash tests/package_tests.sh RELEASE SOURCE_PACKAGE.dsc        (on Debian 13)
set -euo pipefail
release=${1:?release the packages are for}
dsc=$(realpath "${2:?the source package, .dsc}")
cache=${ZAV_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zav}
tarball=$cache/testbed-$release.tar
bash "$(dirname "$0")/../scripts/install-packages.sh" package-tests
work=$(mktemp -d)
# A chroot testbed (below) has this machine's /proc, /sys and /dev mounted in it until the end.
trap '[ ! -d "$work/testbed" ] || umount -R -l "$work/testbed/proc" "$work/testbed/sys" "$work/testbed/dev" 2>/dev/null
    rm -rf --one-file-system "$work"' EXIT

# The roots' users are subordinate IDs of the one who makes them; root, inside the Debian 13 root
# of a Debian 12 machine, has the IDs of the root's own users, which that root was entered with.
if [ "$(id -u)" -eq 0 ] && ! grep -q '^root:' /etc/subuid 2>/dev/null; then
    source "$(dirname "$0")/../scripts/lib/subordinate-ids.sh"
    echo "root:1:$((subids_for_root - 1))" >>/etc/subuid
    echo "root:1:$((subids_for_root - 1))" >>/etc/subgid
fi

# Debian's archive as this machine's apt reads it.
mirror=$(bash -c "source '$(dirname "$0")/../scripts/lib/apt-sources.sh' && debian_archive_entries" |
    awk 'NR == 1 { print $1 }')
[ -n "$mirror" ] || { echo "FAIL: apt knows no Debian archive here to make the roots from"; exit 1; }

echo "== built in a $release buildd root with its Build-Depends alone"
mapfile -t sources < <(awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files { print $3 }' "$dsc")
log=$(dirname "$dsc")/buildd-$release.log
mkdir "$work/built"
limit=1800
if ! timeout --kill-after=60 "$limit" mmdebstrap --variant=buildd --format=null --skip=output/dev \
        --customize-hook='mkdir "$1/build"' \
        --customize-hook="copy-in $(printf '%q ' "$dsc" "${sources[@]/#/$(dirname "$dsc")/}")/build" \
        --customize-hook='chroot "$1" sh -c "cd /build && dpkg-source -x *.dsc source && apt-get build-dep -y ./source &&
            cd source && DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc -b && mkdir /build/out && mv /build/*.deb /build/out/"' \
        --customize-hook="sync-out /build/out $(printf '%q' "$work/built")" \
        "$release" /dev/null "deb $mirror $release main" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "FAIL: the source package does not build, or its tests fail, with its Build-Depends alone within $limit s (log: $log)"
    exit 1
fi
grep -E '^[0-9]+% tests passed' "$log"
ls "$work/built"

echo "== the package's own tests (autopkgtest) on the packages built there"
if [ -z "$(find "$tarball" -mmin -1440 2>/dev/null)" ]; then
    mkdir -p "$cache"
    echo "making the $release testbed with mmdebstrap from $mirror"
    if ! timeout --kill-after=60 "$limit" mmdebstrap --variant=apt --format=tar --skip=cleanup/apt/lists "$release" \
        "$tarball.partial" "deb $mirror $release main" >"$tarball.log" 2>&1; then
        tail -n 20 "$tarball.log"
        echo "FAIL: mmdebstrap could not make the testbed within $limit s (log: $tarball.log)"
        exit 1
    fi
    mv "$tarball.partial" "$tarball"
fi
# autopkgtest's unshare backend enters the testbed in a user namespace. Inside a chroot, or a
# container that forbids them, none can be made: there root runs the tests in a chroot of a copy
# of the testbed instead, thrown away afterwards, so the test that breaks its testbed may run too.
testbed=(unshare --release "$release" --tarball "$tarball") ignored=()
if ! unshare --user --map-root-user true 2>/dev/null; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "FAIL: no user namespace can be made here, and only root can run the package's tests in a chroot instead"
        exit 1
    fi
    echo "no user namespace here: the testbed is a chroot of a copy of $tarball"
    mkdir "$work/testbed"
    tar -C "$work/testbed" --numeric-owner -xpf "$tarball"
    cp /etc/resolv.conf "$work/testbed/etc/"
    mount -t proc proc "$work/testbed/proc" && mount --rbind /sys "$work/testbed/sys" && mount --rbind /dev "$work/testbed/dev"
    testbed=(chroot "$work/testbed") ignored=(--ignore-restrictions=breaks-testbed)
fi
limit=1200
timeout --kill-after=60 "$limit" autopkgtest "${ignored[@]}" "$dsc" "$work"/built/*.deb -- "${testbed[@]}" ||
    { echo "FAIL: the package's own tests failed, or did not finish within $limit s (autopkgtest's status $?)"; exit 1; }
