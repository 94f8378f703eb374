# Shared by run.sh and test.sh: printing steps, installing missing Debian packages,
# configuring and building, and giving a command an X display when there is none.

# Packages every build needs (with the validators and MIME tools that the installed-tree
# test runs), and those for running headless, for the benchmarks and for the package.
BUILD_PACKAGES="cmake g++ make qt6-base-dev libqt6opengl6-dev libglu1-mesa-dev"
BUILD_PACKAGES+=" desktop-file-utils appstream shared-mime-info libglib2.0-bin"
HEADLESS_PACKAGES="xvfb xauth"
BENCH_PACKAGES="libbenchmark-dev libyuv-dev libswscale-dev"
# FFmpeg judges the colours and layouts in the tests that run where it is installed, and
# man the manual page.
JUDGE_PACKAGES="ffmpeg man-db"
# clang 14 with its runtime libraries brings libFuzzer and the sanitizers for the fuzz targets.
FUZZ_PACKAGES="clang libclang-rt-14-dev"
# Making the Debian package (dpkg-shlibdeps finds its library dependencies, dpkg-buildflags
# gives Debian's hardening flags, lintian judges the result), and trying the installed
# package from the menu entry and the file associations.
DEB_BUILD_PACKAGES="dpkg-dev lintian"
DEB_CHECK_PACKAGES="xdotool x11-utils xdg-utils libglib2.0-bin"

step() { printf '\n==> %s\n' "$*"; }
fail() { printf '\nERROR: %s\n' "$*" >&2; exit 1; }

# ensure_packages PKG...: installs, with apt-get, those of the packages that are missing.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    step "Packages: all present ($*)"
    return 0
  fi
  step "Installing missing packages: ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || fail "installing packages needs root (run as root, or install: ${missing[*]})"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || fail "apt-get update failed"
  apt-get install -y -qq "${missing[@]}" </dev/null || fail "apt-get install ${missing[*]} failed"
}

# build_tree DIR [cmake options...]: configures (once) and builds the whole project in DIR.
build_tree() {
  local dir=$1; shift
  build_targets "$dir" all "$@"
}

# build_targets DIR "TARGET..." [cmake options...]: configures DIR and builds those targets.
build_targets() {
  local dir=$1 targets=$2; shift 2
  step "Configuring $dir"
  cmake -S . -B "$dir" "$@" || fail "cmake configure of $dir failed"
  step "Building $targets in $dir"
  # shellcheck disable=SC2086 # the targets are words
  cmake --build "$dir" -j"$(nproc)" --target $targets || fail "build of $dir failed"
}

# Stops PID with TERM, then KILL if it is still there after a few seconds.
stop_process() {
  local pid=$1 i
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for i in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

# with_display CMD...: runs CMD as it is when there is an X display, else on a fresh Xvfb.
with_display() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}

# headless_workspace: installs what a virtual display and its screenshots need, makes the
# folder WORK, and on exit stops the player and the display (PLAYER_PID, XVFB_PID, as
# start_player_headless sets them) and removes WORK.
headless_workspace() {
  ensure_packages $HEADLESS_PACKAGES xdotool x11-utils imagemagick
  WORK=$(mktemp -d)
  XVFB_PID=
  PLAYER_PID=
  trap headless_cleanup EXIT
}

headless_cleanup() {
  stop_process "$PLAYER_PID"
  stop_process "$XVFB_PID"
  rm -rf "$WORK"
}

# start_player_headless WORK PLAYER ARGS...: starts a virtual display and, on it, PLAYER with
# ARGS and a fresh settings folder under WORK (its output in WORK/player.log); sets DISPLAY,
# XVFB_PID, PLAYER_PID and MAIN, the id of the player's window once it shows. The caller
# stops the two processes (stop_process) when it is done.
start_player_headless() {
  local work=$1; shift
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local number
  number=$(timeout 20 head -n 1 "$work/displayfd") || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$number"
  mkdir -p "$work/config" "$work/runtime"
  chmod 700 "$work/runtime"
  XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    "$@" >"$work/player.log" 2>&1 &
  PLAYER_PID=$!
  MAIN=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ostrel YUV Player - ' | head -n 1) \
    || fail "the player window did not come up: $(cat "$work/player.log")"
}
