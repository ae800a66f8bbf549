# Sourced by scripts that drive the real program: runs the calling script again inside a
# session of its own, as a desktop login gives one: an X server (Xvfb, through xvfb-run), so no
# display of the user's is touched, and a session bus (dbus-run-session), so nothing depends on
# whether the machine would start one by itself.
# Usage, first thing in the script:  source .../private-x-server.sh; in_private_x_server "$0" "$@"

# The main window's caption, by which the scripts find it.
ZAV_MAIN_WINDOW_CAPTION="ZAV Aplication"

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

# Quits the program (process $1, main window $2) through "Fichier" -> "Quitter" with the menus'
# access keys; fails unless it ends, within 30 s, with status 0.
quit_through_menu() {
    local app=$1 window=$2 status=0
    focus_window "$window"
    xdotool key alt+f
    sleep 0.5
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
