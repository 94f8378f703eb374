#!/usr/bin/env bash
# Builds the project twice and runs every test in both builds, headless when there is no
# display: first with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), then
# the normal build (build/), whose CTest summary closes the output. A sanitizer finding
# fails the test that has it. Then builds the fuzz targets alone with clang (build-fuzz/)
# and runs each for FUZZ_SECONDS (30 by default) on a copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

ensure_packages $BUILD_PACKAGES $HEADLESS_PACKAGES $BENCH_PACKAGES $JUDGE_PACKAGES $FUZZ_PACKAGES

run_suite() {
  local dir=$1
  step "Running the tests in $dir"
  (cd "$dir" && with_display ctest --output-on-failure -j2) || fail "tests failed in $dir"
}

build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON -DOSTREL_BENCH=OFF
run_suite build-asan

build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build

step "Configuring build-fuzz"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_FUZZ=ON -DOSTREL_BENCH=OFF \
  || fail "cmake configure of build-fuzz failed"
step "Building the fuzz targets in build-fuzz"
cmake --build build-fuzz -j"$(nproc)" --target fuzzers || fail "build of the fuzz targets failed"
step "Running the fuzz targets"
tests/fuzz/run-fuzzers.sh build-fuzz "${FUZZ_SECONDS:-30}" || fail "a fuzz target failed (inputs in build-fuzz/fuzz-findings/)"
