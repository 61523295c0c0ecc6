#!/usr/bin/env bash
# The export keys of a running window: e writes the frame to the next free
# vexoskel-NNN.png in the working directory, never over an existing file;
# E writes the slide sweep to the next vexoskel-NNN.gif; the program says
# what it wrote. A long E is drawn a frame per idle pass: the window keeps
# answering (e writes a figure meanwhile), and SIGTERM stops it, leaving
# neither the numbered GIF nor a temporary file, with the dump written.
# Failures of e and E go to standard error; over the file size limit they
# leave nothing behind.
# Runs on its own Xvfb. Usage: export_keys_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xdo_lib.sh"
start_private_x
source "$(dirname "$0")/check_lib.sh"
# wait_for FILE: up to 20 s for FILE to appear.
wait_for() {
  for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.2; done
  return 1
}
# wait_until COMMAND...: up to 20 s for COMMAND to succeed.
wait_until() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.2; done
  return 1
}

echo "not a picture" >"$XDO_TMP/vexoskel-002.png"  # someone else's file, to be left alone
(cd "$XDO_TMP" && NOSTARS=1 exec timeout 60 "$bin" --frames 4 >"$XDO_TMP/out") &
PROG_PID=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'vexoSkel' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 320)) $((Y + 240))
sleep 0.3

xdotool key e
check "e writes the next number after the highest present" wait_for "$XDO_TMP/vexoskel-003.png"
xdotool key e
check "a second e writes the one after" wait_for "$XDO_TMP/vexoskel-004.png"
xdotool key E
check "E writes an animation" wait_for "$XDO_TMP/vexoskel-001.gif"
sleep 0.5
end_program
check "the other file is untouched" grep -q "not a picture" "$XDO_TMP/vexoskel-002.png"
check "no 001 picture was made" test ! -e "$XDO_TMP/vexoskel-001.png"
check "the program said what it wrote" grep -q "wrote vexoskel-004.png" "$XDO_TMP/out"
check "and named the animation" grep -q "wrote vexoskel-001.gif (4 frames)" "$XDO_TMP/out"

PYTHONPATH="$here" python3 - "$XDO_TMP/vexoskel-003.png" "$XDO_TMP/vexoskel-004.png" "$XDO_TMP/vexoskel-001.gif" <<'PY'
import sys
from pictures import read_png, read_gif, count
fails = 0
def expect(ok, what):
    global fails
    print(('ok: ' if ok else 'FAIL: ') + what)
    fails += not ok
w, h, first = read_png(sys.argv[1])
expect((w, h) == (640, 480), f'the figure is the window, 640 x 480 ({w} x {h})')
blue = count(first, (0, 128, 255), 320, 240, 640, 480)
expect(blue > 300, f'it shows the convolution in its panel ({blue} pixels)')
_, _, second = read_png(sys.argv[2])
# Figures leave out the notice, so the second figure does not show the
# notice of the first: the notice box's strip at the bottom left (the box
# reaches past column 200), right of the rate line, is the same in both.
strip = lambda rows: [row[160:315] for row in rows[430:475]]  # clear of the rate, however many digits
expect(strip(first) == strip(second), 'the second figure does not show the notice of the first')
w, h, frames, loops = read_gif(sys.argv[3])
expect((w, h, len(frames), loops) == (640, 480, 4, True), f'the animation has 4 looping 640 x 480 frames ({len(frames)})')
red = count(frames[-1][1], (255, 76, 76), 320, 240, 640, 480)
expect(red > 5000, f'its last frame shows the full fill ({red} red pixels)')
sys.exit(1 if fails else 0)
PY
check "the figures and the animation hold the frame" test $? -eq 0

# start_in DIR ARGS...: the program in DIR (under a file size limit of
# $LIMIT KiB if set), its window under the pointer.
start_in() {
  local dir=$1; shift
  (cd "$dir" && ulimit -f "${LIMIT:-unlimited}" && NOSTARS=1 exec timeout 60 "$bin" "$@" >"$XDO_TMP/out" 2>"$XDO_TMP/err") &
  PROG_PID=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'vexoSkel' | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove $((X + 320)) $((Y + 240))
  sleep 0.3
}
# has_temporary DIR: a hidden temporary file is in DIR.
has_temporary() { ls -A "$1" | grep -q '\.tmp\.'; }

long=$XDO_TMP/long
mkdir "$long"
start_in "$long" --frames 999999 --dump state.json
xdotool key E
check "a long E starts writing beside its numbered file" wait_until has_temporary "$long"
xdotool key e
check "the window answers meanwhile: e writes a figure" wait_for "$long/vexoskel-001.png"
kill -TERM "$PROG_PID"
wait "$PROG_PID"
status=$?
check "SIGTERM during E exits 143 (got $status)" test $status -eq 143
check "  says the animation was not written" grep -q 'stopped by SIGTERM: vexoskel-001.gif was not written' "$XDO_TMP/err"
check "  leaves no numbered GIF" test ! -e "$long/vexoskel-001.gif"
check "  nor a temporary file" eval '! has_temporary "$long"'
check "  and writes the dump" test -s "$long/state.json"

# Over the file size limit e and E fail with "File too large" and leave
# neither a numbered file nor a temporary one.
small=$XDO_TMP/small
mkdir "$small"
LIMIT=4 start_in "$small" --frames 4
xdotool key e E
both_too_large() { test "$(grep -c 'vexoskel-001.\(png\|gif\).*File too large' "$XDO_TMP/err")" -eq 2; }
check "e and E over the size limit say the file is too large" wait_until both_too_large
end_program
check "  and leave the folder empty ($(ls -A "$small" | tr '\n' ' '))" test -z "$(ls -A "$small")"

# A folder that went away: e and E fail, on standard error.
gone=$XDO_TMP/gone
mkdir "$gone"
start_in "$gone" --frames 2
rmdir "$gone"
xdotool key e E
sleep 1
end_program
check "the failure of e goes to standard error" grep -q 'cannot write a figure' "$XDO_TMP/err"
check "the failure of E goes to standard error" grep -q 'cannot write an animation' "$XDO_TMP/err"
check "  and not to standard output" eval '! grep -q "cannot write" "$XDO_TMP/out"'
exit $fail
