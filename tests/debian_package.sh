#!/usr/bin/env bash
# The Debian package as Debian builds it: Debian's reprotest builds it once more from its own
# source package, varying the environment, the build path, the kernel's name, ASLR, the number of
# CPUs, the time, the home folder, the locale, the PATH, the time zone and the umask, and finds the
# same bytes (diffoscope shows any difference); lintian --pedantic finds no error or warning in
# it; hardening-check passes on /usr/bin/zav; it depends on Qt and recommends what the program uses
# when present; its source package builds, tests included, with its Build-Depends alone in a
# buildd root of the release it is for; and its own tests (debian/tests: installed and solving a
# command, started from its launcher, purged without a trace) pass under autopkgtest on the packages
# built there (tests/package_tests.sh; on Debian 12, run by Debian 13's tools in the Debian 13 root).
#   bash tests/debian_package.sh [FOLDER]   (default: build/deb in the checkout)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

first=${1:-$root/build/deb}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

bash "$root/scripts/debian-package.sh" "$first" >/dev/null
arch=$(dpkg --print-architecture)
deb=$(ls "$first"/zav_*_"$arch".deb)

echo "== reprotest: the same bytes, built again under varied conditions"
# The first build is the one to match (reprotest's control build, laid out as reprotest keeps its
# own). Left unvaried: the file order (disorderfs needs FUSE), the user and group and the host
# name (they need root). The tests, which the first build has run, change no byte of it.
mkdir -p "$work/reprotest/control/source-root"
cp "$first"/zav_*.dsc "$first"/zav_*.tar.xz "$work/reprotest/"
cp "$first"/*.deb "$work/reprotest/control/source-root/"
limit=1800
if (cd "$work/reprotest" && DEB_BUILD_OPTIONS=nocheck timeout --kill-after=60 "$limit" reprotest \
        --vary=-fileordering,-user_group,-domain_host --control-build="$work/reprotest/control" \
        --store-dir="$work/reprotest/out" zav_*.dsc \
        >"$work/reprotest.log" 2>&1); then
    grep -E '^(Reproduction successful|No differences)' "$work/reprotest.log"
else
    tail -n 60 "$work/reprotest.log"
    fail "reprotest found the builds differ, or could not build within $limit s (its log above; diffoscope's report in it)"
fi

echo "== lintian --pedantic"
# Lintian's own verdict: 0 when it checked everything and found no error or warning, 1 when it
# found one, anything else when it could not check (a missing .changes file among them).
changes=$first/zav_$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)_$arch.changes
lintian_status=0
# Debian 12's lintian knows the policy only up to 4.6.2, and calls the current one newer than it.
suppress=()
[ "$(. /etc/os-release && echo "$VERSION_ID")" != 12 ] || suppress=(--suppress-tags newer-standards-version)
lintian --pedantic --display-info --display-experimental --fail-on error,warning "${suppress[@]}" "$changes" \
    >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.log" || true
case $lintian_status in
    0) echo "no error or warning" ;;
    1) fail "lintian reports errors or warnings" ;;
    *) fail "lintian could not check $changes (status $lintian_status)" ;;
esac

echo "== hardening-check"
dpkg-deb -x "$deb" "$work/unpacked"
dpkg-deb -x "$(ls "$first"/zav-dbgsym_*_"$arch".deb)" "$work/debug"
# Debian's C start-up files (crt1.o, crti.o) carry no control-flow protection mark, so the linker
# drops the one every object of ZAV's carries, on Debian 12 and 13 alike; and a program may hold
# no function big enough for stack clash probes. Both are checked on ZAV's own code instead, in
# the compiler options each of its objects records in the debug symbols.
# Debian 13's hardening-check also asks for AArch64's branch protection, on every architecture.
skips=(--nocfprotection)
if [ "$arch" != arm64 ] && grep -q -e 'nobranchprotection' "$(command -v hardening-check)"; then
    skips+=(--nobranchprotection)
fi
hardening-check "${skips[@]}" "$work/unpacked/usr/bin/zav" || fail "hardening-check fails on /usr/bin/zav"
producers=$(readelf --debug-dump=info "$work"/debug/usr/lib/debug/.build-id/*/*.debug 2>/dev/null |
    grep -A1 'DW_AT_producer' | grep -o 'GNU C++[^)]*' | sort -u || true)
[ -n "$producers" ] || fail "no compiler options recorded in the debug symbols"
required=(-fstack-clash-protection)
if [ "$arch" = amd64 ] || [ "$arch" = i386 ]; then
    required+=(-fcf-protection)
fi
for option in "${required[@]}"; do
    without=$(grep -v -e "$option" <<<"$producers" || true)
    if [ -n "$producers" ] && [ -z "$without" ]; then
        echo " $option: on every object of ZAV's"
    else
        fail "code built without $option: $without"
    fi
done

echo "== fields"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
[[ "$depends" == *libqt6widgets6* ]] || fail "the package does not depend on Qt Widgets"
for package in fonts-liberation qt6-translations-l10n qt6-wayland; do
    [[ ", $recommends," == *", $package,"* ]] || fail "the package does not recommend $package"
done

echo "== built with its Build-Depends alone, then its own tests (autopkgtest): installed, started from its launcher, purged"
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ "$release" = bookworm ]; then
    # Debian 12's autopkgtest has no testbed that needs no root: Debian 13's runs a bookworm one.
    tester=(bash "$root/scripts/debian-13.sh" bash tests/package_tests.sh)
else
    tester=(bash "$root/tests/package_tests.sh")
fi
(cd "$root" && "${tester[@]}" "$release" "$(ls "$first"/zav_*.dsc)") >"$work/package-tests.log" 2>&1 ||
    { tail -n 40 "$work/package-tests.log"; fail "the package does not build with its Build-Depends alone, or its own tests failed under autopkgtest"; }
grep -E '^[0-9]+% tests passed|^(installed-program|removed-cleanly) ' "$work/package-tests.log" | sort -u

[ "$status" -eq 0 ] && echo "the Debian package builds the same under reprotest, passes lintian and hardening-check, builds with its Build-Depends alone, installs, starts and goes"
exit "$status"
