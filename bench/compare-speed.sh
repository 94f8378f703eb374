#!/usr/bin/env bash
# Times the comparison report against FFmpeg's psnr and ssim filters and against reading
# both files, on pairs of clips written by FFmpeg into /dev/shm (so the page cache serves
# them, as it serves a file just decoded):
#   [SIZES="1920x1080 3840x2160"] bench/compare-speed.sh PLAYER [FRAMES]      (200 frames unless told)
# (a pair of 200 10-bit frames at 2160p takes 10 GB of memory: fewer frames, or one size a
# run, where the machine has less to spare)
# Prints, per size and depth, the best of five runs of each, in seconds: on every core,
# then on two (taskset -c 0,1), as the report and FFmpeg both spread their work over
# the cores they are given.
set -euo pipefail
PLAYER=$(realpath "$1")
FRAMES=${2:-200}
WORK=$(mktemp -d /dev/shm/compare-speed.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# best CORES CMD...: the shortest wall-clock time of five runs of CMD, to the millisecond
# (the report takes a few hundredths of a second at 1080p), on every core
# ("all") or on the cores listed as taskset takes them.
best() {
  local cores=$1 i start t min=
  shift
  if [ "$cores" != all ]; then set -- taskset -c "$cores" "$@"; fi
  for i in 1 2 3 4 5; do
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    t=$(awk "BEGIN{printf \"%.3f\", $EPOCHREALTIME - $start}")
    if [ -z "$min" ] || awk "BEGIN{exit !($t < $min)}"; then min=$t; fi
  done
  echo "$min"
}

printf '%-6s %-10s %-12s %8s %8s %8s %8s %8s\n' cores size format ours "ours+ssim" ffmpeg "ff+ssim" "read both"
for size in ${SIZES:-1920x1080 3840x2160}; do
  for fmt in yuv420p yuv420p10le; do
    ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=$size:rate=25" -frames:v "$FRAMES" -pix_fmt "$fmt" -f rawvideo ref.yuv
    ffmpeg -loglevel error -y -f rawvideo -pix_fmt "$fmt" -s "$size" -i ref.yuv -vf noise=alls=6:allf=t \
      -pix_fmt "$fmt" -f rawvideo out.yuv
    raw=(-f rawvideo -pix_fmt "$fmt" -s "$size")
    for cores in all 0,1; do
      ours=$(best $cores "$PLAYER" -s "$size" -f "$fmt" --compare ref.yuv --report report.csv --no-ssim out.yuv)
      ours_ssim=$(best $cores "$PLAYER" -s "$size" -f "$fmt" --compare ref.yuv --report report.csv out.yuv)
      ff=$(best $cores ffmpeg -nostats "${raw[@]}" -i out.yuv "${raw[@]}" -i ref.yuv -lavfi '[0][1]psnr' -f null -)
      ff_ssim=$(best $cores ffmpeg -nostats "${raw[@]}" -i out.yuv "${raw[@]}" -i ref.yuv -lavfi '[0][1]psnr;[0][1]ssim' \
        -f null -)
      read_both=$(best $cores cat out.yuv ref.yuv)
      printf '%-6s %-10s %-12s %8s %8s %8s %8s %8s\n' "$cores" "$size" "$fmt" "$ours" "$ours_ssim" "$ff" "$ff_ssim" \
        "$read_both"
    done
    rm -f ref.yuv out.yuv report.csv
  done
done
