# Sourced by the scripts that enter the Debian 13 root (scripts/debian-13.sh), give its users
# their IDs there (tests/package_tests.sh) or give an ordinary user the IDs it needs for the root
# (.ci/run). An ordinary user enters the root in a user namespace made of the first range of
# subordinate IDs that /etc/subuid and /etc/subgid give it (unshare --map-auto): there, the first
# 65,536 IDs are the root's own users, and the second 65,536 are the subordinate IDs of the root's
# user zav, for the package tests' roots that it makes in turn.
# shellcheck disable=SC2034 # read by the scripts that source this one
subids_for_root=65536
subids_for_root_and_zav=131072
subids_of_zav_in_root="$subids_for_root-$((subids_for_root_and_zav - 1))"

# The size of the first range FILE gives USER, by name or by number, as unshare takes it; 0 when
# it gives none.
first_subid_range() { # file, user
    local number
    number=$(id -u "$2" 2>/dev/null) || number=-
    awk -F: -v name="$2" -v number="$number" '($1 == name || $1 == number) && !found { print $3; found = 1 }
        END { if (!found) print 0 }' "$1" 2>/dev/null || echo 0
}

# The first ID after every range of both files, and never below 100,000, where useradd starts.
first_free_subid() {
    { cat /etc/subuid /etc/subgid 2>/dev/null || true; } |
        awk -F: '{ end = $2 + $3; if (end > last) last = end } END { print (last > 100000 ? last : 100000) }'
}

# Fails, saying how to give them, unless USER's first ranges in /etc/subuid and /etc/subgid each
# hold COUNT IDs.
check_subids() { # user, count
    local file count first
    for file in /etc/subuid /etc/subgid; do
        count=$(first_subid_range "$file" "$1")
        [ "$count" -lt "$2" ] || continue
        first=$(first_free_subid)
        echo "$1 needs $2 subordinate IDs in one range for the Debian 13 root's users" \
            "($([ "$count" -eq 0 ] && echo "$file gives it none" || echo "its first range in $file has $count"));" \
            "remove its ranges (usermod --del-subuids, --del-subgids) and give it one:" \
            "sudo usermod --add-subuids $first-$((first + $2 - 1)) --add-subgids $first-$((first + $2 - 1)) $1" >&2
        return 1
    done
}

# Run by root: gives USER, unless its first ranges already hold them, one range of IDs for the
# root's users and zav's, in both files, after every other user's.
give_subids() { # user
    check_subids "$1" "$subids_for_root_and_zav" 2>/dev/null && return 0
    local first number
    number=$(id -u "$1")
    sed -i -e "/^$1:/d" -e "/^$number:/d" /etc/subuid /etc/subgid
    first=$(first_free_subid)
    /usr/sbin/usermod --add-subuids "$first-$((first + subids_for_root_and_zav - 1))" \
        --add-subgids "$first-$((first + subids_for_root_and_zav - 1))" "$1"
}
