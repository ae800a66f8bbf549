#!/usr/bin/env bash
# Without a display Qt can use, the program says why in one line and fails, rather than letting
# Qt abort: with no display at all, and with only a Wayland display while Qt's Wayland platform
# is not installed. For that case the program runs from a copy beside a qt.conf that gives Qt an
# empty plugin folder (Qt's environment variables only add folders to the one it always reads),
# so it runs whether qt6-wayland is installed or not, with no mount namespace: in a chroot and in
# an unprivileged container too.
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
hidden=$(mktemp -d)
trap 'rm -rf "$hidden"' EXIT
mkdir -p "$hidden/bin" "$hidden/plugins/platforms"
cp "$zav" "$hidden/bin/zav"
printf '[Paths]\nPlugins = %s\n' "$hidden/plugins" >"$hidden/bin/qt.conf"
expect_refusal "Wayland only, no Qt Wayland platform" WAYLAND_DISPLAY=wayland-0 \
    env -u QT_PLUGIN_PATH -u QT_QPA_PLATFORM_PLUGIN_PATH "$hidden/bin/zav"
[ "$failures" -eq 0 ]
