#!/usr/bin/env bash
# Times each frame's own figures over a whole file against the comparison report of the
# same file with itself (--no-ssim), on a 1080p 8-bit clip written by FFmpeg into /dev/shm
# (so the page cache serves it):
#   bench/figures-speed.sh PLAYER FIGURES_TIME [FRAMES]     (600 frames unless told)
# FIGURES_TIME is build/bench/ostrel-figures-time. Prints, on every core and then on two
# (taskset -c 0,1), the best of seven runs of each (best-of-rounds.sh), in seconds.
set -euo pipefail
. "$(dirname "$0")/best-of-rounds.sh"
PLAYER=$(realpath "$1")
FIGURES=$(realpath "$2")
FRAMES=${3:-600}
ROUNDS=7
WORK=$(mktemp -d /dev/shm/figures-speed.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

figures() { "$FIGURES" clip.yuv 1920 1080; }
report() { "$PLAYER" -s 1920x1080 -f yuv420p --compare clip.yuv --no-ssim --report report.csv clip.yuv; }
read_once() { cat clip.yuv; }
columns=(figures report read_once)

ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=1920x1080:rate=25" -frames:v "$FRAMES" -pix_fmt yuv420p \
  -f rawvideo clip.yuv
printf '%s frames of 1920x1080 yuv420p; %s cores usable\n' "$FRAMES" "$(nproc)"
printf '%-6s' cores
printf ' %11s' "${columns[@]}"
echo
printf '%-6s' all
best
# The subshell and what it starts run on two cores; the script goes on on all.
printf '%-6s' 0,1
(taskset -pc 0,1 "$BASHPID" >/dev/null && best)
