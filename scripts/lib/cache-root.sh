# Sourced by the scripts that keep what they make once, outside the checkout (the Debian 13 root,
# the package tests' testbeds): in ZAV_CACHE when it is set (CI gives root and its ordinary user
# one), else in ZAV's folder of the user's own cache folder.
zav_cache_root=${ZAV_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zav}
