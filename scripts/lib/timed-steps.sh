# Sourced by the commands that say where their time went: `step NAME COMMAND...` runs a named
# step, and `print_step_times` lists each step's time at the end.
timed_steps=()
# Its variables' names are its own: a step's command that is a shell function sees them.
step() { # name, command...
    local step_name=$1 step_started=$SECONDS
    shift
    echo "== $step_name"
    "$@"
    timed_steps+=("$(printf '%-42s %5d s' "$step_name" $((SECONDS - step_started)))")
}

print_step_times() {
    echo "Time per step:"
    printf '  %s\n' "${timed_steps[@]}"
}
