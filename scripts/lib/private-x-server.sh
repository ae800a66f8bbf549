# Sourced by scripts that drive the real program: runs the calling script again inside a
# session of its own, as a desktop login gives one: an X server (Xvfb, through xvfb-run), so no
# display of the user's is touched, and a session bus (dbus-run-session), so nothing depends on
# whether the machine would start one by itself.
# Usage, first thing in the script:  source .../private-x-server.sh; in_private_x_server "$0" "$@"

# The main window's caption, by which the scripts find it, and its size.
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/main-window.env"

# The private X server's options, for every script and test that starts one.
ZAV_XVFB_OPTIONS="-screen 0 1920x1200x24 -nolisten tcp"

# Runs a command in a private X server with a session bus of its own. A Wayland session's
# settings are left out, or Qt would show the windows on the user's Wayland desktop.
in_private_session() {
    env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE xvfb-run -a -s "$ZAV_XVFB_OPTIONS" dbus-run-session -- "$@"
}

in_private_x_server() {
    if [ -z "${ZAV_IN_PRIVATE_X:-}" ]; then
        in_private_session env ZAV_IN_PRIVATE_X=1 "$@"
        exit
    fi
}

# Prints the id of the program's main window once it is mapped. Wine may take a while to start
# a program the first time, so the wait is generous. On a time-out it says so and fails: call it
# as  window=$(wait_for_main_window) || exit 1
wait_for_main_window() {
    local seconds=90 window
    window=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "^${ZAV_MAIN_WINDOW_CAPTION}\$" | head -n 1) || true
    if [ -z "$window" ]; then
        echo "FAIL: no window captioned '$ZAV_MAIN_WINDOW_CAPTION' within $seconds s" >&2
        return 1
    fi
    echo "$window"
}

# No window manager hands out the keyboard here, so give it to the window directly.
focus_window() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.3
}

# A menu shows as a window of its own, Qt's and Wine's alike: one more visible window than before.
visible_windows() { xdotool search --onlyvisible --class '' 2>/dev/null | wc -l; }

# Keys typed before the window has taken the keyboard are lost (Wine's, notably). So a menu is
# opened by its access key until it shows (the key is delivered again only when no menu
# appeared); the caller then chooses its item exactly once.
open_menu() { # main window, access key
    local before tries
    before=$(visible_windows)
    for tries in 1 2 3 4 5; do
        focus_window "$1"
        xdotool key "$2"
        for _ in $(seq 1 20); do
            [ "$(visible_windows)" -gt "$before" ] && return 0
            sleep 0.25
        done
        echo "no menu after $2 (try $tries of 5)"
    done
    echo "FAIL: the menu did not open by its access key $2"
    return 1
}

# Clicks into the results area, selects all and copies, then reads the clipboard into FILE
# until it gives something. Copying again changes nothing in the window, so only the copy is
# repeated when nothing arrived. The caret is left at the end, nothing selected.
copy_results_area() { # main window, file
    local tries
    for tries in 1 2 3; do
        focus_window "$1"
        xdotool mousemove --window "$1" 150 200 click 1
        sleep 0.3
        xdotool key ctrl+a
        sleep 0.3
        xdotool key ctrl+c
        for _ in $(seq 1 12); do
            timeout 2 xclip -o -selection clipboard >"$2" 2>/dev/null || true
            if [ -s "$2" ]; then
                xdotool key ctrl+End
                return 0
            fi
            sleep 0.25
        done
        echo "nothing on the clipboard yet (try $tries of 3)"
    done
    echo "FAIL: the results area's text never reached the clipboard"
    return 1
}

# Quits the program (process $1, main window $2) through "Fichier" -> "Quitter" with the menus'
# access keys; fails unless it ends, within 30 s, with status 0.
quit_through_menu() {
    local app=$1 window=$2 status=0
    open_menu "$window" alt+f || return 1
    xdotool key q
    for _ in $(seq 1 150); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "FAIL: the program still runs after Fichier -> Quitter"
        return 1
    fi
    wait "$app" || status=$?
    echo "the program exited with status $status"
    [ "$status" -eq 0 ]
}
