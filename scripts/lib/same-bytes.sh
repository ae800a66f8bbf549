# Sourced by the checks that build something twice and expect the same bytes.

# Says "same: NAME" for each file that is the same bytes in both folders, or a FAIL line naming
# both folders; returns non-zero when any differs or is missing.
same_bytes() { # first folder, second folder, name...
    local first=$1 second=$2 name status=0
    shift 2
    for name in "$@"; do
        if cmp -s "$first/$name" "$second/$name"; then
            echo "same: $name"
        else
            echo "FAIL: $name differs between $first and $second (diffoscope, Debian's package of that name, shows where)"
            status=1
        fi
    done
    return "$status"
}
