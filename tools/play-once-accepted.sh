#!/usr/bin/env bash
# Starts playback in a running player once its parameters dialog has been answered, so
# that the demo plays as soon as the newcomer presses Return:
#   tools/play-once-accepted.sh PLAYER_PID
# Gives up quietly when the dialog never shows or the player goes away.
set -uo pipefail
PID=$1

alive() { kill -0 "$PID" 2>/dev/null; }
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

for _ in $(seq 300); do
  alive || exit 0
  [ -n "$(visible_window '^Parameters$')" ] && break
  sleep 0.1
done
while alive && [ -n "$(visible_window '^Parameters$')" ]; do
  sleep 0.2
done
alive || exit 0
MAIN=$(visible_window '^Ostrel YUV Player - ')
[ -n "$MAIN" ] || exit 0
# Desktops want the window activated; a bare X server has no window manager to ask.
xdotool windowactivate --sync "$MAIN" 2>/dev/null || xdotool windowfocus --sync "$MAIN" 2>/dev/null || exit 0
xdotool key --clearmodifiers space 2>/dev/null || true
