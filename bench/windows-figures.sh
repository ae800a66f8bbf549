#!/usr/bin/env bash
# Start-up to a visible window and peak memory of zav.exe under Wine, beside an empty Win32 window
# built the same way (bench/empty_window_win32.cpp, the zav_empty_window target of the Windows
# build), with Wine already running, on a private X server: the median of RUNS starts of each
# (7 unless given), and the ratios. Each start is timed by bench/first_paint.cpp, built here for
# this machine: from the start of the process to the first drawing into its first window, and the
# process's peak resident memory. A figure, not a test: nothing here passes or fails on a time.
#   bash bench/windows-figures.sh [BUILD_DIR] [RUNS]
# BUILD_DIR is a Windows build whose tests have run (scripts/windows.sh), so that its Wine prefix
# exists; unless one is given, both: build/windows (64-bit) and build/windows-32 (32-bit, in its
# 32-bit prefix), each zav.exe against the empty window of its own architecture. On an older Debian it runs in the Debian 13 root, where
# that build's Wine is (scripts/windows.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/lib/debian-release.sh"
run_on_debian_13 bench/windows-figures.sh "$@"
source "$here/../tests/lib/private-x-server.sh"
if [ -n "${1:-}" ]; then
    builds=("$(cd "$1" && pwd)")
else
    builds=("$(cd "$here/.." && pwd)/build/windows" "$(cd "$here/.." && pwd)/build/windows-32")
fi
runs=${2:-7}
probe=${builds[0]}/bench/zav_first_paint
if [ -z "${ZAV_IN_PRIVATE_X:-}" ]; then
    bash "$here/../scripts/install-packages.sh" startup >&2
    mkdir -p "${builds[0]}/bench"
    g++ -O2 -o "$probe" "$here/first_paint.cpp" -lX11 -lXdamage
fi
in_private_x_server "$0" "$@"
source "$here/../tests/lib/wine.sh"

results=$(mktemp)
trap 'rm -f "$results"; timeout 30 wineserver --kill >/dev/null 2>&1 || true' EXIT
measure() { timeout 60 "$probe" "$ZAV_WINE_RUN" "$@"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
figure() { # program, first_paint_ms or peak_rss_kb: its median over the runs
    grep "^$1 " "$results" | sed -E "s/.*$2=([0-9.]+).*/\1/" | median
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

for build in "${builds[@]}"; do
    export WINEPREFIX=$(wine_prefix_of "$build")
    [ -d "$WINEPREFIX" ] || { echo "FAIL: no Wine prefix in $build; run scripts/windows.sh first" >&2; exit 1; }
    for program in "$build/zav.exe" "$build/bench/zav_empty_window.exe"; do
        [ -f "$program" ] || { echo "FAIL: $program is missing; run scripts/windows.sh first" >&2; exit 1; }
    done
    : >"$results"
    wine_present_as win10 light 96 || { echo "FAIL: Wine could not be set to Windows 10 at 100 %" >&2; exit 1; }
    # Wine kept running between the starts, as it is on a desktop where any Windows program has
    # run: what is measured is the program's own start-up.
    timeout 30 wineserver --persistent
    measure "$build/bench/zav_empty_window.exe" >/dev/null
    measure "$build/zav.exe" >/dev/null

    # The programs take turns within each round, so a machine that is busier at one moment than
    # at another slows them both alike.
    for _ in $(seq 1 "$runs"); do
        echo "empty $(measure "$build/bench/zav_empty_window.exe")" >>"$results"
        echo "zav $(measure "$build/zav.exe")" >>"$results"
    done
    timeout 30 wineserver --kill >/dev/null 2>&1 || true

    empty_ms=$(figure empty first_paint_ms)
    zav_ms=$(figure zav first_paint_ms)
    empty_kb=$(figure empty peak_rss_kb)
    zav_kb=$(figure zav peak_rss_kb)
    echo "$(basename "$build"), under Wine $(wine --version), Wine already running, median of $runs starts"
    printf '  start-up to a visible window: zav.exe %s ms, empty window %s ms, ratio %s (aim: at most 1.3)\n' \
        "$zav_ms" "$empty_ms" "$(ratio "$zav_ms" "$empty_ms")"
    printf '  peak memory: zav.exe %s kB, empty window %s kB, ratio %s (aim: at most 1.4)\n' \
        "$zav_kb" "$empty_kb" "$(ratio "$zav_kb" "$empty_kb")"
done
