#!/usr/bin/env bash
# Makes the README's picture of one clip under two colour choices: FFmpeg writes HD colour
# bars as limited-range BT.709, and the player shows them once as a name that states nothing
# (the classic default) and once as a name that states "bt709_tv".
#   tools/readme-colours.sh   (writes docs/colours.png; needs ffmpeg and a built player)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

ensure_packages $JUDGE_PACKAGES imagemagick
PLAYER=build/app/ostrel-yuv-player
[ -x "$PLAYER" ] || fail "build the player first (./run.sh)"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

ffmpeg -loglevel error -f lavfi -i smptehdbars=size=480x270 -frames:v 1 \
  -vf scale=out_color_matrix=bt709:out_range=tv:flags=accurate_rnd+full_chroma_int \
  -pix_fmt yuv420p -f rawvideo "$WORK/bars_480x270.yuv" || fail "ffmpeg could not write the bars"
cp "$WORK/bars_480x270.yuv" "$WORK/bars_480x270_bt709_tv.yuv"
for name in bars_480x270 bars_480x270_bt709_tv; do
  env -u DISPLAY tools/headless-demo.sh "$WORK/$name.png" "$PLAYER" -f yuv420p "$WORK/$name.yuv" >/dev/null
done
# The view's middle, where the bars are, side by side with what each shows.
mkdir -p docs
for name in bars_480x270 bars_480x270_bt709_tv; do
  convert "$WORK/$name.png" -gravity center -crop 480x270+0-40 +repage "$WORK/$name.crop.png"
done
convert \( "$WORK/bars_480x270.crop.png" -gravity south -splice 0x24 -annotate +0+4 'BT.601 full (classic)' \) \
        \( "$WORK/bars_480x270_bt709_tv.crop.png" -gravity south -splice 0x24 -annotate +0+4 'BT.709 limited' \) \
        +append docs/colours.png
step "Wrote docs/colours.png"
