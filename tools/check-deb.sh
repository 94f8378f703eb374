#!/usr/bin/env bash
# Installs the Debian package on this machine, tries it as a desktop would, and removes
# it again (run as root, by hand; it changes the system):
#   tools/check-deb.sh ostrel-yuv-player_VERSION_ARCH.deb
# Checks, with a PASS/FAIL summary at the end:
#   - apt installs the package with its dependencies, and the player is in /usr/bin;
#   - the triggers ran: the MIME database knows the package's types, the desktop
#     database names its entry for them, the icon cache holds its icon;
#   - the menu entry's command starts the player (gio launch, on Xvfb when there is no
#     display), and xdg-open of a .yuv file starts it on that file;
#   - apt remove leaves none of the package's files, the caches forget it, purge forgets
#     the package.
# A version installed before is purged first, so the script can run again and again.
# tools/build-deb.sh makes the package.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

PACKAGE=ostrel-yuv-player
PLAYER=/usr/bin/ostrel-yuv-player
TITLE="Ostrel YUV Player"

# record PASS|FAIL|SKIP WHAT: notes one result for the summary.
record() {
  printf '%s  %s\n' "$1" "$2" >>"$RESULTS"
  printf -- '--> %s  %s\n' "$1" "$2"
}
# check WHAT CMD...: records whether CMD succeeds.
check() {
  local what=$1; shift
  if "$@"; then record PASS "$what"; else record FAIL "$what"; fi
}

# wait_for_window REGEX: prints the id of the first visible window whose title matches.
# The first start after an install can be slow on a busy machine, hence the long wait.
wait_for_window() {
  timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# accept_dialog ID: presses Return in the dialog until it goes, as a key sent while it is
# still being mapped can be lost.
accept_dialog() {
  local i
  for i in $(seq 20); do
    xdotool windowfocus --sync "$1" key Return 2>/dev/null || true
    sleep 0.5
    xdotool search --onlyvisible --name '^Parameters$' >/dev/null 2>&1 || return 0
  done
}

# shown_windows: the titles of the visible windows, for a failure's message.
shown_windows() {
  xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort -u | paste -sd '|'
}

# close_window ID: ends the player that owns the window.
close_window() {
  local pid
  pid=$(xdotool getwindowpid "$1" 2>/dev/null) || return 0
  stop_process "$pid"
}

# The part that needs a display, run by the script itself under with_display:
#   check-deb.sh --on-display DESKTOP_FILE YUV_FILE
on_display() {
  local desktop=$1 file=$2 window name
  export QT_QPA_PLATFORM=xcb

  step "Starting the player from its menu entry: gio launch $desktop"
  gio launch "$desktop" </dev/null >"$WORK/launch.log" 2>&1 || true
  if window=$(wait_for_window "^$TITLE\$") && [ -n "$window" ]; then
    record PASS "the menu entry starts the player (window \"$TITLE\")"
    close_window "$window"
  else
    record FAIL "the menu entry starts the player: no window \"$TITLE\" ($(cat "$WORK/launch.log"))"
  fi

  step "Opening $file with xdg-open"
  # Without a desktop environment xdg-open runs the entry's command and waits for it.
  xdg-open "$file" </dev/null >"$WORK/open.log" 2>&1 &
  local opener=$!
  window=$(wait_for_window '^Parameters$') || true
  if [ -z "$window" ]; then
    record FAIL "xdg-open starts the player on the file: no parameters dialog ($(cat "$WORK/open.log"))"
    stop_process "$opener"
    return 0
  fi
  accept_dialog "$window"
  window=$(wait_for_window "^$TITLE - ") || true
  name=$( [ -n "$window" ] && xdotool getwindowname "$window" || true)
  if [ "$name" = "$TITLE - $file" ]; then
    record PASS "xdg-open starts the player on the file (window \"$name\")"
  else
    record FAIL "xdg-open starts the player on the file: window \"$name\", windows shown: $(shown_windows) ($(cat "$WORK/open.log"))"
  fi
  [ -z "$window" ] || close_window "$window"
  stop_process "$opener"
  wait "$opener" 2>/dev/null || true
}

if [ "${1:-}" = --on-display ]; then
  on_display "$2" "$3"
  exit 0
fi

[ $# -eq 1 ] || fail "usage: $0 FILE.deb"
DEB=$(realpath "$1") || fail "no package at $1"
[ -f "$DEB" ] || fail "no package at $1"
[ "$(id -u)" -eq 0 ] || fail "installing the package needs root"
[ "$(dpkg-deb -f "$DEB" Package)" = "$PACKAGE" ] || fail "$DEB is not the $PACKAGE package"

ensure_packages $HEADLESS_PACKAGES $DEB_CHECK_PACKAGES

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export RESULTS="$WORK/results" WORK
: >"$RESULTS"
# A settings and data home of its own, so that neither the player nor the MIME look-ups
# see choices a user of this machine has made.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data"
export XDG_CACHE_HOME="$WORK/home/cache" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W "$PACKAGE" >/dev/null 2>&1; then
  step "Purging the $PACKAGE installed before"
  apt-get purge -y -q "$PACKAGE" </dev/null || fail "could not purge the $PACKAGE installed before"
fi

step "Installing $DEB"
if apt-get install -y -q "$DEB" </dev/null; then
  record PASS "apt installs $(basename "$DEB") with its dependencies"
else
  record FAIL "apt installs $(basename "$DEB")"
  cat "$RESULTS"
  exit 1
fi
dpkg-query -L "$PACKAGE" | sort >"$WORK/files"
check "$PLAYER is installed and runnable" test -x "$PLAYER"

# The names come from the installed entry, so the check follows the install rules.
DESKTOP=$(grep '^/usr/share/applications/.*\.desktop$' "$WORK/files" | head -n 1)
DESKTOP_ID=$(basename "$DESKTOP")
read -r -a MIME_TYPES <<<"$(sed -n 's/^MimeType=//p' "$DESKTOP" | tr ';' ' ')"
ICON=$(sed -n 's/^Icon=//p' "$DESKTOP")
step "Entry $DESKTOP_ID: MIME types ${MIME_TYPES[*]}, icon $ICON"
check "the desktop entry names MIME types" test ${#MIME_TYPES[@]} -gt 0

knows_mime_type() { [ -f "/usr/share/mime/$1.xml" ]; }
default_is_ours() { [ "$(xdg-mime query default "$1")" = "$DESKTOP_ID" ]; }
cache_names_ours() { grep -q "^$1=.*$DESKTOP_ID" /usr/share/applications/mimeinfo.cache; }
for TYPE in "${MIME_TYPES[@]}"; do
  check "update-mime-database ran: the MIME database knows $TYPE" knows_mime_type "$TYPE"
  check "update-desktop-database ran: mimeinfo.cache names $DESKTOP_ID for $TYPE" cache_names_ours "$TYPE"
  check "xdg-mime query default $TYPE is $DESKTOP_ID" default_is_ours "$TYPE"
done

icon_cached() { grep -aq "$ICON" /usr/share/icons/hicolor/icon-theme.cache; }
if [ -x /usr/sbin/update-icon-caches ]; then
  check "the hicolor icon cache holds $ICON" icon_cached
else
  record SKIP "the hicolor icon cache (gtk-update-icon-cache is not installed)"
fi

CLIP="$WORK/clip_176x144.yuv"
head -c $((176 * 144 * 3 / 2 * 2)) /dev/zero >"$CLIP"
clip_type_is_ours() { [[ " ${MIME_TYPES[*]} " == *" $(xdg-mime query filetype "$CLIP") "* ]]; }
check "a .yuv file is of a type the entry opens ($(xdg-mime query filetype "$CLIP"))" clip_type_is_ours

with_display "$0" --on-display "$DESKTOP" "$CLIP" || record FAIL "the checks on a display ran"

step "Removing $PACKAGE"
apt-get remove -y -q "$PACKAGE" </dev/null || record FAIL "apt remove $PACKAGE"
LEFT=$(while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || echo "$path"
done <"$WORK/files")
if [ -z "$LEFT" ]; then
  record PASS "apt remove leaves no file of the package ($(grep -c . "$WORK/files") paths listed)"
else
  record FAIL "apt remove left: $LEFT"
fi
mime_type_gone() { [ ! -e "/usr/share/mime/$1.xml" ]; }
cache_forgot_ours() { ! grep -q "$DESKTOP_ID" /usr/share/applications/mimeinfo.cache; }
for TYPE in "${MIME_TYPES[@]}"; do
  check "after removal the MIME database no longer knows $TYPE" mime_type_gone "$TYPE"
done
check "after removal mimeinfo.cache no longer names $DESKTOP_ID" cache_forgot_ours

# Without configuration files of its own the package is forgotten on removal already,
# and apt then knows no package of that name to purge.
if dpkg-query -W "$PACKAGE" >/dev/null 2>&1; then
  apt-get purge -y -q "$PACKAGE" </dev/null || record FAIL "apt purge $PACKAGE"
fi
package_forgotten() { ! dpkg-query -W "$PACKAGE" >/dev/null 2>&1; }
check "after purge dpkg no longer knows $PACKAGE" package_forgotten

step "Summary for $(basename "$DEB")"
cat "$RESULTS"
if grep -q '^FAIL' "$RESULTS"; then
  printf '\nFAIL: %s of %s checks failed\n' "$(grep -c '^FAIL' "$RESULTS")" "$(grep -c . "$RESULTS")"
  exit 1
fi
printf '\nPASS: all %s checks passed\n' "$(grep -c '^PASS' "$RESULTS")"
