# Sourced by the scripts that wait for something to happen (a window, a menu, a program's end):
#   wait_until [--quiet] SECONDS WHAT COMMAND [ARGUMENT...]
# runs COMMAND, again every 0.1 s, until it succeeds (returns 0) or SECONDS have passed since the
# call; then it prints "FAIL: waited SECONDS s for WHAT" and returns 1. --quiet prints nothing, for
# a caller that tries again and says so itself. A COMMAND that hangs is stopped at the limit too,
# so the wait never outlasts it: each try runs in the background, in a subshell, where it may
# write files but cannot set the caller's variables.
wait_until() {
    local quiet=false
    [ "$1" != --quiet ] || { quiet=true; shift; }
    local seconds=$1 what=$2 now deadline left attempt timer finished status
    shift 2
    # Microseconds since the epoch; the separator of EPOCHREALTIME's fraction follows the locale.
    now=${EPOCHREALTIME//[!0-9]/}
    deadline=$((now + seconds * 1000000))
    while [ "$now" -lt "$deadline" ]; do
        printf -v left '%d.%06d' $(((deadline - now) / 1000000)) $(((deadline - now) % 1000000))
        # The caller's EXIT trap is no business of a try's; and as a shell not yet done forking
        # runs it when a signal it can catch ends it, the try and the timer are ended by SIGKILL.
        { trap - EXIT; "$@"; } &
        attempt=$!
        sleep "$left" &
        timer=$!
        status=0 finished=
        wait -n -p finished "$attempt" "$timer" || status=$?
        if [ "$finished" != "$attempt" ]; then
            kill -KILL "$attempt" 2>/dev/null || true
            wait "$attempt" 2>/dev/null || true
            break
        fi
        kill -KILL "$timer" 2>/dev/null || true
        wait "$timer" 2>/dev/null || true
        [ "$status" -ne 0 ] || return 0
        sleep 0.1
        now=${EPOCHREALTIME//[!0-9]/}
    done
    $quiet || echo "FAIL: waited $seconds s for $what" >&2
    return 1
}
