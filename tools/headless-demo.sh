#!/usr/bin/env bash
# Plays a clip on a virtual X display and saves a screenshot of the player:
#   tools/headless-demo.sh PLAYER FILE [SCREENSHOT]
# Accepts the parameters dialog as it comes up (a fresh settings folder, so what the
# file's name states and the defaults for the rest), starts playback, waits two seconds,
# saves the window as a PNG (by default beside the player's build folder), says where,
# and closes everything.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

[ $# -eq 2 ] || [ $# -eq 3 ] || fail "usage: $0 PLAYER FILE [SCREENSHOT]"
PLAYER=$1
FILE=$2
[ -x "$PLAYER" ] || fail "no player at $PLAYER"
[ -f "$FILE" ] || fail "no clip at $FILE"

ensure_packages $HEADLESS_PACKAGES xdotool x11-utils imagemagick

SHOT=$(realpath -m "${3:-$(dirname "$PLAYER")/../demo/screenshot.png}")
mkdir -p "$(dirname "$SHOT")"
WORK=$(mktemp -d)
XVFB_PID=
PLAYER_PID=

cleanup() {
  stop_process "$PLAYER_PID"
  stop_process "$XVFB_PID"
  rm -rf "$WORK"
}
trap cleanup EXIT

# waits_for_window NAME: prints the id of the first window whose title matches NAME.
wait_for_window() {
  timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

step "Starting a virtual display"
mkfifo "$WORK/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/displayfd" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
DISPLAY_NUMBER=$(timeout 20 head -n 1 "$WORK/displayfd") || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$DISPLAY_NUMBER"

step "Starting the player with $FILE on $DISPLAY"
mkdir -p "$WORK/config" "$WORK/runtime"
chmod 700 "$WORK/runtime"
XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
  "$PLAYER" "$FILE" >"$WORK/player.log" 2>&1 &
PLAYER_PID=$!

PARAMS=$(wait_for_window '^Parameters$') || fail "the parameters dialog did not come up: $(cat "$WORK/player.log")"
step "Accepting the parameters dialog"
xdotool windowfocus --sync "$PARAMS" key Return

MAIN=$(wait_for_window '^Ostrel YUV Player - ') || fail "the player window did not come up: $(cat "$WORK/player.log")"
step "Playing for two seconds"
timeout 10 xdotool windowfocus --sync "$MAIN" key space
sleep 2

timeout 20 /usr/bin/import -window "$MAIN" "$SHOT" || fail "could not take the screenshot"
kill -0 "$PLAYER_PID" 2>/dev/null || fail "the player quit: $(cat "$WORK/player.log")"
step "Screenshot of the player: $SHOT"
