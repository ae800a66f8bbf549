# Sourced by scripts that fetch from the Debian archive this machine already uses.

# This machine's entries for Debian's own archive, one a line: "URI SUITE COMPONENT...".
# Both of apt's formats are read (deb822 .sources and one-line .list). An entry counts as
# Debian's when its suite is a Debian release (a code name or stable, testing, ..., with
# -updates, -security or -backports) and it is signed by Debian's archive keyring or names no
# key: a third-party repository never does both, whatever its address says.
debian_archive_entries() {
    local files=()
    shopt -s nullglob
    files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    shopt -u nullglob
    local file
    for file in "${files[@]}"; do
        [ -f "$file" ] || continue
        case "$file" in
            *.sources) awk '
                function flush(   i, j) {
                    if (is_deb && enabled)
                        for (i = 1; i <= n_uris; i++) for (j = 1; j <= n_suites; j++)
                            print uris[i], suites[j], (key == "" ? "-" : key), components
                    is_deb = 0; enabled = 1; n_uris = 0; n_suites = 0; key = ""; components = ""
                }
                BEGIN { enabled = 1 }
                /^[[:space:]]*#/ { next }
                /^[[:space:]]*$/ { flush(); next }
                tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") is_deb = 1 }
                tolower($1) == "enabled:" { enabled = (tolower($2) != "no") }
                tolower($1) == "uris:" { for (i = 2; i <= NF; i++) uris[++n_uris] = $i }
                tolower($1) == "suites:" { for (i = 2; i <= NF; i++) suites[++n_suites] = $i }
                tolower($1) == "signed-by:" { key = $2 }
                tolower($1) == "components:" { for (i = 2; i <= NF; i++) components = components " " $i }
                END { flush() }' "$file" ;;
            *) awk '$1 == "deb" {
                i = 2; key = "-"
                if ($i ~ /^\[/) {
                    for (; ; i++) {
                        if (match($i, /signed-by=[^]]+/)) key = substr($i, RSTART + 10, RLENGTH - 10)
                        if ($i ~ /\]$/) break
                    }
                    i++
                }
                components = ""; for (j = i + 2; j <= NF; j++) components = components " " $j
                print $i, $(i + 1), key, components
            }' "$file" ;;
        esac
    done | awk '
        $2 ~ /^(buster|bullseye|bookworm|trixie|forky|duke|sid|oldoldstable|oldstable|stable|testing|unstable)(-updates|-security|-backports)?(\/updates)?$/ \
            && ($3 == "-" || $3 ~ /\/debian-archive-[^\/]*$/) {
            $3 = ""; sub(/  +/, " "); print }'
}

# Prints, in apt's deb822 format, a deb-src entry for each of Debian's entries above (same
# address, suite and components), so that apt-get source fetches Debian's sources from the
# archive the machine already uses. Fails when there is none.
debian_source_entries() {
    local entries uri suite components
    entries=$(debian_archive_entries)
    [ -n "$entries" ] || { echo "apt-sources: this machine's apt sources name no Debian archive" >&2; return 1; }
    while read -r uri suite components; do
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' "$uri" "$suite" "$components"
        printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n'
    done <<<"$entries"
}
