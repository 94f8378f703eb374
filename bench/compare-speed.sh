#!/usr/bin/env bash
# Times the comparison report against FFmpeg's psnr and ssim filters and against reading
# both files, on pairs of clips written by FFmpeg into /dev/shm (so the page cache serves
# them, as it serves a file just decoded):
#   [SIZES="1920x1080 3840x2160"] [BEFORE=OTHER_PLAYER] bench/compare-speed.sh PLAYER [FRAMES]
# 200 frames unless told (a pair of 200 10-bit frames at 2160p takes 10 GB of memory: fewer
# frames, or one size a run, where the machine has less to spare). BEFORE times another
# build of the player as well, for a before-and-after table from one run.
# Prints, per size and depth, on every core and then on two (taskset -c 0,1), the best of
# seven runs of each, in seconds to the millisecond; the runs take turns, one of each
# command a round, so a machine that gets busier part way slows them all alike.
set -euo pipefail
. "$(dirname "$0")/best-of-rounds.sh"
PLAYER=$(realpath "$1")
BEFORE=${BEFORE:+$(realpath "$BEFORE")}
FRAMES=${2:-200}
ROUNDS=7
WORK=$(mktemp -d /dev/shm/compare-speed.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# The commands timed, by column; each reads the clips of the row being timed.
report() { "$1" -s "$size" -f "$fmt" --compare ref.yuv --report report.csv "${@:2}" out.yuv; }
before() { report "$BEFORE" --no-ssim; }
before_ssim() { report "$BEFORE"; }
ours() { report "$PLAYER" --no-ssim; }
ours_ssim() { report "$PLAYER"; }
ffmpeg_psnr() { ffmpeg -nostats "${raw[@]}" -i out.yuv "${raw[@]}" -i ref.yuv -lavfi '[0][1]psnr' -f null -; }
ffmpeg_ssim() { ffmpeg -nostats "${raw[@]}" -i out.yuv "${raw[@]}" -i ref.yuv -lavfi '[0][1]psnr;[0][1]ssim' -f null -; }
read_both() { cat out.yuv ref.yuv; }

columns=(ours ours_ssim ffmpeg_psnr ffmpeg_ssim read_both)
if [ -n "$BEFORE" ]; then columns=(before before_ssim "${columns[@]}"); fi

printf '%-6s %-10s %-12s' cores size format
printf ' %11s' "${columns[@]}"
echo
for size in ${SIZES:-1920x1080 3840x2160}; do
  for fmt in yuv420p yuv420p10le; do
    ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=$size:rate=25" -frames:v "$FRAMES" -pix_fmt "$fmt" -f rawvideo ref.yuv
    ffmpeg -loglevel error -y -f rawvideo -pix_fmt "$fmt" -s "$size" -i ref.yuv -vf noise=alls=6:allf=t \
      -pix_fmt "$fmt" -f rawvideo out.yuv
    raw=(-f rawvideo -pix_fmt "$fmt" -s "$size")
    printf '%-6s %-10s %-12s' all "$size" "$fmt"
    best
    # The subshell and what it starts run on two cores; the script goes on on all.
    printf '%-6s %-10s %-12s' 0,1 "$size" "$fmt"
    (taskset -pc 0,1 "$BASHPID" >/dev/null && best)
    rm -f ref.yuv out.yuv report.csv
  done
done
