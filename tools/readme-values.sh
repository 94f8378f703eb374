#!/usr/bin/env bash
# Makes the README's picture of the samples written on the pixels at high zoom: the demo
# clip on a virtual display, zoomed with the wheel about the ball's edge to 64 screen
# pixels a pixel, with the readout on.
#   tools/readme-values.sh   (writes docs/values.png; needs a built player and demo writer)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

PLAYER=build/app/ostrel-yuv-player
[ -x "$PLAYER" ] && [ -x build/tools/make-demo-clip ] || fail "build the player first (./run.sh)"
headless_workspace

build/tools/make-demo-clip "$WORK/demo_176x144_yuv420p.yuv" || fail "could not write the demo clip"
start_player_headless "$WORK" "$PLAYER" --frame 30 "$WORK/demo_176x144_yuv420p.yuv"
sleep 1
# The ball's edge over the bars and the ramp in frame 30; from fit (about 3.5:1 here) the wheel's steps of two
# reach 64:1. Then the readout, for the pixel under the pointer.
xdotool windowfocus --sync "$MAIN" mousemove --window "$MAIN" 590 352
for _ in 1 2 3 4 5; do
  xdotool click 4
  sleep 0.3
done
xdotool key i mousemove --window "$MAIN" 560 300
sleep 1
mkdir -p docs
import -window "$MAIN" docs/values.png || fail "could not take the picture"
step "Wrote docs/values.png"
