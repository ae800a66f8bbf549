#!/usr/bin/env bash
# The install tree: `cmake --install` puts the program, its desktop entry, its icons, its
# AppStream file and its manual pages in place, each file passes its validator, and the installed
# program starts from its desktop entry's Exec line and shows the main window, whose X11 class is
# the one the desktop entry names. (The Debian
# package made of it is checked by debian_package.sh.)
set -euo pipefail
source "$(dirname "$0")/lib/private-x-server.sh"
in_private_x_server "$0" "$@"

build=${1:?build directory}
work=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
status=0
for file in bin/zav share/applications/fr.zav.zav.desktop share/metainfo/fr.zav.zav.metainfo.xml \
    share/man/man1/zav.1 share/man/fr/man1/zav.1; do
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

# Each manual page is read by man without a complaint.
for page in share/man/man1/zav.1 share/man/fr/man1/zav.1; do
    if complaints=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -l "$work/prefix/$page" 2>&1 >/dev/null) && [ -z "$complaints" ]; then
        :
    else
        echo "FAIL: man complains about $page: $complaints"
        status=1
    fi
done

exec_line=$(sed -n 's/^Exec=//p' "$work/prefix/share/applications/fr.zav.zav.desktop")
PATH="$work/prefix/bin:$PATH" $exec_line &
app=$!
if window=$(wait_for_main_window); then
    # X11 desktops match a window to its launcher entry by the window's class.
    class=$(sed -n 's/^StartupWMClass=//p' "$work/prefix/share/applications/fr.zav.zav.desktop")
    timeout 10 xdotool search --class "^${class}\$" | grep -q -x "$window" \
        || { echo "FAIL: the main window's X11 class is not the desktop entry's StartupWMClass '$class'"; status=1; }
else
    echo "FAIL: the installed program shows no main window"
    status=1
fi
[ "$status" -eq 0 ] && echo "installed files valid, installed program starts"
exit "$status"
