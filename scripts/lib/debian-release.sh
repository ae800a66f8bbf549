# Sourced by scripts that depend on the Debian release they run on.

# The major release number of this machine's Debian (12, 13, ...). A release still in the
# making (testing, unstable) has no number yet and counts as newer than any released one.
debian_release() {
    local VERSION_ID=
    [ -r /etc/os-release ] && . /etc/os-release
    echo "${VERSION_ID:-99}"
}

# On a machine older than Debian 13, runs the calling script again inside the Debian 13 root
# (scripts/debian-13.sh), with the checkout mounted at the same place, and never returns; on
# Debian 13 or newer it returns at once. SCRIPT is the caller's path within the checkout.
run_on_debian_13() { # script, arguments...
    if [ "$(debian_release)" -lt 13 ]; then
        exec bash "$(dirname "${BASH_SOURCE[0]}")/../debian-13.sh" bash "$@"
    fi
}
