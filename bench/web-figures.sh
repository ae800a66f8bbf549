#!/usr/bin/env bash
# The web build's figures (bench/web_figures.py) after `bash scripts/web.sh`: builds the
# searches' plain timer natively beside the web one (preset "linux", in build/linux), and runs
# the page, the commands and both timers. On Debian 12 it runs inside the Debian 13 root, where
# the web build was made.
#   bash bench/web-figures.sh [--rounds N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/debian-release.sh"
run_on_debian_13 bench/web-figures.sh "$@"
[ -f "$root/build/web/page/zav.wasm" ] || { echo "no web build; run: bash scripts/web.sh" >&2; exit 1; }
bash "$root/scripts/install-packages.sh" test
(cd "$root" && cmake --preset linux >/dev/null)
cmake --build "$root/build/linux" --target zav_search_times >/dev/null
python3 "$root/bench/web_figures.py" "$root/build/web/page" "$root/build/linux/bench/zav_search_times" \
    "$root/build/web/bench/zav_search_times.js" "$@"
