#!/usr/bin/env bash
# Runs a command inside a Debian 13 ("trixie") root, for machines that are still on Debian 12.
# The root is made once with debootstrap, from the same Debian archive addresses this machine's
# own apt sources use, and kept in /var/cache/zav/debian-13; its package lists are read anew
# when they are more than a day old.
#
#   bash scripts/debian-13.sh COMMAND [ARGUMENT...]          in this checkout, mounted at the same path
#   bash scripts/debian-13.sh --clone COMMAND [ARGUMENT...]  in a fresh clone of this checkout's HEAD
#
# /proc, /sys and /dev are mounted for the run and unmounted afterwards, whatever way it ends.
# Needs root.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${ZAV_CACHE:-/var/cache/zav}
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
# Processes and mounts name the root by its real path.
target=$(realpath "$target")

# Ends the programs a command left running inside (an X server, wineserver), which would keep
# the mounts busy.
end_programs_inside() {
    local link pid
    for link in /proc/[0-9]*/root; do
        [ "$(readlink "$link" 2>/dev/null)" = "$target" ] || continue
        pid=${link#/proc/}; pid=${pid%/root}
        kill -KILL "$pid" 2>/dev/null || true
    done
}

# The mount points inside the root, deepest first.
mounts_inside() {
    awk -v root="$target" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# A run that was killed leaves its mounts behind, and the next would stack its own on them:
# holding the lock, whatever is mounted inside is such a leftover.
leftovers=$(mounts_inside)
if [ -n "$leftovers" ]; then
    echo "debian-13: unmounting what an earlier run left mounted inside the root" >&2
    end_programs_inside
    while read -r point; do
        umount -R "$point" 2>/dev/null || umount -R -l "$point" 2>/dev/null || true
    done <<<"$leftovers"
    [ -z "$(mounts_inside)" ] || fail "cannot unmount what an earlier run left in the root: $(mounts_inside | tr '\n' ' ')"
fi

# Everything mounted into the root, in order, so that it can be undone in reverse order.
mounted=()
leave_root() {
    end_programs_inside
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" || true
    done
    mounted=()
}
trap leave_root EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mount_into_root() { # source, kind (proc, sysfs or bind)
    local at=$target$1
    mkdir -p "$at"
    if [ "$2" = bind ]; then
        mount --rbind "$1" "$at"
        mounted+=("$at") # recorded once made, so that a failure below still undoes it
        mount --make-rslave "$at"
    else
        mount -t "$2" "$2" "$at"
        mounted+=("$at")
    fi
}
mount_into_root /proc proc
mount_into_root /sys sysfs
mount_into_root /dev bind
cp /etc/resolv.conf "$target/etc/resolv.conf" 2>/dev/null || true

in_root() { # folder, command...
    local folder=$1
    shift
    chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c 'cd "$1" && shift && exec "$@"' bash "$folder" "$@"
}

lists=$target/var/lib/apt/lists
if [ -z "$(find "$lists" -maxdepth 1 -name '*_Packages*' -mmin -1440 -print -quit)" ]; then
    echo "debian-13: reading the root's package lists" >&2
    in_root / apt-get update -qq || fail "reading the package lists inside the root failed"
fi

if $clone; then
    folder=/root/zav
    rm -rf --one-file-system "$target$folder"
    git clone -q "$checkout" "$target$folder"
else
    folder=$checkout
    mount_into_root "$checkout" bind
fi
echo "debian-13: running '$*' in $folder inside $target" >&2
in_root "$folder" "$@"
