#!/usr/bin/env bash
# Times the comparison report against FFmpeg's psnr and ssim filters and against reading
# both files, on pairs of clips written by FFmpeg into /dev/shm (so the page cache serves
# them, as it serves a file just decoded):
#   bench/compare-speed.sh PLAYER [FRAMES]      (200 frames unless told)
# Prints, per size and depth, the best of three runs of each, in seconds.
set -euo pipefail
source "$(dirname "$0")/best-of-three.sh"
PLAYER=$(realpath "$1")
FRAMES=${2:-200}
WORK=$(mktemp -d /dev/shm/compare-speed.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

printf '%-10s %-12s %8s %8s %8s %8s %8s\n' size format ours "ours+ssim" ffmpeg "ff+ssim" "read both"
for size in 1920x1080 3840x2160; do
  for fmt in yuv420p yuv420p10le; do
    ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=$size:rate=25" -frames:v "$FRAMES" -pix_fmt "$fmt" -f rawvideo ref.yuv
    ffmpeg -loglevel error -y -f rawvideo -pix_fmt "$fmt" -s "$size" -i ref.yuv -vf noise=alls=6:allf=t \
      -pix_fmt "$fmt" -f rawvideo out.yuv
    raw=(-f rawvideo -pix_fmt "$fmt" -s "$size")
    ours=$(best "$PLAYER" -s "$size" -f "$fmt" --compare ref.yuv --report report.csv --no-ssim out.yuv)
    ours_ssim=$(best "$PLAYER" -s "$size" -f "$fmt" --compare ref.yuv --report report.csv out.yuv)
    ff=$(best ffmpeg -nostats "${raw[@]}" -i out.yuv "${raw[@]}" -i ref.yuv -lavfi '[0][1]psnr' -f null -)
    ff_ssim=$(best ffmpeg -nostats "${raw[@]}" -i out.yuv "${raw[@]}" -i ref.yuv -lavfi '[0][1]psnr;[0][1]ssim' -f null -)
    read_both=$(best cat out.yuv ref.yuv)
    printf '%-10s %-12s %8s %8s %8s %8s %8s\n' "$size" "$fmt" "$ours" "$ours_ssim" "$ff" "$ff_ssim" "$read_both"
    rm -f ref.yuv out.yuv report.csv
  done
done
