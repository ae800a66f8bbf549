#!/usr/bin/env bash
# Prints, in apt's deb822 format, a deb-src entry for each Debian archive entry this machine is
# configured with (same address, suites, components and key), so that apt-get source can fetch
# Debian's own sources from the archive the machine already uses. Writes nothing.
set -euo pipefail
shopt -s nullglob

# deb822 files: each stanza whose types include "deb", again as a deb-src stanza.
for file in /etc/apt/sources.list.d/*.sources; do
    awk '
        function flush() { if (has_deb && text != "") printf "Types: deb-src\n%s\n", text; text = ""; has_deb = 0 }
        /^[[:space:]]*$/ { flush(); next }
        /^#/ { next }
        /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") has_deb = 1; next }
        { text = text $0 "\n" }
        END { flush() }
    ' "$file"
done

# One-line format: "deb [options] URI SUITE COMPONENT..." as a stanza of its own.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '$1 == "deb" {
        i = 2; options = ""
        if ($i ~ /^\[/) { while ($i !~ /\]$/) options = options " " $(i++); options = options " " $(i++) }
        components = ""; for (j = i + 2; j <= NF; j++) components = components " " $j
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n", $i, $(i + 1), components
        if (match(options, /signed-by=[^] ]+/)) printf "Signed-By: %s\n", substr(options, RSTART + 10, RLENGTH - 10)
        printf "\n"
    }' "$file"
done
