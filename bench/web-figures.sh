#!/usr/bin/env bash
# The web page's figures (bench/web_figures.py) after `bash scripts/web.sh`: brings Lighthouse
# from npm (pinned, bench/web/package-lock.json) and builds the searches' plain timer natively
# (preset "linux", in build/linux) on this machine, then measures the page, Lighthouse's scores,
# the commands and both timers in Chromium; on Debian 12 that part runs inside the Debian 13
# root, where the page was built.
#   bash bench/web-figures.sh [--rounds N] [--qt-page]     (options go to web_figures.py)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/debian-release.sh"
if [ "${1:-}" != --inside ]; then
    [ -f "$root/build/web/page/zav.wasm" ] || { echo "no web build; run: bash scripts/web.sh" >&2; exit 1; }
    command -v npm >/dev/null || bash "$root/scripts/install-packages.sh" npm
    (cd "$root/bench/web" && npm ci --no-audit --no-fund --loglevel=error)
    bash "$root/scripts/install-packages.sh" test
    (cd "$root" && cmake --preset linux >/dev/null)
    cmake --build "$root/build/linux" --target zav_search_times >/dev/null
    run_on_debian_13 bench/web-figures.sh --inside "$@"
else
    shift
fi
python3 "$root/bench/web_figures.py" "$root/build/web/page" --native "$root/build/linux/bench/zav_search_times" \
    --web "$root/build/web/bench/zav_search_times.js" \
    --lighthouse "$root/bench/web/node_modules/lighthouse/cli/index.js" "$@"
