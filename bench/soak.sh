#!/usr/bin/env bash
# Soak of the player's window: 100,000 frames of a small clip at the highest rate, 2,000 of
# a 4K clip, and 1,000 cycles of opening files of every layout and many sizes, all in one
# process on an X server (a fresh Xvfb when there is no display). Builds ostrel-soak when
# needed, makes the clips it asks for, runs it and leaves its report: resident memory and
# its peak at the start and after each phase, PASS or FAIL on growth beyond noise, and a
# clean exit. The clips live on /dev/shm when it has room (else /tmp) and are removed.
#
#   bench/soak.sh [build folder, default build] [small frames] [4K frames] [open cycles]
#
# A sanitizer build folder (-DOSTREL_SANITIZE=ON) runs the same soak under AddressSanitizer,
# whose leak report at exit then fails the run; shorter counts suit it, e.g. 5000 200 100.
set -euo pipefail
Build=$(realpath -m "${1:-$(dirname "$0")/../build}")
cd "$(dirname "$0")/.."
source tools/common.sh

ensure_packages $BUILD_PACKAGES $HEADLESS_PACKAGES
if [ ! -f "$Build/CMakeCache.txt" ]; then
  step "Configuring $Build"
  cmake -S . -B "$Build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_BENCH=ON || fail "cmake configure of $Build failed"
elif ! grep -q '^OSTREL_BENCH:BOOL=ON' "$Build/CMakeCache.txt"; then
  cmake -S . -B "$Build" -DOSTREL_BENCH=ON || fail "cmake configure of $Build failed"
fi
step "Building ostrel-soak in $Build"
cmake --build "$Build" -j"$(nproc)" --target ostrel-soak || fail "build of ostrel-soak failed"
Soak=$Build/bench/ostrel-soak

# Each line: name, raw or y4m, width, height, layout code, frames, bytes a frame. Only the
# first frames of a large raw clip hold data; the rest is a hole, read as zeros from the
# page cache at no cost in memory, and converted and drawn like any other frame.
Clips=$("$Soak" --clips) || fail "ostrel-soak --clips failed"
WrittenBytes=0
while read -r Name Kind W H Layout Frames Bytes; do
  Written=$(( Frames * Bytes <= 16 << 20 ? Frames : 2 ))
  WrittenBytes=$(( WrittenBytes + Written * Bytes ))
done <<< "$Clips"
Base=${TMPDIR:-/tmp}
if [ -w /dev/shm ] && [ "$(df -B1 --output=avail /dev/shm | tail -n 1)" -gt $(( 2 * WrittenBytes )) ]; then
  Base=/dev/shm
fi
Work=$(mktemp -d -p "$Base" ostrel-soak-XXXXXX)
trap 'rm -rf "$Work"' EXIT

step "Writing the clips in $Work ($(( WrittenBytes >> 20 )) MiB of data)"
while read -r Name Kind W H Layout Frames Bytes; do
  File=$Work/$Name
  if [ "$Kind" = y4m ]; then
    case $Layout in
      0) Chroma=420jpeg ;; 1) Chroma=422 ;; 2) Chroma=444 ;;
      *) fail "no Y4M colour space for layout $Layout" ;;
    esac
    {
      printf 'YUV4MPEG2 W%d H%d F25:1 C%s\n' "$W" "$H" "$Chroma"
      for (( n = 0; n < Frames; ++n )); do
        printf 'FRAME\n'
        head -c "$Bytes" /dev/urandom
      done
    } > "$File"
  else
    Written=$(( Frames * Bytes <= 16 << 20 ? Frames : 2 ))
    head -c $(( Written * Bytes )) /dev/urandom > "$File"
    truncate -s $(( Frames * Bytes )) "$File"
  fi
done <<< "$Clips"

step "Running $Soak"
export XDG_RUNTIME_DIR=$Work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Frames that stop coming end the run from inside; this bounds a hang anywhere else.
with_display timeout --signal=ABRT 3h "$Soak" "$Work" "${@:2}"
