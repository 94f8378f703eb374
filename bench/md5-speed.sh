#!/usr/bin/env bash
# Times --md5 against md5sum of the same file, on a 1080p clip written by FFmpeg into
# /dev/shm (so the page cache serves it, as it serves a file just decoded), on one core
# (taskset -c 0), on the first 2 and 4, and on every core the machine lets it use:
#   bench/md5-speed.sh PLAYER [FRAMES]      (200 frames unless told)
# Prints the best of three runs of each, in seconds, and the rate in MB/s.
set -euo pipefail
PLAYER=$(realpath "$1")
FRAMES=${2:-200}
WORK=$(mktemp -d /dev/shm/md5-speed.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# best CMD...: the shortest wall-clock time of three runs of CMD, in seconds.
best() {
  local i t min=
  for i in 1 2 3; do
    /usr/bin/time -f %e -o "$WORK/time" "$@" >/dev/null 2>&1
    t=$(cat "$WORK/time")
    if [ -z "$min" ] || awk "BEGIN{exit !($t < $min)}"; then min=$t; fi
  done
  echo "$min"
}

ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=1920x1080:rate=25" -frames:v "$FRAMES" -pix_fmt yuv420p \
  -f rawvideo clip.yuv
megabytes=$(( $(stat -c %s clip.yuv) / 1000000 ))
all=$(nproc)
printf '%s frames of 1920x1080 yuv420p, %s MB; %s cores usable\n' "$FRAMES" "$megabytes" "$all"
printf '%-8s %10s %10s %10s %10s\n' cores md5sum "MB/s" "--md5" "MB/s"
for cores in 1 2 4 "$all"; do
  cpus=0-$((cores - 1))
  sum=$(best taskset -c "$cpus" md5sum clip.yuv)
  ours=$(best taskset -c "$cpus" "$PLAYER" -s 1920x1080 -f yuv420p --md5 out.md5 clip.yuv)
  printf '%-8s %10s %10.0f %10s %10.0f\n' "$cores" "$sum" "$(awk "BEGIN{print $megabytes / $sum}")" \
    "$ours" "$(awk "BEGIN{print $megabytes / $ours}")"
done
