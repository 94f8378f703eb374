#!/usr/bin/env bash
# Runs the player on a clip of a given picture size and reports its peak memory while
# playing and the CPU time it uses once stopped. Starts its own X server when there is no
# display.
#
#   bench/measure-player.sh [build folder, default build] [layout 0|1|2, default 0] [WxH, default 1920x1080]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
Build=${1:-build}
Format=${2:-0}
Size=${3:-1920x1080}
Player=$Build/app/ostrel-yuv-player
[ -x "$Player" ] || { echo "no player at $Player: build it first" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }
[[ $Size =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "size must read WxH, e.g. 3840x2160" >&2; exit 1; }
W=${BASH_REMATCH[1]} H=${BASH_REMATCH[2]}

# The clip lives on a RAM file system where there is one, so frames come as from the
# page cache; only its first frames hold data, the rest is a hole that costs nothing.
Work=$(mktemp -d -p "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
Pid=
trap '[ -n "$Pid" ] && kill "$Pid" 2>/dev/null; rm -rf "$Work"' EXIT
export XDG_CONFIG_HOME=$Work/config XDG_RUNTIME_DIR=$Work/runtime
mkdir -p "$XDG_CONFIG_HOME/Ostrel" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Params]\nFPS=60\nYUVFormat=%s\n' "$Format" > "$XDG_CONFIG_HOME/Ostrel/OstrelYUVPlayer.conf"
case $Format in
  0) FrameBytes=$((W * H + 2 * (W * H / 4))) ;;
  1) FrameBytes=$((W * H + 2 * (W * H / 2))) ;;
  *) FrameBytes=$((3 * W * H)) ;;
esac
# Ten seconds of frames at 60 per second.
head -c $((FrameBytes * 8)) /dev/urandom > "$Work/clip.yuv"
truncate -s $((FrameBytes * 600)) "$Work/clip.yuv"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$Pid/stat"; }
Hz=$(getconf CLK_TCK)

"$Player" "$Work/clip.yuv" &
Pid=$!
sleep 3
echo "Before the first frame: $(grep VmHWM "/proc/$Pid/status")"
# Type the size into the parameters dialog's two fields (fixed places in a fixed-size
# dialog), then accept it.
Dialog=$(xdotool search --name '^Parameters$' | head -n 1)
xdotool mousemove --window "$Dialog" 100 53 click --repeat 3 1 type "$W"
xdotool mousemove --window "$Dialog" 100 113 click --repeat 3 1 type "$H"
xdotool key Return
sleep 1
xdotool key space       # play
sleep 1
Start=$(cpu_ticks)
sleep 4
Playing=$(( ($(cpu_ticks) - Start) * 1000 / Hz ))
echo "Playing $W x $H: $(grep VmHWM "/proc/$Pid/status")"
xdotool key space       # stop
sleep 2
Start=$(cpu_ticks)
sleep 10
Stopped=$(( ($(cpu_ticks) - Start) * 1000 / Hz ))
echo "CPU time while playing: $Playing ms over 4 s"
echo "CPU time while stopped: $Stopped ms over 10 s"
