#!/usr/bin/env bash
# Runs a command inside a Debian 13 ("trixie") root, for machines that are still on Debian 12.
# The root is made once by mmdebstrap, from the Debian archive this machine's own apt sources
# use, and kept in the cache folder (scripts/lib/cache-root.sh) as debian-13; at every run its
# package lists are read anew and its packages upgraded. Inside, the cache folder is the root's
# own /var/cache/zav.
#
#   bash scripts/debian-13.sh COMMAND [ARGUMENT...]          in this checkout, mounted at the same path
#   bash scripts/debian-13.sh --clone COMMAND [ARGUMENT...]  in a fresh clone of this checkout's HEAD
#
# No root is needed. An ordinary user is root inside, in a user namespace where the user's
# subordinate IDs (/etc/subuid) are the root's other users: what the command writes in the
# checkout belongs to the user. With --clone the command runs as a Debian 13 user runs it: as the
# root's user zav, with sudo and, for the package tests' roots, subordinate IDs of its own (the
# user's second 65,536). Mount and PID namespaces of its own make its mounts, and every program
# it leaves running (an X server, wineserver), end with it. To remove the root:
#   unshare --user --map-auto --map-root-user rm -rf ~/.cache/zav/debian-13
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
source "$checkout/scripts/lib/cache-root.sh"
source "$checkout/scripts/lib/apt-sources.sh"
source "$checkout/scripts/lib/subordinate-ids.sh"
target=$zav_cache_root/debian-13

fail() { echo "debian-13: $*" >&2; exit 1; }
# Says why a step limited by timeout (LIMIT seconds) failed, with the end of its log, and fails.
step_failed() { # status, limit, what, log
    tail -n 20 "$4" >&2
    case $1 in
        124 | 137) fail "$3 did not finish within $2 s; its log is $4" ;;
        *) fail "$3 failed; its log is $4" ;;
    esac
}

clone=false; [ "${1:-}" != --clone ] || { clone=true; shift; }
[ $# -gt 0 ] || fail "usage: $0 [--clone] COMMAND [ARGUMENT...]"

as_root_inside=()
if [ "$(id -u)" -ne 0 ]; then
    # With --clone the root's user zav needs subordinate IDs of its own too.
    needed=$(if $clone; then echo "$subids_for_root_and_zav"; else echo "$subids_for_root"; fi)
    reason=$(check_subids "$(id -un)" "$needed" 2>&1) || fail "$reason"
    as_root_inside=(unshare --user --map-auto --map-root-user --)
fi

# Commands may run in the root side by side, but one at a time makes, upgrades or adds to it.
mkdir -p "$zav_cache_root"
exec 9>"$zav_cache_root/debian-13.lock"
flock -w 1800 9 || fail "another command has been making or upgrading the Debian 13 root for 30 minutes."

# The root's sources: Debian 13 from the addresses this machine takes Debian 12 from.
debian_13_sources() {
    local entries
    entries=$(debian_archive_entries)
    if [ -z "$entries" ]; then
        # apt tells which archives are Debian's once it has read their lists
        bash "$checkout/scripts/install-packages.sh" lists
        entries=$(debian_archive_entries)
    fi
    awk '$2 !~ /-/ { print "deb " $1 " trixie main"; print "deb " $1 " trixie-updates main" }
         $2 ~ /-security$/ { print "deb " $1 " trixie-security main" }' <<<"$entries" | sort -u
}

make_root() {
    command -v mmdebstrap >/dev/null && command -v newuidmap >/dev/null ||
        bash "$checkout/scripts/install-packages.sh" debian-13
    # A few minutes on a slow mirror, so half an hour means it is stuck.
    local partial=$target.partial log=$zav_cache_root/debian-13-mmdebstrap.log sources limit=1800
    mapfile -t sources < <(debian_13_sources)
    [ ${#sources[@]} -gt 0 ] || fail "this machine's apt sources name no Debian archive to make the root from."
    "${as_root_inside[@]}" rm -rf --one-file-system "$partial"
    mkdir "$partial"
    echo "debian-13: making the root with mmdebstrap (log: $log)" >&2
    # Unpacked in the same user namespace as the root is entered with, so its owners are right
    # there; device files are left out, as /dev is this machine's.
    if ! timeout --kill-after=60 "$limit" mmdebstrap --mode=unshare --variant=minbase --format=tar trixie - \
        "${sources[@]}" 2>"$log" | "${as_root_inside[@]}" tar -C "$partial" --numeric-owner --exclude='./dev/*' -xpf -; then
        step_failed "${PIPESTATUS[0]}" "$limit" "mmdebstrap, making the root," "$log"
    fi
    mv "$partial" "$target"
}
if [ ! -x "$target/usr/bin/apt-get" ]; then
    make_root
elif [ ! -O "$target" ]; then
    fail "$target was made by another user; remove it, or name another cache folder in ZAV_CACHE."
fi
# Mounts name the root by its real path.
target=$(realpath "$target")

# Runs a command in the root. There the root is made a mount point of its own, with /proc, /sys,
# /dev and, when given, a folder of this machine at the same path mounted inside, and then the
# namespace's root, so that a command inside may make mount and user namespaces too. It takes
# the place of the calling shell, so that a signal to that reaches unshare.
in_root() { # folder to bind or "", folder to start in, command...
    # The namespace's first process is a shell that waits for the command, which must not be that
    # process (it would ignore Ctrl+C); if unshare itself is killed, so is that shell
    # (--kill-child), and with it everything in the namespace.
    exec "${as_root_inside[@]}" unshare --mount --pid --fork --kill-child --propagation private -- bash -c '
        set -e
        target=$1 bind=$2 folder=$3
        shift 3
        mount --bind "$target" "$target"; mount -t proc proc "$target/proc"
        mount --rbind /sys "$target/sys"; mount --rbind /dev "$target/dev"
        [ -z "$bind" ] || { mkdir -p "$target$bind" && mount --rbind "$bind" "$target$bind"; }
        # The root becomes the root of the mount namespace (pivot_root, not chroot) and the machine
        # is unmounted: a chrooted process may make no user namespace, and commands inside do (the
        # testbeds of autopkgtest). By its full path, as the PATH of a user has no /usr/sbin.
        cd "$target" && mkdir -p .host && /usr/sbin/pivot_root . .host
        /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" ZAV_CACHE=/var/cache/zav \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            bash -c "umount -l /.host && cd \"\$1\" && shift && exec \"\$@\"" bash "$folder" "$@"
        exit $?' bash "$target" "$@"
}
# The root shares this machine's network and host name, so it resolves names as this machine does.
cp /etc/resolv.conf /etc/hosts "$target/etc/" 2>/dev/null || true

# Kept up to date as a Debian 13 machine is: its package lists read and its packages upgraded at
# every run, so that a security update, or a package an install list no longer names, shows here.
# Its ordinary user has sudo, as a desktop user does.
apt='DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=1800'
upgrade="apt-get update -qq && $apt upgrade >/dev/null"
add_user=$apt' install sudo >/dev/null &&
    { id zav >/dev/null 2>&1 || useradd --create-home --shell /bin/bash -K SUB_UID_COUNT=0 -K SUB_GID_COUNT=0 zav; } &&
    { grep -q "^zav:" /etc/subuid || usermod --add-subuids '"$subids_of_zav_in_root"' --add-subgids '"$subids_of_zav_in_root"' zav; } &&
    echo "zav ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/zav &&
    rm -rf /home/zav/zav && mv /var/tmp/zav-clone /home/zav/zav && chown -R zav: /home/zav/zav'
as_user=() folder=$checkout bind=$checkout
if $clone; then
    "${as_root_inside[@]}" rm -rf --one-file-system "$target/var/tmp/zav-clone"
    git clone -q "$checkout" "$target/var/tmp/zav-clone"
    folder=/home/zav/zav bind="" upgrade="$upgrade && $add_user"
    # With a Debian user's default PATH, not root's, so that a tool from /usr/sbin called by its
    # name alone fails here as it would for a newcomer.
    as_user=(setpriv --reuid=zav --regid=zav --init-groups env -u ZAV_CACHE HOME=/home/zav USER=zav LOGNAME=zav
        PATH=/usr/local/bin:/usr/bin:/bin)
fi
# An hour: apt may first wait half an hour for another command's installation in the root.
log=$zav_cache_root/debian-13-upgrade.log limit=3600
echo "debian-13: reading the root's package lists and upgrading it (log: $log)" >&2
(in_root "" / timeout --kill-after=60 "$limit" bash -c "$upgrade") >"$log" 2>&1 ||
    step_failed "$?" "$limit" "reading the package lists inside the root, upgrading it, or adding its user," "$log"

exec 9>&-
echo "debian-13: running '$*' in $folder inside $target${as_user:+, as its user zav}" >&2
in_root "$bind" "$folder" "${as_user[@]}" "$@"
