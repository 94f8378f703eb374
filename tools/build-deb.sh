#!/usr/bin/env bash
# Builds the Debian package of the player and prints the path of the .deb:
#   tools/build-deb.sh [BUILD_DIR]        (default: build-deb/)
# A Release build of the player and the files the build writes for it (no tests or
# benchmarks: the package holds only what the install rules put under /usr), stripped by
# CPack, whose library dependencies dpkg-shlibdeps reads off the binary. Fails when lintian
# finds an error or a warning in the package. tools/check-deb.sh then installs the package
# on this machine and tries it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

BUILD_DIR=$(realpath -m "${1:-build-deb}")

ensure_packages $BUILD_PACKAGES $DEB_BUILD_PACKAGES

# CPack builds the preinstall target, which by default needs everything built; here the
# installed files depend on the targets built below only. The compiler and linker flags
# are Debian's, with all its hardening, which lintian looks for in the binary.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
step "Configuring $BUILD_DIR"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DOSTREL_SANITIZE=OFF -DOSTREL_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" || fail "cmake configure of $BUILD_DIR failed"
step "Building the player, its manual page and completion, and the changelog"
cmake --build "$BUILD_DIR" -j"$(nproc)" --target ostrel-yuv-player cli-docs debian-docs \
  || fail "build of the packaged files failed"

step "Packaging"
LOG="$BUILD_DIR/cpack.log"
(cd "$BUILD_DIR" && cpack -G DEB) 2>&1 | tee "$LOG"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "cpack failed"
DEB=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$LOG" | tail -n 1)
[ -f "$DEB" ] || fail "cpack named no .deb (see $LOG)"

step "Checking $DEB with lintian"
lintian --info --fail-on error,warning "$DEB" || fail "lintian found errors or warnings in $DEB"

step "Package: $DEB"
echo "$DEB"
