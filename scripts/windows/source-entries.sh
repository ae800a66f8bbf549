#!/usr/bin/env bash
# Prints, in apt's deb822 format, a deb-src entry for each of this machine's entries for Debian's
# own archive (same address, suite and components), so that apt-get source fetches Debian's
# sources from the archive the machine already uses. Writes nothing.
set -euo pipefail
source "$(dirname "$0")/../lib/apt-sources.sh"

entries=$(debian_archive_entries)
[ -n "$entries" ] || { echo "source-entries: this machine's apt sources name no Debian archive" >&2; exit 1; }
while read -r uri suite components; do
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' "$uri" "$suite" "$components"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n'
done <<<"$entries"
