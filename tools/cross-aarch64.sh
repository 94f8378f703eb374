#!/usr/bin/env bash
# Builds the conversion for aarch64, where none of the x86-64 kernels exist, and runs its
# proofs there under qemu (tests/cross/conversion_check.cpp):
#   tools/cross-aarch64.sh [BUILD_DIR]        (default: build-arm64/)
# Qt is not installed for aarch64, so this compiles the Qt-free conversion files and the
# check straight with the cross compiler rather than through CMake. Prints one line per
# check and "N passed, M failed"; exits non-zero on a failure. About two minutes, nearly
# all of it the checks under emulation.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

BUILD_DIR=$(realpath -m "${1:-build-arm64}")
CXX=aarch64-linux-gnu-g++

ensure_packages g++-aarch64-linux-gnu qemu-user

# The files of ostrel_source that make up the conversion (the layouts, the colour choices
# and the kernels every CPU has), and the check.
SOURCES=(
  source/convert/yuvconvert.cpp source/convert/classicframe.cpp source/convert/streamedpicture.cpp
  source/kernels/yuvconvert_portable.cpp source/kernels/yuvconvert_stream.cpp
  source/convert/frameconvert.cpp source/kernels/frameunpack.cpp source/kernels/layoutrows.cpp source/convert/rgbframe.cpp
  source/kernels/kerneltable.cpp source/kernels/cpulevel.cpp
  source/layout/yuvlayout.cpp source/colour/colourchoice.cpp
  source/colour/standardcolours.cpp source/convert/standardframe.cpp source/kernels/standardrow_portable.cpp
  source/kernels/standardrow_repair.cpp
  tests/cross/conversion_check.cpp
)

# aarch64 has fused multiply-add and x86-64's baseline has not: no file may fuse the
# roundings of the formula and its reference, so none is built with contraction.
FLAGS=(-std=c++17 -O3 -Wall -Wextra -ffp-contract=off -Isource -Itests/source)

step "Building for aarch64 in $BUILD_DIR"
mkdir -p "$BUILD_DIR"
OBJECTS=()
for src in "${SOURCES[@]}"; do
  OBJECTS+=("$BUILD_DIR/$(basename "${src%.cpp}").o")
  "$CXX" "${FLAGS[@]}" -c "$src" -o "${OBJECTS[-1]}" || fail "compiling $src for aarch64 failed"
done
"$CXX" -o "$BUILD_DIR/conversion_check" "${OBJECTS[@]}" || fail "linking for aarch64 failed"

step "Running the checks under qemu-aarch64"
start=$SECONDS
status=0
qemu-aarch64 -L /usr/aarch64-linux-gnu "$BUILD_DIR/conversion_check" || status=$?
printf 'Ran in %d s under qemu.\n' $((SECONDS - start))
exit "$status"
