# Sourced by every script that runs a Windows program under Wine: the settings all of them share,
# written once, and the steps that drive zav.exe's windows (with private-x-server.sh). The Wine
# prefix is WINEPREFIX; a build's is made by its zav_wine_prefix test (tests/windows/wine_prefix.sh).

# The looks the Windows build is tested and pictured in, one a line: "VERSION MODE DPI".
wine_looks() {
    grep '^[a-z]' "$(dirname "${BASH_SOURCE[0]}")/../windows/looks"
}

# The Wine prefix of a Windows build folder, which its tests and pictures share.
wine_prefix_of() { # build folder
    echo "$1/wine-prefix"
}

# Wine's own messages off, and no offer to install Mono or Gecko (there is no network to fetch
# them; nothing here needs them).
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Wine hands a variable WINEQT_X to the program as QT_X, and drops QT_X itself. Only the Qt
# variables named in ZAV_WINE_QT_VARIABLES (set by the tests that need them, tests/CMakeLists.txt)
# reach the program, so whatever Qt settings the caller's own environment has never change what
# the real program is tested as.
for zav_variable in ${ZAV_WINE_QT_VARIABLES:-}; do
    if [[ $zav_variable == QT_* && -n ${!zav_variable+set} ]]; then
        export "WINE$zav_variable=${!zav_variable}"
    fi
done
unset zav_variable

# The runner: tests/windows/wine-run.sh PROGRAM.exe [ARGUMENT...], also CMake's emulator.
ZAV_WINE_RUN=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/windows/wine-run.sh

# Runs a Windows program through the runner and waits for it, at most SECONDS.
wine_within() { # seconds, program, arguments...
    local seconds=$1
    shift
    timeout "$seconds" "$ZAV_WINE_RUN" "$@"
}

# Waits until every program of the prefix has ended, at most SECONDS (default 60).
wine_wait_until_idle() {
    timeout "${1:-60}" wineserver --wait
}

# Sets what Windows the prefix reports to zav.exe and how its desktop looks to it:
#   wine_present_as win10|win11 light|dark DOTS_PER_INCH
# The version is set for zav.exe alone; the app mode (the "AppsUseLightTheme" value Qt reads)
# and the display scaling (96 dots per inch is 100 %, 144 is 150 %) for the whole prefix.
wine_present_as() {
    local version=$1 mode=$2 dpi=$3 light reg
    [ "$mode" = dark ] && light=0 || light=1
    reg=$(mktemp --suffix=.reg)
    cat >"$reg" <<EOF
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\zav.exe]
"Version"="$version"

[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize]
"AppsUseLightTheme"=dword:$(printf '%08x' "$light")
"SystemUsesLightTheme"=dword:$(printf '%08x' "$light")

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf '%08x' "$dpi")

[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]
"LogPixels"=dword:$(printf '%08x' "$dpi")
EOF
    local status=0
    wine_within 60 regedit /S "Z:${reg//\//\\}" && wine_wait_until_idle 60 || status=$?
    rm -f "$reg"
    return "$status"
}
