# Sourced by scripts that drive the real program: runs the calling script again inside an
# X server of its own (Xvfb, through xvfb-run), so no display of the user's is touched.
# Usage, first thing in the script:  source .../private-x-server.sh; in_private_x_server "$0" "$@"
in_private_x_server() {
    if [ -z "${ZAV_IN_PRIVATE_X:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" env ZAV_IN_PRIVATE_X=1 "$@"
    fi
}

# Prints the id of the program's main window once it is mapped; Wine may take a while to start
# a program the first time, so the wait is generous.
wait_for_main_window() {
    timeout 90 xdotool search --sync --onlyvisible --name '^ZAV Aplication$' | head -n 1
}

# No window manager hands out the keyboard here, so give it to the window directly.
focus_window() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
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
