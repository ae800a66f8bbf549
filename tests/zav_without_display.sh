#!/usr/bin/env bash
# Without any display the program says so in one line and fails, rather than crashing.
zav=${1:?path to zav}
set +e
message=$("$zav" 2>&1)
status=$?
set -e
echo "status $status: $message"
[ "$status" -ne 0 ] && [ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] && [[ "$message" == *display* ]]
