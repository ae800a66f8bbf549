# Sourced by the script that builds the static Qt for Windows (scripts/windows/build-qt.sh) from
# the source of the very Qt the build machine has, once, into a cache outside the checkout.
#
# The cache folder is named after Debian's full qt6-base version, a name for the target and a
# key that hashes every configure argument and whatever else the caller says the build depends
# on (a compiler and its Debian package, a toolchain file), so a change to any of them builds a
# new Qt beside the old one. Qt is built in a folder beside the cache and only a finished
# install is renamed into place: an interrupted build is never taken for a finished one. A lock
# per cache folder keeps two builds at once from removing what the other is using. A failed
# build keeps its log, and says where it is. Reports on standard error.

qt_from_source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$qt_from_source_root/scripts/lib/apt-sources.sh"
source "$qt_from_source_root/scripts/lib/cache-root.sh"
qt_cache_root=$zav_cache_root
qt_left_out_of_debian_series=$qt_from_source_root/scripts/qt-patches/left-out-of-debian-series

# Sets qt_prefix to the cache folder of a Qt built with these configure arguments, building it
# first when it is not there.
#   build_qt_from_source LABEL NAME KEY_TEXT MINUTES PATCH_FOLDER CONFIGURE_ARGUMENT...
# LABEL names the target in messages ("Windows"), NAME in the folder's name ("mingw64-gcc14");
# KEY_TEXT is whatever else the build depends on; MINUTES is how long it took here;
# PATCH_FOLDER holds the series of our own patches applied on top of Debian's.
build_qt_from_source() {
    local label=$1 name=$2 key_text=$3 minutes=$4 patches=$5
    shift 5
    local qt_version qt_upstream key folder log work
    qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev) || { echo "build-qt: qt6-base-dev is not installed" >&2; return 1; }
    qt_upstream=${qt_version%%+*}
    # Where the checkout lies does not change the Qt built (a toolchain file counts by its text,
    # in KEY_TEXT), so a fresh clone elsewhere finds the same cache folder. Our patches count by
    # their text, in the order of their series, and so does what is left out of Debian's.
    local patch_files
    patch_files=$(_qt_patch_files "$patches") || return 1
    key=$( { printf '%s\n' "$qt_version" "$key_text" "${@//$qt_from_source_root/CHECKOUT}"
        cat "$qt_left_out_of_debian_series"
        while read -r file; do [ -z "$file" ] || cat "$file"; done <<<"$patch_files"; } | sha256sum | cut -c1-10)
    folder="qt-$qt_version-$name-$key"
    qt_prefix=$qt_cache_root/$folder
    log=$qt_cache_root/$folder.log

    mkdir -p "$qt_cache_root"
    local lock
    exec {lock}>"$qt_cache_root/$folder.lock"
    if ! flock -n "$lock"; then
        echo "build-qt: another command is building or using $qt_prefix; waiting for it (at most 2 hours)" >&2
        flock -w 7200 "$lock" || { echo "build-qt: still locked after 2 hours: $qt_cache_root/$folder.lock" >&2; return 1; }
    fi
    if [ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
        echo "$label Qt $qt_upstream found in the cache: $qt_prefix" >&2
        return 0
    fi

    # The build folder sits beside the cache, so that moving the finished install in is a rename.
    work=$(mktemp -d "$qt_cache_root/qt-build.XXXXXX")
    # shellcheck disable=SC2064 # the folder is fixed now
    trap "rm -rf '$work'" EXIT
    : >"$log"

    # Each stage's time is reported, to tell what a change to the options or the source saves.
    local started=$SECONDS times
    qt_fetch_source "$qt_version" "$work" "$log" || return 1
    qt_apply_patches "$work/src" "$patches" "$log" || return 1
    mkdir "$work/build"
    times="source $((SECONDS - started)) s" && started=$SECONDS

    echo "Configuring Qt $qt_upstream for $label" >&2
    (cd "$work/build" && "$work/src/configure" -prefix "$work/install" "$@") >>"$log" 2>&1 \
        || { _qt_step_failed "configuring Qt" "$log"; return 1; }
    times+=", configure $((SECONDS - started)) s" && started=$SECONDS
    echo "Building Qt $qt_upstream for $label (about $minutes minutes on two cores; log: $log)" >&2
    cmake --build "$work/build" --parallel "$(nproc)" >>"$log" 2>&1 || { _qt_step_failed "building Qt" "$log"; return 1; }
    cmake --install "$work/build" >>"$log" 2>&1 || { _qt_step_failed "installing Qt" "$log"; return 1; }
    times+=", build and install $((SECONDS - started)) s"

    qt_copy_notices "$work/src" "$work/install" || { echo "build-qt: cannot copy Qt's licence files" >&2; return 1; }
    # Debian's source package as it was unpacked, which every download of a program linking this
    # Qt carries beside it (scripts/source-packages.sh).
    mkdir "$work/install/share/qt-source"
    cp "$work"/qt6-base_*.dsc "$work"/qt6-base_*.tar.* "$work/install/share/qt-source/"
    rm -rf "$qt_prefix"
    mv "$work/install" "$qt_prefix"
    rm -rf "$work"
    trap - EXIT
    echo "$label Qt $qt_upstream built into $qt_prefix ($times)" >&2
}

# Fetches the source of Debian's qt6-base VERSION into FOLDER/src, logging to LOG. The source
# package comes from the machine's own Debian archive, through a private source list made from
# the machine's Debian entries: /etc/apt and apt's own lists stay as they were.
qt_fetch_source() { # version, folder, log
    local version=$1 work=$2 log=$3 apt_dir=$2/apt
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial"
    : >"$apt_dir/none.list"
    debian_source_entries >"$apt_dir/parts/debian-sources.sources" || return 1
    local private_apt=(-o "Dir::Etc::SourceList=$apt_dir/none.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    echo "Fetching the source of qt6-base $version" >&2
    apt-get "${private_apt[@]}" update >>"$log" 2>&1 || { _qt_step_failed "reading the source lists" "$log"; return 1; }
    (cd "$work" && apt-get "${private_apt[@]}" source --download-only "qt6-base=$version") >>"$log" 2>&1 \
        || { _qt_step_failed "fetching the source" "$log"; return 1; }
    (cd "$work" && dpkg-source --skip-patches -x qt6-base_*.dsc src) >>"$log" 2>&1 \
        || { _qt_step_failed "unpacking the source" "$log"; return 1; }
    # Debian's patch series as Debian builds it, less what a static cross build must not have.
    # A series that cannot be read, or a patch left out that the series no longer names, stops the
    # build: either would change what is built without a word (Debian's security patches skipped,
    # or a reason kept for a patch that is gone).
    local series=$work/src/debian/patches/series left_out
    [ -r "$series" ] || { echo "build-qt: Debian's patch series cannot be read: $series" >&2; return 1; }
    while read -r left_out; do
        case "$left_out" in '' | '#'*) continue ;; esac
        grep -q -x -F "$left_out" "$series" || {
            echo "build-qt: $left_out, left out in $qt_left_out_of_debian_series, is no longer in Debian's series" >&2
            return 1
        }
    done <"$qt_left_out_of_debian_series"
    local status=0
    grep -v -x -F -f <(grep -v -e '^#' -e '^$' "$qt_left_out_of_debian_series") "$series" >"$series.ours" || status=$?
    [ "$status" -le 1 ] || { echo "build-qt: cannot read Debian's patch series $series" >&2; return 1; }
    mv "$series.ours" "$series"
    qt_apply_patches "$work/src" "$work/src/debian/patches" "$log" || return 1
}

# The patch files a series folder names in its "series" file, one a line, in order.
_qt_patch_files() { # patch folder
    local patch
    [ -f "$1/series" ] || { echo "build-qt: $1/series is missing" >&2; return 1; }
    while read -r patch; do
        case "$patch" in '' | '#'*) continue ;; esac
        [ -f "$1/$patch" ] || { echo "build-qt: $1/series names $patch, which is not there" >&2; return 1; }
        echo "$1/$patch"
    done <"$1/series"
}

# Applies the patches of a series folder to the source in FOLDER, in order, each exactly where it
# says (no fuzz: a hunk whose context has moved, in a new Debian revision, is not placed by
# guesswork); a patch that does not apply stops the build with its name.
qt_apply_patches() { # source folder, patch folder, log
    local source=$1 log=$3 files file
    files=$(_qt_patch_files "$2") || return 1
    while read -r file; do
        [ -n "$file" ] || continue
        echo "Applying $file" >>"$log"
        patch -d "$source" -p1 --forward --batch --fuzz=0 <"$file" >>"$log" 2>&1 \
            || { echo "build-qt: the patch $file does not apply to Qt's source" >&2; return 1; }
    done <<<"$files"
}

_qt_step_failed() { # step, log
    tail -n 60 "$2" >&2
    echo "build-qt: $1 failed; the whole log is $2" >&2
}

# Copies what a program linked with this Qt must carry beside it: Qt's licence texts and, for each
# third-party component in Qt's source, its attribution (qt_attribution.json) with the licence
# files it names that the source has, in the same folders, under PREFIX/share/qt-notices.
# scripts/notices.py reads them and stops, naming it, at any licence file missing for a
# component the program contains.
qt_copy_notices() { # source folder, install prefix
    python3 - "$1" "$2/share/qt-notices" <<'EOF_PYTHON'
import json, pathlib, shutil, sys
source, notices = map(pathlib.Path, sys.argv[1:])
shutil.copytree(source / "LICENSES", notices / "LICENSES")
for attribution in sorted(source.glob("**/qt_attribution.json")):
    folder = attribution.parent
    copied = [attribution.name]
    # Some of Qt's attribution files hold tabs inside strings, which strict JSON refuses.
    entries = json.loads(attribution.read_text(encoding="utf-8"), strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        names = entry.get("LicenseFile", [])
        copied += [name for name in (names if isinstance(names, list) else [names]) if (folder / name).is_file()]
    for name in copied:
        target = notices / folder.relative_to(source) / name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(folder / name, target)
EOF_PYTHON
}

# The configure options both static Qts share: only what zav and its tests use (widgets, gui,
# core and testlib), leaving out the widgets and formats the program never shows, and a unity
# build, which halves the build time. Qt writes a bill of materials (SPDX) of what it built:
# the notices of a build are taken from it (scripts/notices.py).
qt_common_configure_options=(
    -release -static -optimize-size -unity-build
    -sbom -no-sbom-json -no-sbom-verify
    -nomake examples -nomake tests
    -no-dbus -no-icu -no-glib
    -no-feature-vulkan -no-feature-tabletevent
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-feature-sessionmanager -no-feature-pdf
    -no-feature-mimetype-database
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
    -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-colordialog -no-feature-fontdialog
    -no-feature-filedialog -no-feature-wizard -no-feature-mdiarea -no-feature-systemtrayicon
    -no-feature-movie
    -no-gif -no-libjpeg
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
)

# The host Qt the cross builds take their tools (moc, rcc, uic) from: the machine's own.
qt_host_prefix=/usr
qt_host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
