#!/usr/bin/env bash
# Runs a command inside a Debian 13 ("trixie") root, for machines that are still on Debian 12.
# The root is made once with debootstrap, from the same Debian archive addresses this machine's
# own apt sources use, and kept in the cache folder (scripts/lib/cache-root.sh) as debian-13; its
# package lists are read anew when they are more than a day old. Inside, the cache folder is the
# root's own /var/cache/zav.
#
#   bash scripts/debian-13.sh COMMAND [ARGUMENT...]          in this checkout, mounted at the same path
#   bash scripts/debian-13.sh --clone COMMAND [ARGUMENT...]  in a fresh clone of this checkout's HEAD
#
# /proc, /sys and /dev are mounted for the run in a mount namespace of its own, which ends with
# it. Needs root.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
source "$checkout/scripts/lib/cache-root.sh"
cache_root=$zav_cache_root
target=$cache_root/debian-13
release=trixie

fail() { echo "debian-13: $*" >&2; exit 1; }

clone=false
if [ "${1:-}" = --clone ]; then clone=true; shift; fi
[ $# -gt 0 ] || fail "usage: $0 [--clone] COMMAND [ARGUMENT...]"
[ "$(id -u)" -eq 0 ] || fail "making and entering a Debian 13 root needs root; run this command as root (or with sudo)."

# The machine's Debian archive addresses: the one that serves the release itself, and the
# security one.
source "$checkout/scripts/lib/apt-sources.sh"
addresses=$(debian_archive_entries)
if [ -z "$addresses" ]; then
    apt-get update -qq # apt tells which archives are Debian's once it has read their lists
    addresses=$(debian_archive_entries)
fi
mirror=$(awk '$2 !~ /-/ { print $1; exit }' <<<"$addresses")
security=$(awk '$2 ~ /-security$/ { print $1; exit }' <<<"$addresses")
[ -n "$mirror" ] || fail "this machine's apt sources name no Debian archive to make the root from."

sources_file() {
    printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "$mirror" "$release" "$release"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    if [ -n "$security" ]; then
        printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' "$security" "$release"
        printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    fi
}

mkdir -p "$cache_root"
exec 9>"$cache_root/debian-13.lock"
flock -n 9 || fail "another command is using the Debian 13 root; try again when it has finished."

make_root() {
    command -v debootstrap >/dev/null || bash "$checkout/scripts/install-packages.sh" debootstrap
    local partial=$target.partial log=$cache_root/debian-13-debootstrap.log
    rm -rf --one-file-system "$partial"
    echo "debian-13: making the root with debootstrap (a few minutes; log: $log)" >&2
    if ! debootstrap --variant=minbase "$release" "$partial" "$mirror" >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        rm -rf --one-file-system "$partial"
        fail "debootstrap failed; its log is $log"
    fi
    rm -f "$partial/etc/apt/sources.list"
    sources_file >"$partial/etc/apt/sources.list.d/debian.sources"
    mv "$partial" "$target"
}
[ -x "$target/usr/bin/apt-get" ] || make_root
# Mounts name the root by its real path.
target=$(realpath "$target")

# Runs a command in the root, in a mount namespace and a PID namespace of its own: there the root
# is made a mount point of its own (so that a command inside may make mount namespaces too) with
# /proc, /sys, /dev and, when given, a folder of this machine at the same path mounted inside.
# Nothing of it is seen outside, and the mounts and every program the command leaves running (an
# X server, wineserver) end with the namespaces, whatever way the command ends. It takes the
# place of the calling shell, so that a signal to that reaches unshare.
in_root() { # folder to bind or "", folder to start in, command...
    # The namespace's first process is a shell that waits for the command, which must not be that
    # process (it would ignore Ctrl+C); if unshare itself is killed, so is that shell
    # (--kill-child), and with it everything in the namespace.
    exec unshare --mount --pid --fork --kill-child --propagation private -- bash -c '
        set -e
        target=$1 bind=$2 folder=$3
        shift 3
        mount --bind "$target" "$target"
        mount -t proc proc "$target/proc"
        mount -t sysfs sysfs "$target/sys"
        mount --rbind /dev "$target/dev"
        if [ -n "$bind" ]; then
            mkdir -p "$target$bind"
            mount --rbind "$bind" "$target$bind"
        fi
        chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
            ZAV_CACHE=/var/cache/zav \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            bash -c "cd \"\$1\" && shift && exec \"\$@\"" bash "$folder" "$@"
        exit $?' bash "$target" "$@"
}
cp /etc/resolv.conf "$target/etc/resolv.conf" 2>/dev/null || true

lists=$target/var/lib/apt/lists
if [ -z "$(find "$lists" -maxdepth 1 -name '*_Packages*' -mmin -1440 -print -quit)" ]; then
    echo "debian-13: reading the root's package lists" >&2
    (in_root "" / apt-get update -qq) || fail "reading the package lists inside the root failed"
fi

if $clone; then
    folder=/root/zav
    rm -rf --one-file-system "$target$folder"
    git clone -q "$checkout" "$target$folder"
    bind=""
else
    folder=$checkout
    bind=$checkout
fi
echo "debian-13: running '$*' in $folder inside $target" >&2
in_root "$bind" "$folder" "$@"
