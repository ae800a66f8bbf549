#!/usr/bin/env bash
# The install tree and the Debian package: `cmake --install` puts the program, its desktop
# entry, its icons and its AppStream file in place, and each file passes its validator; the
# package computes its library dependencies and, unpacked, starts from its desktop entry's
# Exec line and shows the main window.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/private-x-server.sh"
in_private_x_server "$0" "$@"

build=${1:?build directory}
work=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
status=0
for file in bin/zav share/applications/fr.zav.zav.desktop share/metainfo/fr.zav.zav.metainfo.xml; do
    [ -e "$work/prefix/$file" ] || { echo "FAIL: not installed: $file"; status=1; }
done
for size in 16 22 24 32 48 64 128 256; do
    icon=share/icons/hicolor/${size}x${size}/apps/fr.zav.zav.png
    [ -e "$work/prefix/$icon" ] || { echo "FAIL: not installed: $icon"; status=1; }
done
desktop-file-validate "$work/prefix/share/applications/fr.zav.zav.desktop" || status=1
# ZAV has no web page, so the one complaint accepted is a missing homepage (newer validators
# warn of it); any other issue fails, as does a failure that names none.
if ! report=$(appstreamcli validate --no-net --pedantic "$work/prefix/share/metainfo/fr.zav.zav.metainfo.xml" 2>&1); then
    others=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v -E ': url-homepage-missing$' || true)
    if [ -n "$others" ] || ! grep -q -E ': url-homepage-missing$' <<<"$report"; then
        echo "FAIL: the AppStream file does not validate:"
        echo "$report"
        status=1
    fi
fi

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/zav_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ "$depends" == *libqt6widgets6* ]] || { echo "FAIL: the package does not depend on Qt Widgets"; status=1; }

dpkg-deb -x "$deb" "$work/root"
exec_line=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/fr.zav.zav.desktop")
PATH="$work/root/usr/bin:$PATH" $exec_line &
app=$!
wait_for_main_window >/dev/null || { echo "FAIL: the packaged program shows no main window"; status=1; }
[ "$status" -eq 0 ] && echo "installed files valid, package dependencies computed, packaged program starts"
exit "$status"
