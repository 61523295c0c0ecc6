# Shared helpers of scripts/run and scripts/test: system packages and a
# private X display. Sourced, not run.

# Debian packages the build, the tests and the program need.
VEXO_PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  freeglut3-dev libglu1-mesa-dev libgl-dev mesa-common-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libpng-dev libgif-dev
  xvfb xauth x11-utils xdotool
  clang libclang-rt-14-dev
)

# Installs whatever package is missing; when not root, prints the exact
# apt-get line and stops.
ensure_packages() {
  local missing=()
  local p
  for p in "${VEXO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "vexoskel needs these Debian packages, which are missing: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null || true
  apt-get install -y -qq "${missing[@]}" >/dev/null || {
    echo "apt-get could not install: ${missing[*]}" >&2
    exit 1
  }
}

# True when $DISPLAY names an X server that answers.
display_usable() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

# Starts a private Xvfb on a free display, exports DISPLAY and stops the
# server when the calling script exits.
start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  VEXO_XVFB_PID=$!
  local num
  read -r -t 20 num <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$num"
  trap 'kill "$VEXO_XVFB_PID" 2>/dev/null' EXIT
}
