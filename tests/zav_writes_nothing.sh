#!/usr/bin/env bash
# The program keeps no settings and talks to no network. Runs the
# real zav in a private X server with HOME and the XDG folders in a new empty folder, drives
# every menu command and both dialogs through the access keys (checking through the clipboard
# that the commands ran), quits with Fichier -> Quitter, and checks that the program exited with
# 0, that the folder is still empty, that (under strace) it opened no file for writing and no
# network socket.
set -euo pipefail
source "$(dirname "$0")/lib/private-x-server.sh"
in_private_x_server "$0" "$@"

zav=${1:?path to zav}
references=$(cd "$(dirname "$0")/data" && pwd)
home=$(mktemp -d)
trace=$(mktemp)
copied=$(mktemp)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "$home" "$trace" "$copied"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$home/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# LeakSanitizer cannot run under ptrace; the other tests of a sanitizer build look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
strace -f -qq -o "$trace" -e trace=openat,open,creat,socket,connect "$zav" &
app=$!
window=$(wait_for_main_window) || exit 1

# Gives the keyboard to the window with this caption; fails when no such window shows within 10 s.
focus_named() {
    local found
    found=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
    [ -n "$found" ] || { echo "FAIL: no window captioned $1 within 10 s"; return 1; }
    focus_window "$found"
}
choose() { # menu's access key, item's
    open_menu "$window" "$1" || exit 1
    xdotool key "$2"
    wait_for_menus_closed || exit 1
}
expect_results() { # reference, what was done
    copy_results_area "$window" "$copied" || exit 1
    cmp -s "$copied" "$references/$1" || { echo "FAIL: after $2 the results are not $1"; exit 1; }
    echo "ok: $2"
}

# The puzzles take turns, so that every command changes the text the one before left.
for command in "s m send-more-max" "c m magic-moy" "s o send-more-max" "c o magic-moy" "s s send-more-max" \
    "c u magic-first"; do
    read -r menu item reference <<<"$command"
    choose "alt+$menu" "$item"
    expect_results "$reference.txt" "the command alt+$menu $item"
done
choose alt+f c
focus_named '^Contraintes' || exit 1
xdotool key Tab space shift+Tab Return
focus_named "^${ZAV_MAIN_WINDOW_CAPTION}\$" || exit 1
choose alt+s r
expect_results send-more-letters-may-repeat.txt "the constraints dialog and Résoudre le problème"
choose alt+a a
focus_named '^A propos de ZAV$' || exit 1
xdotool key Return
focus_named "^${ZAV_MAIN_WINDOW_CAPTION}\$" || exit 1
status=0
quit_through_menu "$app" "$window" || status=1

rmdir "$XDG_RUNTIME_DIR" 2>/dev/null || true
left=$(find "$home" -mindepth 1)
if [ -n "$left" ]; then
    echo "FAIL: the program wrote into its home or XDG folders:"
    echo "$left"
    status=1
fi
writes=$(grep -E 'open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT)|creat\(' "$trace" | grep -v -E '"/dev/|"/proc/' | grep -v ENOENT || true)
if [ -n "$writes" ]; then
    echo "FAIL: files opened for writing:"
    echo "$writes"
    status=1
fi
network=$(grep -E 'socket\(AF_INET6?,' "$trace" || true)
if [ -n "$network" ]; then
    echo "FAIL: network sockets opened:"
    echo "$network"
    status=1
fi
[ "$status" -eq 0 ] && echo "exit status 0, nothing written, no network socket"
exit "$status"
