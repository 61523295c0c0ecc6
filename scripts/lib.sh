# Shared helpers of scripts/run and scripts/test: system packages and a
# private X display. Sourced, not run.

# Debian packages the build, the tests and the program need.
VEXO_PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  freeglut3-dev libglu1-mesa-dev libgl-dev mesa-common-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libpng-dev libgif-dev
  xvfb xauth x11-utils xdotool
  desktop-file-utils appstream
  clang libclang-rt-14-dev
)

# What the browser build and its tests add: Emscripten with the node module
# its JS optimiser needs, rsvg-convert for the page's PNG icons, and
# Chromium for the page's tests.
VEXO_WEB_PACKAGES=(emscripten node-acorn chromium librsvg2-bin)

# The package manager's locks, and how long (seconds) an install waits for
# another one that holds them.
VEXO_APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock)
VEXO_APT_LOCK_WAIT=${VEXO_APT_LOCK_WAIT:-600}

# wait_for_package_lock: returns at once when no process holds one of
# VEXO_APT_LOCKS open (fuser; without fuser apt-get's own timeout waits);
# else says that it waits and polls each second, for at most
# VEXO_APT_LOCK_WAIT seconds. Status 1 when the lock is still held then.
wait_for_package_lock() {
  command -v fuser >/dev/null 2>&1 || return 0
  local waited=0
  while fuser "${VEXO_APT_LOCKS[@]}" >/dev/null 2>&1; do
    if [ "$waited" -eq 0 ]; then
      echo "Another package install holds the package manager's lock; waiting for it (at most ${VEXO_APT_LOCK_WAIT} s)" >&2
    fi
    if [ "$waited" -ge "$VEXO_APT_LOCK_WAIT" ]; then
      echo "The package manager's lock is still held after ${VEXO_APT_LOCK_WAIT} s" >&2
      return 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
  [ "$waited" -eq 0 ] || echo "The package manager's lock is free after ${waited} s" >&2
  return 0
}

# package_installed PACKAGE: true when dpkg lists the package as installed.
package_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# ensure_packages [PACKAGE...] [--lean PACKAGE...]: installs whichever of the
# packages is missing (default: VEXO_PACKAGES), those after --lean without
# the packages they only recommend. When not root it installs nothing: it
# names every missing package and prints the one apt-get line that installs
# them all (--no-install-recommends only when every one of them is lean),
# then stops with status 1, so a script checks all it needs before it
# builds anything. Another install holding the package manager's lock is
# waited for, up to VEXO_APT_LOCK_WAIT seconds (apt-get itself waits as long
# for a lock taken after the check).
ensure_packages() {
  local full=() lean=() into=full p
  for p in "$@"; do
    if [ "$p" = --lean ]; then
      into=lean
    elif [ "$into" = full ]; then
      full+=("$p")
    else
      lean+=("$p")
    fi
  done
  [ $# -eq 0 ] && full=("${VEXO_PACKAGES[@]}")
  local missing_full=() missing_lean=()
  for p in "${full[@]}"; do package_installed "$p" || missing_full+=("$p"); done
  for p in "${lean[@]}"; do package_installed "$p" || missing_lean+=("$p"); done
  local missing=("${missing_full[@]}" "${missing_lean[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    local install=(sudo apt-get install -y)
    [ ${#missing_full[@]} -eq 0 ] && install+=(--no-install-recommends)
    install+=("${missing[@]}")
    echo "vexoskel needs these Debian packages, which are missing: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  ${install[*]}" >&2
    exit 1
  fi
  echo "Installing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  wait_for_package_lock || exit 1
  apt-get -o "DPkg::Lock::Timeout=${VEXO_APT_LOCK_WAIT}" update -qq >/dev/null || true
  [ ${#missing_full[@]} -eq 0 ] || apt_install "${missing_full[@]}"
  [ ${#missing_lean[@]} -eq 0 ] || apt_install --no-install-recommends "${missing_lean[@]}"
}

# apt_install [--no-install-recommends] PACKAGE...: apt-get install, waiting
# for the package manager's lock as long as ensure_packages does; stops the
# script when it fails.
apt_install() {
  local opts=()
  if [ "$1" = --no-install-recommends ]; then
    opts=("$1")
    shift
  fi
  apt-get -o "DPkg::Lock::Timeout=${VEXO_APT_LOCK_WAIT}" install -y -qq "${opts[@]}" "$@" >/dev/null || {
    echo "apt-get could not install: $*" >&2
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

# Makes node and npm available (they come with the machine; Debian's are the
# fallback) and installs the browser tests' npm packages from
# package-lock.json into node_modules/ when they are missing or stale.
ensure_node_modules() {
  command -v npm >/dev/null 2>&1 || ensure_packages nodejs npm
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    echo "Installing npm packages (npm ci)"
    npm ci --no-audit --no-fund --loglevel=error >/dev/null
  fi
}

# Exports NODE_PATH with the folder where Debian installs node modules, so
# that Emscripten's JS optimiser finds acorn.
export_debian_node_path() {
  local acorn
  acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$' || true)
  [ -n "$acorn" ] && export NODE_PATH="$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}"
  return 0
}
