#!/usr/bin/env bash
# Makes the README's screenshot anew from the current program: builds the player, writes
# the demo clip and takes the window playing it on a virtual display.
#   tools/readme-screenshot.sh   (writes docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

ensure_packages $BUILD_PACKAGES
build_targets build "ostrel-yuv-player make-demo-clip" -DCMAKE_BUILD_TYPE=RelWithDebInfo
CLIP=build/demo/ostrel-demo-176x144-yuv420.yuv
mkdir -p "$(dirname "$CLIP")" docs
build/tools/make-demo-clip "$CLIP" || fail "could not write the demo clip"
env -u DISPLAY tools/headless-demo.sh docs/screenshot.png build/app/ostrel-yuv-player "$CLIP"
