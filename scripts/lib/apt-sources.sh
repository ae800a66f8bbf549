# Sourced by scripts that fetch from the Debian archive this machine already uses.

# This machine's entries for Debian's own archive, one a line: "URI SUITE COMPONENT", as apt
# itself reads its sources (apt-get indextargets): those whose Release file apt has checked
# against a key it trusts and which names Debian as its origin, so that a third-party
# repository never counts, whatever its address. apt knows them once it has read the package
# lists.
debian_archive_entries() {
    apt-get indextargets --format '$(TRUSTED) $(ORIGIN) $(SITE) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
        sed -n 's/^yes Debian //p' | sort -u
}

# Prints, in apt's deb822 format, a deb-src entry for each of Debian's entries above (same
# address, suite and components), so that apt-get source fetches Debian's sources from the
# archive the machine already uses. Fails when there is none.
debian_source_entries() {
    local entries uri suite components
    entries=$(debian_archive_entries)
    [ -n "$entries" ] || { echo "apt-sources: apt knows no Debian archive here (are the package lists read? apt-get update)" >&2; return 1; }
    while read -r uri suite components; do
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' "$uri" "$suite" "$components"
        printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n'
    done <<<"$entries"
}
