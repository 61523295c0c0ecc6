#!/usr/bin/env bash
# The real window: title, size and position for each window mode, and
# GLUT's own -geometry and -display passing through the command line.
# Runs on its own Xvfb (no window manager), so no other test's window can
# be taken for ours. Usage: window_geometry_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
source "$(dirname "$0")/xdo_lib.sh"
start_private_x
title='<* vexoSkel 2002 in C/OpenGL/GLUT *>'
fail=0

# geometry ARGS...: prints "width height x y" of the program's window. The
# program gets PROG_DISPLAY as its DISPLAY when that is set.
geometry() {
  NOSTARS=1 DISPLAY=${PROG_DISPLAY:-$DISPLAY} "$bin" "$@" >/dev/null 2>&1 &
  local pid=$! info=""
  for _ in $(seq 50); do
    info=$(xwininfo -name "$title" 2>/dev/null) && break
    sleep 0.1
  done
  sleep 0.3  # let a full-screen request take effect
  info=$(xwininfo -name "$title" 2>/dev/null)
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  awk '/Width:/{w=$2} /Height:/{h=$2} /Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print w, h, x, y}' <<<"$info"
}

screen=$(xdpyinfo | awk '/dimensions:/{print $2}' | tr x ' ')

expect() {  # expect DESCRIPTION WANT GOT
  if [ "$2" = "$3" ]; then echo "ok: $1 ($3)"; else echo "FAIL: $1: want '$2', got '$3'"; fail=1; fi
}

expect "default window" "640 480 100 100" "$(geometry)"
expect "-w 1 after -w 2" "640 480 100 100" "$(geometry -w 2 -w 1)"
expect "-w 2 full screen" "$screen 0 0" "$(geometry -w 2)"
got=$(geometry -w 0)
expect "-w 0 leaves size and place to GLUT" "300 300" "$(cut -d' ' -f1,2 <<<"$got")"
# GLUT's own options pass through the command line: -geometry (read as -g,
# which takes the next word) still places the window when -w asks for
# nothing, and -display picks the server even when DISPLAY names none.
expect "-geometry reaches GLUT" "320 200 40 30" "$(geometry -w 0 -geometry 320x200+40+30)"
expect "-display reaches GLUT" "640 480 100 100" "$(PROG_DISPLAY=:nowhere geometry -display "$DISPLAY")"
exit $fail
