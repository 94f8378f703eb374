#!/usr/bin/env bash
# Builds the player and starts it: ./run.sh [file.yuv]
# With no file it opens a demo clip made for the purpose (176 x 144, YUV 420): press
# Return in the parameters dialog and it plays. With no display it shows the player on a
# virtual one, saves a screenshot of the window playing the demo, says where, and exits.
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

ensure_packages $BUILD_PACKAGES
[ -n "${DISPLAY:-}" ] || ensure_packages $HEADLESS_PACKAGES
build_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo

PLAYER=build/app/ostrel-yuv-player
[ -x "$PLAYER" ] || fail "the player was not built ($PLAYER is missing)"

if [ $# -ge 1 ]; then
  FILE=$1
else
  FILE=build/demo/ostrel-demo-176x144-yuv420.yuv
  step "Writing the demo clip $FILE"
  mkdir -p "$(dirname "$FILE")"
  build/tools/make-demo-clip "$FILE" || fail "could not write the demo clip"
fi

if [ -n "${DISPLAY:-}" ] && [ $# -ge 1 ]; then
  step "Starting the player with $FILE"
  exec "$PLAYER" "$FILE"
fi

if [ -n "${DISPLAY:-}" ]; then
  ensure_packages xdotool
  step "Starting the player with the demo clip: press Return in the parameters dialog"
  "$PLAYER" "$FILE" &
  PLAYER_PID=$!
  tools/play-once-accepted.sh "$PLAYER_PID" &
  wait "$PLAYER_PID"
  exit $?
fi

exec tools/headless-demo.sh "$PLAYER" "$FILE"
