# Sourced by the scripts that package ZAV's source or stamp what they build.

source_tree_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# ZAV's version and the time every file a build makes carries, both from debian/changelog's
# newest entry: two builds of one release give the same bytes wherever and whenever they run.
zav_version=$(dpkg-parsechangelog -l "$source_tree_root/debian/changelog" -S Version)
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_tree_root/debian/changelog" -S Timestamp)

# The source tree as it is now, each path once and NUL-terminated: in a checkout, the files git
# tracks (less those deleted and not yet committed) and new ones it does not ignore; in a tree
# unpacked from a source tarball, every file.
source_tree_files() {
    if git -c safe.directory="$source_tree_root" -C "$source_tree_root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source_tree_root" && git -c safe.directory="$source_tree_root" ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done)
    else
        (cd "$source_tree_root" && find . -type f -printf '%P\0')
    fi
}

# Writes the source tree into a tar.xz archive whose files sit under PREFIX/, with every owner,
# date and order fixed, so the same files give the same bytes.
source_tree_tarball() { # archive, prefix
    source_tree_files | tar -C "$source_tree_root" --null --files-from=- --create \
        --sort=name --format=pax --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
        --mode=go-w --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
        --transform="s,^,$2/," | xz -9 --threads=1 >"$1"
}
