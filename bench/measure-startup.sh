#!/usr/bin/env bash
# Start-up time to the first painted main window, and peak memory of a whole session, of zav
# beside an empty Qt Widgets main window, both on a private X server (Xvfb).
#   bash bench/measure-startup.sh [BUILD_DIR] [RUNS]
# A window with one line of text is measured too: it shows what starting the font system costs.
# A zav session runs every solving command, opens and closes both dialogs and quits through
# the menu; the empty window's session is start, paint, close. Prints medians and ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/lib/private-x-server.sh"
if [ -z "${ZAV_IN_PRIVATE_X:-}" ]; then
    bash "$here/../scripts/install-packages.sh" test
    bash "$here/../scripts/install-packages.sh" startup
    (cd "$here/.." && cmake --preset linux >/dev/null)
    cmake --build "${1:-$here/../build/linux}" --target zav zav_empty_window zav_label_window zav_first_paint >/dev/null
fi
in_private_x_server "$0" "$@"

build=$(cd "${1:-$here/../build/linux}" && pwd)
runs=${2:-11}
probe="$build/bench/zav_first_paint"

# Every command of both menus, the constraints dialog (drop distinct letters, then the
# exhaustive search), the About box, then Fichier -> Quitter.
session='focus() { timeout 10 xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "$1" | head -n 1)"; sleep 0.2; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.25; done; }
sleep 0.3; focus "^'"$ZAV_MAIN_WINDOW_CAPTION"'$"
keys alt+s m alt+s o alt+s s alt+c m alt+c o alt+c u alt+f c
focus "^Contraintes"; keys Tab space shift+Tab Return
focus "^'"$ZAV_MAIN_WINDOW_CAPTION"'$"; keys alt+s r alt+a a
focus "^A propos de ZAV$"; keys Return
focus "^'"$ZAV_MAIN_WINDOW_CAPTION"'$"; keys alt+f q'

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The programs take turns within each round, so a machine that is busier at one moment
# than at another slows them all alike.
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for _ in $(seq 1 "$runs"); do
    echo "empty $("$probe" "$build/bench/zav_empty_window")" >>"$results"
    echo "label $("$probe" "$build/bench/zav_label_window")" >>"$results"
    echo "zav $("$probe" "$build/app/zav")" >>"$results"
    echo "zav-session $("$probe" --session "$session" "$build/app/zav")" >>"$results"
done

figure() { # label, then first_paint_ms or peak_rss_kb: the median of that figure over the runs
    grep "^$1 " "$results" | sed -E "s/.*$2=([0-9.]+).*/\1/" | median
}
empty_ms=$(figure empty first_paint_ms)
empty_kb=$(figure empty peak_rss_kb)
label_ms=$(figure label first_paint_ms)
label_kb=$(figure label peak_rss_kb)
zav_ms=$(figure zav first_paint_ms)
session_kb=$(figure zav-session peak_rss_kb)
echo "median of $runs runs"
printf 'start-up to first paint: zav %s ms, empty window %s ms, ratio %s (at most 1.5)\n' \
    "$zav_ms" "$empty_ms" "$(awk -v a="$zav_ms" -v b="$empty_ms" 'BEGIN { printf "%.2f", a / b }')"
printf 'peak memory of a session: zav %s kB, empty window %s kB, ratio %s (at most 1.3)\n' \
    "$session_kb" "$empty_kb" "$(awk -v a="$session_kb" -v b="$empty_kb" 'BEGIN { printf "%.2f", a / b }')"
printf 'for reference, a window with one line of text: %s ms, %s kB (ratios %s and %s)\n' "$label_ms" "$label_kb" \
    "$(awk -v a="$label_ms" -v b="$empty_ms" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$label_kb" -v b="$empty_kb" 'BEGIN { printf "%.2f", a / b }')"
