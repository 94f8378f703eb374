#!/usr/bin/env bash
# Builds the Debian package of the player and prints the path of the .deb:
#   tools/build-deb.sh [BUILD_DIR]        (default: build-deb/)
# A Release build of the player alone (no tests, benchmarks or tools: the package holds
# only what the install rules put under /usr), stripped by CPack, whose library
# dependencies dpkg-shlibdeps reads off the binary. tools/check-deb.sh then installs the
# package on this machine and tries it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

BUILD_DIR=$(realpath -m "${1:-build-deb}")

ensure_packages $BUILD_PACKAGES $DEB_BUILD_PACKAGES

# CPack builds the preinstall target, which by default needs everything built; here the
# installed files depend on the player only.
step "Configuring $BUILD_DIR"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DOSTREL_SANITIZE=OFF -DOSTREL_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON || fail "cmake configure of $BUILD_DIR failed"
step "Building the player"
cmake --build "$BUILD_DIR" -j"$(nproc)" --target ostrel-yuv-player || fail "build of the player failed"

step "Packaging"
LOG="$BUILD_DIR/cpack.log"
(cd "$BUILD_DIR" && cpack -G DEB) 2>&1 | tee "$LOG"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "cpack failed"
DEB=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$LOG" | tail -n 1)
[ -f "$DEB" ] || fail "cpack named no .deb (see $LOG)"

step "Package: $DEB"
echo "$DEB"
