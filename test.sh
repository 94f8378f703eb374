#!/usr/bin/env bash
# Builds the project twice and runs every test in both builds, headless when there is no
# display: first with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), then
# the normal build (build/), whose CTest summary closes the output.
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

ensure_packages $BUILD_PACKAGES $HEADLESS_PACKAGES $BENCH_PACKAGES

run_suite() {
  local dir=$1
  step "Running the tests in $dir"
  (cd "$dir" && with_display ctest --output-on-failure -j2) || fail "tests failed in $dir"
}

# Sanitizer findings abort the test that has them.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON -DOSTREL_BENCH=OFF
run_suite build-asan

build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build
