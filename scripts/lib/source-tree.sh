# Sourced by the scripts that package ZAV's source or stamp what they build.

source_tree_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# ZAV's version and the time every file a build makes carries, both from debian/changelog's
# newest entry: two builds of one release give the same bytes wherever and whenever they run.
zav_version=$(dpkg-parsechangelog -l "$source_tree_root/debian/changelog" -S Version)
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_tree_root/debian/changelog" -S Timestamp)

# The source tree as it is now, each path once, NUL-terminated, in byte order: in a checkout, the
# files git tracks (less those deleted and not yet committed) and new ones it does not ignore; in
# a tree unpacked from a source tarball (which may lie inside some checkout's ignored folder), or
# a checkout whose git metadata is out of reach (a worktree seen from the Debian 13 root), every
# file but git's own and those in the folders .gitignore names (builds, caches, npm's modules).
source_tree_files() {
    local top
    top=$(git -c safe.directory='*' -C "$source_tree_root" rev-parse --show-toplevel 2>/dev/null) || true
    if [ "$top" = "$source_tree_root" ]; then
        (cd "$source_tree_root" && git -c safe.directory="$source_tree_root" ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done)
    else
        (cd "$source_tree_root" && find . \( -path './.git' -o -path './build*' -o -name __pycache__ -o -name node_modules \) \
            -prune -o -type f -printf '%P\0')
    fi | LC_ALL=C sort -z
}

# Copies the source tree as it is now into FOLDER, made anew. The copies' modes follow the umask,
# and the source package keeps them: one umask (022), whatever the user's, so that the same
# files give the same bytes.
copy_source_tree() { # folder
    (umask 022 && rm -rf "$1" && mkdir -p "$1" &&
        source_tree_files | (cd "$source_tree_root" && xargs -0 cp --parents -t "$1"))
}

# ZAV's source package, made from the source tree as it is now by Debian's own tool: the package
# is "3.0 (native)", so dpkg-source writes zav_VERSION.dsc and zav_VERSION.tar.xz into FOLDER,
# every time stamp SOURCE_DATE_EPOCH's.
make_source_package() { # folder
    local work status=0
    work=$(mktemp -d)
    copy_source_tree "$work/zav-$zav_version" &&
        (cd "$work" && umask 022 && dpkg-source -b "zav-$zav_version" >/dev/null) &&
        mv "$work/zav_$zav_version.dsc" "$work/zav_$zav_version.tar.xz" "$1/" || status=$?
    rm -rf "$work"
    return "$status"
}

# Unpacks ZAV's source package into FOLDER, made anew, and prints where its source tree is: for a
# second build of the same source in a folder of another name and depth.
unpack_source_package() { # .dsc, folder
    rm -rf "$2" && mkdir -p "$2" && (umask 022 && dpkg-source -x "$1" "$2/zav-$zav_version" >/dev/null) &&
        echo "$2/zav-$zav_version"
}

# SOURCE_DATE_EPOCH goes into the header the Windows linker writes, and a build does not see it
# change: when it has since the last build in FOLDER, the executables are linked anew.
renew_dated_outputs() { # build folder
    mkdir -p "$1"
    [ "$(cat "$1/source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ] || return 0
    find "$1" -name '*.exe' -delete
    echo "$SOURCE_DATE_EPOCH" >"$1/source-date-epoch"
}

files_under() { # folder: its files' paths within it, one a line, in byte order
    (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort)
}

# What was built from this checkout into FIRST, built again without the tests from the source
# package beside it (FIRST/zav_VERSION.dsc), unpacked in a folder of another name and depth, must
# be the same bytes: so that the source package is the whole source. BUILD is a command run as
# `BUILD SOURCE_TREE OUTPUT_FOLDER`, which builds from SOURCE_TREE into OUTPUT_FOLDER; the files
# compared are the FILEs named, or, with none named, every file of FIRST, and OUTPUT_FOLDER must
# hold no other.
same_bytes_from_source_package() { # first outputs, build command, [file...]
    local first=$1 build=$2 again source_tree output
    shift 2
    again=$first-again/in/another/folder
    output=$again/build
    source_tree=$(unpack_source_package "$first/zav_$zav_version.dsc" "$again") ||
        { echo "FAIL: cannot unpack $first/zav_$zav_version.dsc"; return 1; }
    "$build" "$source_tree" "$output" || { echo "FAIL: the build from the source package in $source_tree failed"; return 1; }
    local files=("$@")
    if [ ${#files[@]} -eq 0 ]; then
        mapfile -t files < <(files_under "$first")
        [ "$(files_under "$output")" = "$(files_under "$first")" ] || { echo "FAIL: $output does not hold the files of $first"; return 1; }
    fi
    bash "$source_tree_root/tests/same_bytes.sh" "$first" "$output" "${files[@]}"
}
