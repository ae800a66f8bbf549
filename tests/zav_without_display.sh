#!/usr/bin/env bash
# Without a display Qt can use, the program says why in one line and fails, rather than letting
# Qt abort: with no display at all, and with only a Wayland display while Qt's Wayland platform
# is not installed. For that case Qt's platform plugins are hidden from the program under an empty
# folder, mounted in a mount namespace of its own (unshare), so it runs whether qt6-wayland is
# installed or not.
set -uo pipefail
zav=${1:?path to zav}
failures=0

expect_refusal() { # case name, then the command that runs zav (its last argument)
    local name=$1 message status
    shift
    message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1)
    status=$?
    echo "$name: status $status: $message"
    if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] || [[ "$message" != zav:*display* ]]; then
        echo "FAIL: $name: expected one line about the display and status 1"
        failures=$((failures + 1))
    fi
}

expect_refusal "no display" "$zav"
platforms=$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms
[ -d "$platforms" ] || { echo "FAIL: Qt's platform plugins are not in $platforms"; exit 1; }
# An ordinary user mounts in a user namespace of their own; root needs none (and may not make one
# inside a chroot).
as_root=$([ "$(id -u)" -eq 0 ] || echo --map-root-user)
expect_refusal "Wayland only, no Qt Wayland platform" WAYLAND_DISPLAY=wayland-0 \
    unshare --mount $as_root sh -c 'mount -t tmpfs none "$1" && exec "$2"' sh "$platforms" "$zav"
[ "$failures" -eq 0 ]
