#!/usr/bin/env bash
# The real program on Qt's Wayland platform, in a Wayland session of its own: a headless sway
# (wlroots' headless backend, software rendering, no Xwayland) with a session bus. Checks what the
# compositor sees of the main window (app id fr.zav.zav, title, the fixed size it asked for),
# chooses "Send+More=Money" -> MAX and reads the results back over AT-SPI (accessibility_tree.py),
# opens both dialogs from their menus and checks each is a child of the main window, and quits
# through "Fichier" -> "Quitter", all over AT-SPI as a screen reader's user would.
# sway refuses to run as root: run by root, the session belongs to the user "nobody". Tools from
# /usr/sbin by their full path, as root may have a user's PATH.
#   bash zav_on_wayland.sh ZAV REFERENCE_TEXT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/wait-until.sh"

if [ "$(id -u)" -eq 0 ]; then
    # Everything the session needs, where nobody may read it (a checkout under /root is not).
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    cp "$1" "$copy/zav"
    cp "$2" "$copy/reference.txt"
    cp "$0" "$here/accessibility_tree.py" "$here/atspi_action.py" "$here/wayland_protocol.py" "$here/main-window.env" \
        "$here/main_window.py" "$copy/"
    mkdir "$copy/lib"
    cp "$here/lib/wait-until.sh" "$copy/lib/"
    # A sanitizer build's settings go along, its leak suppressions copied too.
    settings=()
    for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        value=${!name:-}
        [ -n "$value" ] || continue
        if [[ "$name" == LSAN_OPTIONS && "$value" == *suppressions=* ]]; then
            suppressions=${value#*suppressions=}
            suppressions=${suppressions%%:*}
            cp "$suppressions" "$copy/lsan.supp"
            value=${value/"$suppressions"/$copy/lsan.supp}
        fi
        settings+=("$name=$value")
    done
    chmod -R a+rX "$copy"
    /usr/sbin/runuser -u nobody -- env -i PATH="$PATH" LANG=C.UTF-8 "${settings[@]}" \
        bash "$copy/$(basename "$0")" "$copy/zav" "$copy/reference.txt" && exit 0
    exit 1
fi

zav=$(realpath "${1:?path to zav}")
reference=$(realpath "${2:?reference text}")

if [ -z "${ZAV_IN_WAYLAND_SESSION:-}" ]; then
    runtime=$(mktemp -d)
    trap 'rm -rf "$runtime"' EXIT
    status=0
    HOME=$runtime XDG_RUNTIME_DIR=$runtime ZAV_IN_WAYLAND_SESSION=1 \
        dbus-run-session -- bash "$0" "$zav" "$reference" || status=$?
    exit "$status"
fi

# In the session: no X11 display at all, so nothing can fall back to one.
unset DISPLAY
export XDG_SESSION_TYPE=wayland
cd "$XDG_RUNTIME_DIR"
printf 'xwayland disable\n' >sway.config
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c sway.config >sway.log 2>&1 &
compositor=$!
trap 'kill "${app:-}" 2>/dev/null || true; kill "$compositor" 2>/dev/null || true' EXIT

status=0
fail() { echo "FAIL: $*"; status=1; }

if ! wait_until 30 "sway's sockets" eval 'ls sway-ipc.*.sock wayland-* >/dev/null 2>&1'; then
    cat sway.log
    exit 1
fi
export SWAYSOCK WAYLAND_DISPLAY
SWAYSOCK=$XDG_RUNTIME_DIR/$(ls sway-ipc.*.sock | head -n 1)
WAYLAND_DISPLAY=$(ls wayland-* | grep -v '\.lock$' | head -n 1)
echo "sway $(timeout 10 swaymsg -t get_version -r | python3 -c 'import json,sys; print(json.load(sys.stdin)["human_readable"])') on $WAYLAND_DISPLAY"

# The session bus starts the accessibility bus (at-spi2-core) on this first call.
timeout 30 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null \
    || { echo "FAIL: the session has no accessibility bus to switch on"; exit 1; }

WAYLAND_DEBUG=client "$zav" 2>zav.log &
app=$!

# The compositor's view of the program's windows: app id, shell, title, size and floating.
windows_seen() {
    timeout 10 swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node, floating=False):
    if node.get("pid"):
        yield {"app_id": node.get("app_id"), "shell": node.get("shell"), "title": node.get("name"),
               "size": [node["window_rect"]["width"], node["window_rect"]["height"]], "floating": floating,
               "focused": node.get("focused")}
    for child in node.get("nodes", []):
        yield from walk(child, floating)
    for child in node.get("floating_nodes", []):
        yield from walk(child, True)
print(json.dumps(list(walk(json.load(sys.stdin))), ensure_ascii=False))'
}
shown() { windows_seen | grep -q -F "\"title\": \"$1\""; }
gone() { ! shown "$1"; }
asked() { python3 "$here/wayland_protocol.py" zav.log; }
# The window the program made with this title, as it asked for it, in one line of JSON.
asked_for() {
    asked | python3 -c '
import json, sys
found = [w for w in json.load(sys.stdin) if w["title"] == sys.argv[1]]
print(json.dumps(found[-1], ensure_ascii=False) if found else "")' "$1"
}

source "$here/main-window.env"
main_title=$ZAV_MAIN_WINDOW_CAPTION
if ! wait_until 30 "a window titled '$main_title'" shown "$main_title"; then
    echo "windows sway shows: $(windows_seen)"
    tail -n 20 zav.log
    exit 1
fi
echo "sway shows: $(windows_seen)"
main=$(asked_for "$main_title")
echo "the program asked for: $main"
PYTHONPATH=$here python3 - "$(windows_seen)" "$main" <<'CHECK' || status=1
import json, sys
import main_window
width, height = main_window.CLIENT
seen = [w for w in json.loads(sys.argv[1]) if w["title"] == main_window.CAPTION][0]
if not sys.argv[2]:
    print("FAIL: main window: the program's Wayland log shows no window of that title")
    sys.exit(1)
asked = json.loads(sys.argv[2])
problems = []
if seen["app_id"] != "fr.zav.zav":
    problems.append(f"app id is {seen['app_id']!r}, not 'fr.zav.zav'")
if seen["shell"] != "xdg_shell":
    problems.append(f"shell is {seen['shell']!r}, not Wayland's xdg_shell")
if asked["min_size"] is None or asked["min_size"] != asked["max_size"]:
    problems.append(f"not a fixed size: minimum {asked['min_size']}, maximum {asked['max_size']}")
elif asked["min_size"][0] != width or asked["min_size"][1] <= height:
    problems.append(f"fixed at {asked['min_size']}, not {width} wide and taller than the {height} of the client area")
elif seen["size"] != asked["min_size"]:
    problems.append(f"sway gives it {seen['size']}, not the {asked['min_size']} it is fixed at")
if not seen["floating"]:
    problems.append("sway tiles it: a window of fixed size floats")
for problem in problems:
    print("FAIL: main window: " + problem)
sys.exit(1 if problems else 0)
CHECK

timeout 120 python3 "$here/accessibility_tree.py" "$reference" || fail "over AT-SPI, the program is not as expected"

# Chooses a menu item or presses a button over AT-SPI. (Keys typed by a virtual keyboard are not
# used: sway 1.7 does not send a second virtual keyboard's key map, so its keys reach the program
# as other keys.)
act() { timeout 60 python3 "$here/atspi_action.py" "$@" || { fail "over AT-SPI: $*"; return 1; }; }

# Opens a dialog from its menu item, checks the program made it a child of the main window and
# sway shows it, and closes it with its OK button. The program answers the menu item's action once
# the dialog is closed, as its menu item's handler returns only then.
check_dialog() { # menu, item, title
    act menu "$1" "$2" &
    local opener=$!
    if ! wait_until 15 "a window titled '$3' after $1 -> $2" shown "$3"; then
        echo "windows sway shows: $(windows_seen)"
        status=1
        wait "$opener" || true
        return
    fi
    local dialog
    dialog=$(asked_for "$3")
    echo "dialog: $dialog"
    [[ "$dialog" == *'"app_id": "fr.zav.zav"'* ]] || fail "'$3' has another app id"
    [[ "$dialog" == *"\"parent_title\": \"$main_title\""* ]] || fail "'$3' is not a child of the main window"
    act button "$3" OK
    wait_until 15 "'$3' to close after OK" gone "$3" || status=1
    wait "$opener" || fail "choosing $1 -> $2 did not end once '$3' closed"
}
check_dialog Fichier Contraintes "Contraintes du problème S..+M..=M.."
check_dialog Aide "A propos ..." "A propos de ZAV"

act menu Fichier Quitter
ended() { ! kill -0 "$app" 2>/dev/null; }
if wait_until 30 "the program to end after Fichier -> Quitter" ended; then
    app_status=0
    wait "$app" || app_status=$?
    if [ "$app_status" -ne 0 ]; then
        # What it printed besides the protocol log.
        grep -v -E '^\[ *[0-9]+\.[0-9]+\]' zav.log | tail -n 40
        fail "the program ended with status $app_status after Fichier -> Quitter"
    fi
else
    status=1
fi
[ "$status" -eq 0 ] && echo "on Wayland: app id, title, fixed size, results, dialogs as children, quit"
exit "$status"
