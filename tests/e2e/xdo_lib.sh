# Shared helpers of the xdotool tests: a private X server (the tests move
# the one pointer of the display, so they must not share it), starting the
# program and finding its window, and ending it with ESC. Sourced, not run.

# Starts Xvfb on a free display, exports DISPLAY, makes the scratch
# directory XDO_TMP; both go away on exit. The programs started meanwhile
# keep their settings in XDO_TMP, as a user welcomed before: the welcome
# card would take the first key or click of a test (welcome_test.sh starts
# without it).
start_private_x() {
  local fifo num
  XDO_TMP=$(mktemp -d)
  export XDG_CONFIG_HOME="$XDO_TMP/config"
  mkdir -p "$XDG_CONFIG_HOME/vexoskel"
  printf 'welcomed=1\n' >"$XDG_CONFIG_HOME/vexoskel/settings"
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XDO_XVFB_PID=$!
  if ! read -r -t 20 num <"$fifo"; then
    echo "FAIL: Xvfb did not start" >&2
    rm -f "$fifo"
    exit 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$num"
  trap 'kill "$XDO_XVFB_PID" 2>/dev/null; rm -rf "$XDO_TMP"' EXIT
}

# start_program BIN DUMP [OPTION...]: runs the program in the scratch
# directory, waits for its window and sets WX, WY (window origin on the
# screen) and PROG_PID.
start_program() {
  (cd "$XDO_TMP" && NOSTARS=1 exec timeout 60 "$1" --dump "$2" "${@:3}") &
  PROG_PID=$!
  local wid
  if ! wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'vexoSkel'); then
    echo "FAIL: the program's window did not appear" >&2
    exit 1
  fi
  wid=$(head -n1 <<<"$wid")
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  WX=$X
  WY=$Y
  # Keys go to the window under the pointer (no window manager, no focus).
  xdotool mousemove $((WX + 320)) $((WY + 240))
  sleep 0.3
}

# start_program_bare BIN DUMP [OPTION...]: the same with the control strip
# hidden (the key _), for tests that aim at the panels by the pixels of the
# layout without the strip's band.
start_program_bare() {
  start_program "$1" "$2" --keys _ "${@:3}"
}

# at X Y: moves the pointer to window pixel (X, Y), then lets frames run.
at() {
  xdotool mousemove $((WX + $1)) $((WY + $2))
  sleep 0.5
}

# end_program: ESC, then the program's exit status must be 0.
end_program() {
  xdotool key Escape
  local rc=0
  wait "$PROG_PID" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "FAIL: the program ended with status $rc" >&2
    exit 1
  fi
}
