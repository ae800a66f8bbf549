#!/usr/bin/env bash
# Without a display Qt can use, the program says why in one line and fails, rather than letting
# Qt abort: with no display at all, and with only a Wayland display while Qt's Wayland platform
# is not installed.
set -uo pipefail
zav=${1:?path to zav}
failures=0

expect_refusal() { # case name, then the environment to run zav in
    local name=$1 message status
    shift
    message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$zav" 2>&1)
    status=$?
    echo "$name: status $status: $message"
    if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] || [[ "$message" != zav:*display* ]]; then
        echo "FAIL: $name: expected one line about the display and status 1"
        failures=$((failures + 1))
    fi
}

expect_refusal "no display"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if compgen -G "$plugins/platforms/*wayland*" >/dev/null; then
    echo "skipped: Wayland only: Qt's Wayland platform is installed here"
else
    expect_refusal "Wayland only, no Qt Wayland platform" WAYLAND_DISPLAY=wayland-0
fi
[ "$failures" -eq 0 ]
