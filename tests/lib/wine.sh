# Sourced by every script that runs a Windows program under Wine: the settings all of them share,
# written once, and the steps that drive zav.exe's windows (with private-x-server.sh). The Wine
# prefix is WINEPREFIX; a build's is made by its zav_wine_prefix test (tests/windows/wine_prefix.sh).

# The Wine prefix of a Windows build folder, which its tests and pictures share.
wine_prefix_of() { # build folder
    echo "$1/wine-prefix"
}

# Wine's own messages off, and no offer to install Mono or Gecko (there is no network to fetch
# them; nothing here needs them).
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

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
#   wine_present_as win7|win10|win11 light|dark DOTS_PER_INCH
# The version (winecfg's "Version" value), the app mode (the "AppsUseLightTheme" value, which
# classic Win32 controls do not follow) and the display scaling (96 dots per inch is 100 %, 144 is
# 150 %) are the whole prefix's, so that what a program beside zav.exe reads is what it is told.
# Every Windows from 7 to 11 has Microsoft Sans Serif, the outline MS Sans Serif the windows are
# drawn in; Wine has none and would take Tahoma, which is wider: Liberation Sans, with Arial's
# widths, stands in for it, as Wine lets it stand in for Arial.
wine_present_as() {
    local version=$1 mode=$2 dpi=$3 light reg
    [ "$mode" = dark ] && light=0 || light=1
    reg=$(mktemp --suffix=.reg)
    cat >"$reg" <<EOF
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine]
"Version"="$version"

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Microsoft Sans Serif"="Liberation Sans"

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
