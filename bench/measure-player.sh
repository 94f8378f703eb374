#!/usr/bin/env bash
# Runs the player on a 1080p clip and reports its peak memory while playing and the CPU
# time it uses once stopped. Starts its own X server when there is no display.
#
#   bench/measure-player.sh [build folder, default build] [layout 0|1|2, default 0]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
Build=${1:-build}
Format=${2:-0}
Player=$Build/app/ostrel-yuv-player
[ -x "$Player" ] || { echo "no player at $Player: build it first" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }

Work=$(mktemp -d)
Pid=
trap '[ -n "$Pid" ] && kill "$Pid" 2>/dev/null; rm -rf "$Work"' EXIT
# The player starts with its parameters dialog preset from these settings: 1920 (item 6),
# 1080 (item 7), 60 frames per second, the layout asked for.
export XDG_CONFIG_HOME=$Work/config XDG_RUNTIME_DIR=$Work/runtime
mkdir -p "$XDG_CONFIG_HOME/Ostrel" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Params]\nWidth=6\nHeight=7\nFPS=60\nYUVFormat=%s\n' "$Format" \
  > "$XDG_CONFIG_HOME/Ostrel/OstrelYUVPlayer.conf"
case $Format in 0) FrameBytes=3110400 ;; 1) FrameBytes=4147200 ;; *) FrameBytes=6220800 ;; esac
# Ten seconds of frames at 60 per second.
head -c $((FrameBytes * 600)) /dev/urandom > "$Work/clip.yuv"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$Pid/stat"; }
Hz=$(getconf CLK_TCK)

"$Player" "$Work/clip.yuv" &
Pid=$!
sleep 3
echo "Before the first frame: $(grep VmHWM "/proc/$Pid/status")"
xdotool key Return      # accept the parameters dialog
sleep 1
xdotool key space       # play
sleep 1
Start=$(cpu_ticks)
sleep 4
Playing=$(( ($(cpu_ticks) - Start) * 1000 / Hz ))
echo "Playing: $(grep VmHWM "/proc/$Pid/status")"
xdotool key space       # stop
sleep 2
Start=$(cpu_ticks)
sleep 10
Stopped=$(( ($(cpu_ticks) - Start) * 1000 / Hz ))
echo "CPU time while playing: $Playing ms over 4 s"
echo "CPU time while stopped: $Stopped ms over 10 s"
