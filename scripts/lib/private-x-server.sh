# Sourced by scripts that drive the real program: runs the calling script again inside an
# X server of its own (Xvfb, through xvfb-run), so no display of the user's is touched.
# Usage, first thing in the script:  source .../private-x-server.sh; in_private_x_server "$0" "$@"
in_private_x_server() {
    if [ -z "${ZAV_IN_PRIVATE_X:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" env ZAV_IN_PRIVATE_X=1 "$@"
    fi
}

# Prints the id of the program's main window once it is mapped.
wait_for_main_window() {
    timeout 20 xdotool search --sync --onlyvisible --name '^ZAV Aplication$' | head -n 1
}

# No window manager hands out the keyboard here, so give it to the window directly.
focus_window() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.3
}
