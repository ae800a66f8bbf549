# Sourced by the commands that say where their time went: `step NAME COMMAND...` runs a named
# step, and `print_step_times` lists each step's time at the end.
timed_steps=()
step() { # name, command...
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    timed_steps+=("$(printf '%-42s %5d s' "$name" $((SECONDS - start)))")
}

print_step_times() {
    echo "Time per step:"
    printf '  %s\n' "${timed_steps[@]}"
}
