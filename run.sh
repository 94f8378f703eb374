#!/usr/bin/env bash
# Builds the player and starts it: ./run.sh [OPTIONS] [file.yuv]   (options: see --help)
# With no file it plays a demo clip made for the purpose (176 x 144, YUV 420, as its name
# says). With no display it plays the demo on a virtual one, saves a screenshot of the
# window, says where, and exits (--help and --export need no display at all). Only the player and the demo's writer
# are built, so the first window comes as soon as they are compiled.
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

ensure_packages $BUILD_PACKAGES
[ -n "${DISPLAY:-}" ] || ensure_packages $HEADLESS_PACKAGES
build_targets build "ostrel-yuv-player make-demo-clip" -DCMAKE_BUILD_TYPE=RelWithDebInfo

PLAYER=build/app/ostrel-yuv-player
[ -x "$PLAYER" ] || fail "the player was not built ($PLAYER is missing)"

if [ $# -ge 1 ]; then
  step "Starting the player with $*"
  exec "$PLAYER" "$@"
fi

FILE=build/demo/ostrel-demo-176x144-yuv420.yuv
step "Writing the demo clip $FILE"
mkdir -p "$(dirname "$FILE")"
build/tools/make-demo-clip "$FILE" || fail "could not write the demo clip"

if [ -n "${DISPLAY:-}" ]; then
  step "Playing the demo clip"
  exec "$PLAYER" --play "$FILE"
fi

exec tools/headless-demo.sh build/demo/screenshot.png "$PLAYER" "$FILE"
