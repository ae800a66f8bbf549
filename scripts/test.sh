#!/usr/bin/env bash
# Builds the program and its tests, and runs every test three times in a row (so that state
# left over from one test to the next shows); builds the Debian package twice and checks it
# (tests/debian_package.sh); then does the same in a second build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the test. Both builds
# treat compiler warnings as errors: the code builds without any. With ZAV_SANITIZER_TESTS=no
# the second build is left out (CI runs it on one Debian only, to keep within its time).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-packages.sh" test
bash "$root/scripts/build.sh" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

run_tests() { # build directory
    (cd "$1" && ctest -j2 --output-on-failure --repeat until-fail:3)
}

echo "== tests"
run_tests "$root/build"

echo "== the Debian package"
bash "$root/tests/debian_package.sh" "$root/build-deb"

if [ "${ZAV_SANITIZER_TESTS:-yes}" = no ]; then
    echo "== no build with sanitizers (ZAV_SANITIZER_TESTS=no)"
    exit 0
fi

echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAV_SANITIZE=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$root/build-sanitize" -j2
run_tests "$root/build-sanitize"
