#!/usr/bin/env bash
# Makes the README's picture of the difference view: the demo clip coded at a low quality
# with FFmpeg and decoded again, compared in the window with the clip itself on a virtual
# display, the numbers on.
#   tools/readme-compare.sh   (writes docs/compare.png; needs a built player and demo writer, and FFmpeg)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

PLAYER=build/app/ostrel-yuv-player
[ -x "$PLAYER" ] && [ -x build/tools/make-demo-clip ] || fail "build the player first (./run.sh)"
command -v ffmpeg >/dev/null || fail "FFmpeg makes the decoded clip: install it"
headless_workspace

CLIP=$WORK/demo_176x144_yuv420p.yuv
build/tools/make-demo-clip "$CLIP" || fail "could not write the demo clip"
ffmpeg -loglevel error -f rawvideo -pix_fmt yuv420p -s 176x144 -i "$CLIP" -c:v mpeg2video -q:v 10 "$WORK/coded.m2v" \
  && ffmpeg -loglevel error -i "$WORK/coded.m2v" -f rawvideo -pix_fmt yuv420p "$WORK/decoded_176x144_yuv420p.yuv" \
  || fail "FFmpeg could not code and decode the clip"
start_player_headless "$WORK" "$PLAYER" --frame 30 --compare "$CLIP" "$WORK/decoded_176x144_yuv420p.yuv"
# The whole file's numbers come in the background.
sleep 2
mkdir -p docs
import -window "$MAIN" docs/compare.png || fail "could not take the picture"
step "Wrote docs/compare.png"
