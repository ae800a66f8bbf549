# Sourced by the scripts that drive the real program: runs the calling script again inside a
# session of its own, as a desktop login gives one: an X server (Xvfb, on a display number it
# picks itself, with a cookie of its own), so no display of the user's is touched and no two tests
# run at once can take one number, and a session bus (dbus-run-session), so nothing depends on
# whether the machine would start one by itself. Also the helpers that drive the program's windows
# (menus, the clipboard, pictures).
# Usage, first thing in the script:  source .../private-x-server.sh; in_private_x_server "$0" "$@"
# Run as a command, it runs its arguments in such a session:
#   bash tests/lib/private-x-server.sh COMMAND [ARGUMENT...]

# The main window's caption, by which the scripts find it, and its size.
source "$(dirname "${BASH_SOURCE[0]}")/../main-window.env"
source "$(dirname "${BASH_SOURCE[0]}")/wait-until.sh"

# The private X server's options, for every script and test that starts one.
ZAV_XVFB_OPTIONS="-screen 0 1920x1200x24 -nolisten tcp"

# Runs a command in a private X server with a session bus of its own. Xvfb itself takes a free
# display number and says which (-displayfd), where a number picked before the server starts
# could be taken by another test meanwhile. A Wayland session's settings are left out, or Qt would
# show the windows on the user's Wayland desktop.
in_private_session() (
    set -u
    folder=$(mktemp -d)
    trap 'kill "${server:-}" 2>/dev/null; wait "${server:-}" 2>/dev/null; rm -rf "$folder"' EXIT
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$folder/server"
    : >"$folder/client"
    # The server takes every cookie of its file, whatever display the entry names.
    xauth -q -f "$folder/server" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
    # shellcheck disable=SC2086 # the options are words
    Xvfb -displayfd 3 -auth "$folder/server" $ZAV_XVFB_OPTIONS 3>"$folder/display" </dev/null >/dev/null 2>"$folder/xvfb.log" &
    server=$!
    said_or_stopped() { grep -q . "$folder/display" 2>/dev/null || ! kill -0 "$server" 2>/dev/null; }
    wait_until 30 "Xvfb to say its display number" said_or_stopped || exit 1
    number=$(tr -d '\n' <"$folder/display")
    [ -n "$number" ] || { echo "FAIL: Xvfb stopped: $(cat "$folder/xvfb.log")" >&2; exit 1; }
    xauth -q -f "$folder/client" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"
    env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY=":$number" XAUTHORITY="$folder/client" \
        dbus-run-session -- "$@"
)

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

# No window manager hands out the keyboard here, so give it to the window directly, and wait (5 s
# at most) until it has it: the keys that follow are for it. Its callers see what the keys did,
# so a window that has not taken the keyboard by then is only mentioned.
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
focus_window() {
    local seconds=5
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
    wait_until --quiet "$seconds" "window $1 to have the keyboard" has_keyboard "$1" ||
        echo "window $1 has not taken the keyboard within $seconds s" >&2
}

# The visible popup windows: menus are override-redirect windows, Qt's and Wine's alike, which
# no other window here is.
popup_windows() {
    local window
    for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$window"
    done | sort
}

# Keys typed before the window has taken the keyboard are lost (Wine's, notably). So a menu is
# opened by its access key until a popup window shows that was not there before (the key is
# delivered again only when none appeared); the caller then chooses its item exactly once.
new_popup() { [ -n "$(comm -13 <(echo "$1") <(popup_windows))" ]; } # popup windows before
open_menu() { # main window, access key
    local before tries seconds=5
    before=$(popup_windows)
    for tries in 1 2 3 4 5; do
        focus_window "$1"
        xdotool key "$2"
        wait_until --quiet "$seconds" "a menu after $2" new_popup "$before" && return 0
        echo "no menu within $seconds s of $2 (try $tries of 5)"
    done
    echo "FAIL: the menu did not open by its access key $2"
    return 1
}

# Waits until no popup window is left (a menu closed once its item was chosen), 30 s at most.
no_popup() { [ -z "$(popup_windows)" ]; }
wait_for_menus_closed() {
    wait_until 30 "the menu to close once its item was chosen" no_popup
}

# Clicks into the results area, selects all and copies, then reads the clipboard into FILE. The
# clipboard is first given a marker of its own, so a copy that did not happen can never pass for
# one with the text copied before. Copying again changes nothing in the window, so only the copy
# is repeated when nothing arrived. The caret is left at the end, nothing selected.
clipboard_into() { # file, marker: true once the clipboard holds something else
    timeout 2 xclip -o -selection clipboard >"$1" 2>/dev/null || true
    [ -s "$1" ] && [ "$(cat "$1")" != "$2" ]
}
copy_results_area() { # main window, file
    local marker="zav: nothing copied yet" tries seconds=5
    printf '%s' "$marker" | timeout 5 xclip -selection clipboard -i 2>/dev/null || true
    for tries in 1 2 3; do
        focus_window "$1"
        xdotool mousemove --window "$1" 150 200 click 1
        xdotool key ctrl+a ctrl+c
        if wait_until --quiet "$seconds" "the copied text in the clipboard" clipboard_into "$2" "$marker"; then
            xdotool key ctrl+End
            return 0
        fi
        echo "nothing copied within $seconds s (try $tries of 3)"
    done
    echo "FAIL: the results area's text never reached the clipboard"
    return 1
}

# Takes a picture of a window once two in a row are the same: what the last keys changed is drawn.
stable_picture() { # window, file
    local previous next tries
    previous=$(mktemp --suffix=.png)
    next=$(mktemp --suffix=.png)
    timeout 20 import -window "$1" "$previous" || return 1
    for tries in $(seq 1 20); do
        timeout 20 import -window "$1" "$next" || return 1
        if cmp -s "$previous" "$next"; then
            mv "$next" "$2"
            rm -f "$previous"
            return 0
        fi
        mv "$next" "$previous"
    done
    rm -f "$previous"
    echo "FAIL: the window kept changing for 20 pictures in a row"
    return 1
}

process_ended() { ! kill -0 "$1" 2>/dev/null; } # process id

# Quits the program (process $1, main window $2) through "Fichier" -> "Quitter" with the menus'
# access keys; fails unless it ends, within 30 s, with status 0.
quit_through_menu() {
    local app=$1 window=$2 status=0
    open_menu "$window" alt+f || return 1
    xdotool key q
    wait_until 30 "the program to end after Fichier -> Quitter" process_ended "$app" || return 1
    wait "$app" || status=$?
    echo "the program exited with status $status"
    [ "$status" -eq 0 ]
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    in_private_session "$@"
fi
