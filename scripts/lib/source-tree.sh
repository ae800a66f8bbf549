# Sourced by the scripts that package ZAV's source or stamp what they build.

source_tree_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# ZAV's version and the time every file a build makes carries, both from debian/changelog's
# newest entry: two builds of one release give the same bytes wherever and whenever they run.
zav_version=$(dpkg-parsechangelog -l "$source_tree_root/debian/changelog" -S Version)
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_tree_root/debian/changelog" -S Timestamp)

# The source tree as it is now, each path once, NUL-terminated, in byte order: in a checkout, the
# files git tracks (less those deleted and not yet committed) and new ones it does not ignore; in
# a tree unpacked from a source tarball (which may lie inside some checkout's ignored folder),
# every file.
source_tree_files() {
    local top
    top=$(git -c safe.directory='*' -C "$source_tree_root" rev-parse --show-toplevel 2>/dev/null) || true
    if [ "$top" = "$source_tree_root" ]; then
        (cd "$source_tree_root" && git -c safe.directory="$source_tree_root" ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done)
    else
        (cd "$source_tree_root" && find . -type f -printf '%P\0')
    fi | LC_ALL=C sort -z
}

# Writes the source tree into a tar.xz archive whose files sit under PREFIX/, with every owner,
# date and order fixed, so the same files give the same bytes.
source_tree_tarball() { # archive, prefix
    source_tree_files | tar -C "$source_tree_root" --null --files-from=- --create \
        --format=pax --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
        --mode=go-w --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
        --transform="s,^,$2/," | xz -9 --threads=1 >"$1"
}

# Unpacks ZAV's source tarball into FOLDER, made anew, and prints where its source tree is: for a
# second build of the same source in a folder of another name and depth.
unpack_source_tarball() { # tarball, folder
    rm -rf "$2" && mkdir -p "$2" && tar -C "$2" -xf "$1" && echo "$2/zav-$zav_version"
}

# SOURCE_DATE_EPOCH goes into what Qt's resource compiler and the Windows linker make, and a build
# does not see it change: when it has since the last build in FOLDER, those are made anew.
renew_dated_outputs() { # build folder
    mkdir -p "$1"
    [ "$(cat "$1/source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ] || return 0
    find "$1" \( -name '*.exe' -o -path '*/.qt/rcc/qrc_*.cpp' ! -name '*_init.cpp' \) -delete
    echo "$SOURCE_DATE_EPOCH" >"$1/source-date-epoch"
}
