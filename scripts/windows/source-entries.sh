#!/usr/bin/env bash
# Adds a deb-src entry for each Debian archive entry this machine is configured with (same
# address, suites and components), so that apt-get source can fetch Debian's own sources.
set -euo pipefail
target=/etc/apt/sources.list.d/zav-deb-src.sources
shopt -s nullglob

{
    # deb822 files: copy each stanza whose types include "deb", as a deb-src stanza.
    for file in /etc/apt/sources.list.d/*.sources; do
        [ "$file" = "$target" ] && continue
        awk '
            function flush() { if (has_deb && text != "") printf "Types: deb-src\n%s\n", text; text = ""; has_deb = 0 }
            /^[[:space:]]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") has_deb = 1; next }
            { text = text $0 "\n" }
            END { flush() }
        ' "$file"
    done
} >"$target"

# One-line format: the same line with deb-src.
cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed -n 's/^deb[[:space:]]/deb-src /p' >"${target%.sources}.list" || true

echo "Added source entries in $target"
bash "$(dirname "$0")/../install-packages.sh" refresh
