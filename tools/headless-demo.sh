#!/usr/bin/env bash
# Plays a clip on a virtual X display and saves a screenshot of the player:
#   tools/headless-demo.sh SCREENSHOT PLAYER [OPTIONS] FILE
# Starts the player with --play and the options and file given, which must state the size
# and the layout (by the options or the file's name or header), with a fresh settings
# folder; waits two seconds, saves the window as a PNG, says where, and closes everything.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

[ $# -ge 3 ] || fail "usage: $0 SCREENSHOT PLAYER [OPTIONS] FILE"
SHOT=$(realpath -m "$1")
PLAYER=$2
shift 2
[ -x "$PLAYER" ] || fail "no player at $PLAYER"

mkdir -p "$(dirname "$SHOT")"
headless_workspace

step "Starting the player with $* on a virtual display"
start_player_headless "$WORK" "$PLAYER" --play "$@"
step "Playing for two seconds"
sleep 2
if xdotool search --onlyvisible --name '^Parameters$' >/dev/null 2>&1; then
  fail "the player asked for parameters: give the size and the layout"
fi

timeout 20 /usr/bin/import -window "$MAIN" "$SHOT" || fail "could not take the screenshot"
kill -0 "$PLAYER_PID" 2>/dev/null || fail "the player quit: $(cat "$WORK/player.log")"
step "Screenshot of the player: $SHOT"
