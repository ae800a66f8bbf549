# Sourced by scripts that depend on the Debian release they run on.

# The major release number of this machine's Debian (12, 13, ...). A release still in the
# making (testing, unstable) has no number yet and counts as newer than any released one.
debian_release() {
    local VERSION_ID=
    [ -r /etc/os-release ] && . /etc/os-release
    echo "${VERSION_ID:-99}"
}
