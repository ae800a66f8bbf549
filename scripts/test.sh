#!/usr/bin/env bash
# Builds the program and its tests and runs every test three times in a row, so that state left
# over from one test to the next shows (CMake workflow preset "linux", in build/linux); builds the
# Debian package twice and checks it (tests/debian_package.sh, in build/deb); then does the same
# with AddressSanitizer and UndefinedBehaviorSanitizer (preset "sanitizers"), where any report
# fails the test. Compiler warnings are errors. With ZAV_SANITIZER_TESTS=no the sanitizer build is
# left out (CI runs it on one Debian only, to keep within its time). Prints where each step's
# time went.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/timed-steps.sh

step "packages" bash scripts/install-packages.sh test
step "tests" cmake --workflow --preset linux
step "the Debian package" bash tests/debian_package.sh build/deb
if [ "${ZAV_SANITIZER_TESTS:-yes}" = no ]; then
    echo "== no build with sanitizers (ZAV_SANITIZER_TESTS=no)"
else
    step "tests with AddressSanitizer and UndefinedBehaviorSanitizer" cmake --workflow --preset sanitizers
fi
print_step_times
