#!/usr/bin/env bash
# The real zav.exe, copied alone into an empty folder, under Wine in a private X server set to
# report the given Windows version, app mode and display scaling, driven by keys as a user drives
# it and looked at from outside: X's geometry of the main window, the clipboard, and
# zav_windows_probe (Win32 calls on the program's windows). It checks that
# - Wine tells the programs of the prefix that they run on that Windows;
# - each window, its frame's buttons and every control are where, as large as and captioned as
#   the core describes them, scaled to the DPI, no check box's caption cut off; the menu bar is
#   drawn as the core's captions are; the menus open by their access keys, and at start
#   "&Résoudre le problème" is greyed;
# - all seven commands, each chosen once by the menus' access keys, give their reference texts
#   (the Linux build's too), read back by Ctrl+A and Ctrl+C through the clipboard, byte for byte:
#   the 1,155 lines of the search without distinct letters too, which an EDIT's default limit
#   would cut at line 911; the results area is in the window colour, its text in the window text
#   colour;
# - a dialog shown disables the main window; the constraints dialog opens with OK focused,
#   CheckBox2 checked and disabled; Escape does nothing; Enter with a check box focused does
#   nothing; closing it by the title bar's button applies nothing, and it opens again as it was
#   left; OK with CheckBox1 unchecked offers only "&Résoudre le problème";
# - the About box closes by Enter (its OK has the focus) and by Escape; the keyboard is then back
#   in the results; minimized by its own button it minimizes the program, and each dialog comes
#   back with the program restored, still modal, its keys working; Alt+O presses OK;
# - the results take the longest text, their limit read; the picture is named for screen readers;
# - "Fichier" -> "Quitter" ends it with status 0.
# Wine's own messages are no failure; a crash, a hang, a wrong text or a misplaced control is.
#   tests/windows/zav_exe_in_wine.sh ZAV.EXE PROBE.EXE REFERENCE_FOLDER win7|win10|win11 light|dark DOTS_PER_INCH
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/private-x-server.sh"
in_private_x_server "$0" "$@"
source "$here/../lib/wine.sh"

probe_exe=$(realpath "${2:?path to zav_windows_probe.exe}")
references=$(realpath "${3:?folder of the reference texts}")
version=${4:?win7, win10 or win11} mode=${5:?light or dark} dpi=${6:?dots per inch}
work=$(mktemp -d)
app=
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT

wine_present_as "$version" "$mode" "$dpi" || { echo "FAIL: Wine could not be set to $version, $mode, $dpi dpi"; exit 1; }
echo "Wine set to report $version, $mode app mode, $dpi dots per inch"

# What the probe says, Wine's line ends dropped.
probe() { timeout 60 "$ZAV_WINE_RUN" "$probe_exe" "$@" | tr -d '\r'; }
# Asks the probe until it says EXPECTED, 20 s at most: what the keys before did has then been done.
wait_for() { # what it is, expected, probe arguments...
    local what=$1 expected=$2 said deadline=$((SECONDS + 20))
    shift 2
    while :; do
        said=$(probe "$@") || true
        [ "$said" = "$expected" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.2
    done
    echo "FAIL: $what: '$said' after 20 s, not '$expected'"
    return 1
}
# Runs a probe check, showing what it saw; its FAIL lines fail the test.
check() { # probe arguments...
    local said
    said=$(probe "$@") || { echo "$said"; echo "FAIL: the probe's check '$*' failed"; exit 1; }
    echo "$said"
}

# The Windows the program is told it runs on: Windows 7 is 6.1, Windows 10 is 10.0 before build
# 22000, Windows 11 from it.
reported=$(probe version) || { echo "FAIL: the probe cannot read the Windows version: $reported"; exit 1; }
IFS=. read -r major minor build <<<"$reported"
case "$version" in
    win7) [ "$major.$minor" = 6.1 ] ;;
    win10) [ "$major" = 10 ] && [ "$build" -lt 22000 ] ;;
    win11) [ "$major" = 10 ] && [ "$build" -ge 22000 ] ;;
esac || { echo "FAIL: Wine reports Windows $reported, which is not $version"; exit 1; }
echo "Windows $reported reported"

mkdir "$work/alone"
cp "${1:?path to zav.exe}" "$work/alone/zav.exe"
"$ZAV_WINE_RUN" "$work/alone/zav.exe" &
app=$!
window=$(wait_for_main_window) || exit 1
echo "window $window: $(xdotool getwindowname "$window")"

# From outside the program: with no window manager the X window is the window less its title bar
# and borders, the client area scaled to the DPI with the menu bar above it.
scaled() { echo $((($1 * dpi + 48) / 96)); }
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
echo "X window ${WIDTH:-?} x ${HEIGHT:-?}"
[ "${WIDTH:-0}" -eq "$(scaled "$ZAV_MAIN_CLIENT_WIDTH")" ] && [ "${HEIGHT:-0}" -gt "$(scaled "$ZAV_MAIN_CLIENT_HEIGHT")" ] ||
    { echo "FAIL: the main window is ${WIDTH:-?} x ${HEIGHT:-?}, not $ZAV_MAIN_CLIENT_WIDTH wide scaled to $dpi dpi ($(scaled "$ZAV_MAIN_CLIENT_WIDTH")) with a menu bar above $(scaled "$ZAV_MAIN_CLIENT_HEIGHT")"; exit 1; }

check menubar || exit 1
[ "$(probe state Form1 Memo1)" = "unchecked enabled hidden" ] || { echo "FAIL: the results area shows before any command"; exit 1; }
# The dialogs are made at start-up, hidden, once the main window is drawn: with no key pressed.
for form in Form2 Form3; do
    wait_for "$form made at start-up, hidden" hidden shown "$form" || exit 1
done
# Chooses a command by its menu's and its item's access keys, waits for its end, and compares
# what select-all and copy put on the clipboard with the reference (Wine hands X the text with
# LF line ends, as the reference has).
run_command() { # menu key, item key, reference file, name
    open_menu "$window" "$1" || exit 1
    xdotool key "$2"
    expect_results "$3" "$4"
}
# The keys that copy are taken once the command has ended: its search takes no message.
expect_results() { # reference file, what gave it
    copy_results_area "$window" "$work/copied" || exit 1
    if ! cmp -s "$work/copied" "$references/$1"; then
        echo "FAIL: $2 does not give $1: $(wc -l <"$work/copied") lines copied; the first difference:"
        cmp "$work/copied" "$references/$1" || true
        diff "$work/copied" "$references/$1" | head -n 6 || true
        exit 1
    fi
    echo "$2: $1, $(wc -l <"$references/$1") lines, byte for byte"
}
# Menus live in their program's own memory under Wine, where no other program reads them: an
# item's state is checked by what its access key does. A greyed item's does nothing, so the
# results stay what they were; Escape twice leaves the menu.
greyed_item() { # menu key, item key, reference file the results still hold, item
    open_menu "$window" "$1" || exit 1
    xdotool key "$2" Escape Escape
    wait_for_menus_closed || exit 1
    expect_results "$3" "$4, greyed, then a copy"
}
# Opens a dialog by the menus' access keys and gives it the keyboard (no window manager here).
open_dialog() { # menu key, item key, form, caption pattern
    local dialog
    open_menu "$window" "$1" || exit 1
    xdotool key "$2"
    wait_for "$3 after $1 $2" shown shown "$3" || exit 1
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "$4" | head -n 1) || true
    [ -n "$dialog" ] || { echo "FAIL: no X window for $3"; exit 1; }
    [ "$(probe enabled Form1)" = disabled ] || { echo "FAIL: the main window takes input while $3 shows"; exit 1; }
    focus_window "$dialog"
}
# The name a screen reader reads, as Windows's client interfaces (MSAA, UI Automation) give it.
# Wine hands another process neither the roles nor the names the program annotates, so only
# a name a control carries itself is checked here.
accessible_name() { # form, control, name
    local said
    said=$(probe accessible "$1" "$2" | head -n 2 | tr '\n' ' ') || true
    [[ "$said" == "MSAA \"$3\" "*"UIA \"$3\" "* ]] || { echo "FAIL: a screen reader reads $1.$2 as: $said"; exit 1; }
    echo "$1.$2 read by MSAA and UI Automation as \"$3\""
}
# Minimizes by the window's own button (Wine minimizes a disabled main window only when it is
# asked directly), then restores the program as its taskbar button does: the dialog is back,
# modal, and has the keyboard again.
minimize_and_restore() { # dialog, caption pattern, the window minimized
    local dialog
    probe minimize "$3" >/dev/null
    wait_for "the main window after $3 was minimized with $1 open" minimized iconic Form1 || exit 1
    probe restore Form1 >/dev/null
    wait_for "$1 after the program was restored" shown shown "$1" || exit 1
    [ "$(probe enabled Form1)" = disabled ] || { echo "FAIL: the main window takes input after $3 was minimized and restored"; exit 1; }
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "$2" | head -n 1) || true
    [ -n "$dialog" ] || { echo "FAIL: no X window for $1 after the program was restored"; exit 1; }
    focus_window "$dialog"
}

# "&Résoudre le problème" is greyed at start: its key shows no results. Whatever it did has been
# done once the menu opened by the keys after it shows.
open_menu "$window" alt+s || exit 1
xdotool key r Escape Escape
wait_for_menus_closed || exit 1
open_menu "$window" alt+f || exit 1
xdotool key Escape Escape
wait_for_menus_closed || exit 1
[ "$(probe state Form1 Memo1)" = "unchecked enabled hidden" ] || { echo "FAIL: the greyed Résoudre le problème ran"; exit 1; }
echo "at start, Résoudre le problème is greyed"

run_command alt+s m send-more-max.txt "Send+More=Money -> MAX"
check layout Form1 || exit 1
# Read from the screen before any dialog has been shown: under Wine 10 with no window manager,
# what a closed dialog had covered is not drawn again there.
check colours || exit 1

about='^A propos de ZAV$'
open_dialog alt+a a Form2 "$about"
check layout Form2 || exit 1
wait_for "the focus in the About box" Button1 focus Form2 || exit 1
xdotool key Return
wait_for "the About box after Enter" hidden shown Form2 || exit 1
open_dialog alt+a a Form2 "$about"
xdotool key Escape
wait_for "the About box after Escape" hidden shown Form2 || exit 1
echo "About box: closed by Enter on OK and by Escape"
# Back from a dialog, the keyboard is in the results again, with no click into them.
wait_for "the focus once the About box closed" Memo1 focus Form1 || exit 1
open_dialog alt+a a Form2 "$about"
accessible_name Form2 Image1 "SEND + MORE = MONEY et carré magique"
minimize_and_restore Form2 "$about" Form2
wait_for "the focus in the About box restored" Button1 focus Form2 || exit 1
minimize_and_restore Form2 "$about" Form1
xdotool key Escape
wait_for "the About box after Escape, once restored" hidden shown Form2 || exit 1
echo "About box: minimized by its button and with the main window, restored modal"

run_command alt+s o send-more-max.txt "Send+More=Money -> MOY"
run_command alt+s s send-more-max.txt "Send+More=Money -> sans optimisation"
run_command alt+c m magic-moy.txt "Carré magique -> MAX"
run_command alt+c o magic-moy.txt "Carré magique -> MOY"
run_command alt+c u magic-first.txt "Carré magique -> une seule solution"

constraints='^Contraintes du probl'
open_dialog alt+f c Form3 "$constraints"
check layout Form3 || exit 1
wait_for "the focus when the constraints dialog first opens" Button1 focus Form3 || exit 1
[ "$(probe state Form3 CheckBox1)" = "checked enabled shown" ] || { echo "FAIL: CheckBox1 is not checked at first"; exit 1; }
[ "$(probe state Form3 CheckBox2)" = "checked disabled shown" ] || { echo "FAIL: CheckBox2 is not checked and disabled"; exit 1; }
# Keys are taken in order: once the Tab after it has moved the focus, Escape has been handled.
xdotool key Escape Tab
if ! wait_for "the focus after Escape, Tab" CheckBox1 focus Form3; then
    [ "$(probe shown Form3)" = shown ] || echo "FAIL: Escape closed the constraints dialog"
    exit 1
fi
[ "$(probe shown Form3)" = shown ] || { echo "FAIL: Escape closed the constraints dialog"; exit 1; }
# Enter with a check box focused presses nothing: the dialog is still there once Space has
# unchecked that box.
xdotool key Return space
wait_for "CheckBox1 after Enter, Space" "unchecked enabled shown" state Form3 CheckBox1 || exit 1
[ "$(probe shown Form3)" = shown ] || { echo "FAIL: Enter on CheckBox1 closed the constraints dialog"; exit 1; }
echo "constraints dialog: Escape and Enter on a check box do nothing"
probe close Form3 >/dev/null
wait_for "the constraints dialog after its close button" hidden shown Form3 || exit 1
greyed_item alt+s r magic-first.txt "Résoudre le problème after the dialog was closed by its title bar"
run_command alt+s s send-more-max.txt "Send+More=Money -> sans optimisation, distinct letters still required"
echo "constraints dialog: closed by its title bar, nothing applied"

open_dialog alt+f c Form3 "$constraints"
wait_for "the focus when the constraints dialog opens again" CheckBox1 focus Form3 || exit 1
[ "$(probe state Form3 CheckBox1)" = "unchecked enabled shown" ] || { echo "FAIL: CheckBox1 did not keep its state"; exit 1; }
xdotool key shift+Tab
wait_for "the focus after Shift+Tab" Button1 focus Form3 || exit 1
xdotool key Return
wait_for "the constraints dialog after Enter on OK" hidden shown Form3 || exit 1
greyed_item alt+s m send-more-max.txt "MAX without distinct letters"
greyed_item alt+s o send-more-max.txt "MOY without distinct letters"
greyed_item alt+s s send-more-max.txt "sans optimisation without distinct letters"
run_command alt+s r send-more-letters-may-repeat.txt "Send+More=Money -> Résoudre le problème, letters may repeat"
echo "constraints dialog: OK with CheckBox1 unchecked offers only Résoudre le problème"
# The longest text, with a carriage return before each line feed, fits the results' limit.
longest=$references/send-more-letters-may-repeat.txt
limit=$(probe limit Form1 Memo1)
[ "$limit" -ge $(($(wc -c <"$longest") + $(wc -l <"$longest"))) ] ||
    { echo "FAIL: the results take $limit characters, fewer than the longest text"; exit 1; }
echo "the results take $limit characters"

open_dialog alt+f c Form3 "$constraints"
minimize_and_restore Form3 "$constraints" Form1
wait_for "the focus in the constraints dialog restored" Button1 focus Form3 || exit 1
xdotool key alt+o
wait_for "the constraints dialog after Alt+O" hidden shown Form3 || exit 1
echo "constraints dialog: restored modal with the main window; Alt+O presses OK"

status=0
quit_through_menu "$app" "$window" || status=1
app=
exit "$status"
