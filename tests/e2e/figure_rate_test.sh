#!/usr/bin/env bash
# No figure carries the frame-rate counter, whichever way it is made:
# --snapshot (in the window and offscreen at --size), --animate, and the
# keys e and E of a running window. The overlay is at its marker-and-rate
# level (w) in every one of them, where nothing else stands at the rate's
# place: its centre marker shows, in the marker's colour, yet the place of
# the rate line at the bottom left holds no pixel of that colour.
# Runs on its own Xvfb. Usage: figure_rate_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xdo_lib.sh"
start_private_x
source "$here/check_lib.sh"
wait_for() {
  for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.2; done
  return 1
}

cd "$XDO_TMP" || exit 1
NOSTARS=1 timeout 60 "$bin" --keys w --snapshot window.png
check "--snapshot in the window writes a figure" test -s window.png
NOSTARS=1 timeout 60 "$bin" --keys w --snapshot sized.png --size 640x480
check "--snapshot --size writes a figure" test -s sized.png
NOSTARS=1 timeout 60 "$bin" --keys w --animate sweep.gif --frames 3 --size 640x480 2>/dev/null
check "--animate writes an animation" test -s sweep.gif

(NOSTARS=1 exec timeout 60 "$bin" --keys w --frames 2 >"$XDO_TMP/out") &
PROG_PID=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'vexoSkel' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 320)) $((Y + 240))
sleep 0.5  # some frames with the rate on the window first
xdotool key e
check "e writes a figure" wait_for vexoskel-001.png
xdotool key E
check "E writes an animation" wait_for vexoskel-001.gif
sleep 0.5
end_program

PYTHONPATH="$here" python3 - window.png sized.png sweep.gif vexoskel-001.png vexoskel-001.gif <<'PY'
import sys
from pictures import read_png, read_gif, count
fails = 0
def expect(ok, what):
    global fails
    print(('ok: ' if ok else 'FAIL: ') + what)
    fails += not ok
MARKER = (255, 0, 255)  # the overlay's marker lines in turn mode, the start-up mode
def check(name, rows):
    # The rate line starts at 80/3000 of the width, its baseline 170/3000 of
    # the height from the bottom: at 640 x 480, columns 17.. and rows ~442..457.
    rate = count(rows, MARKER, 10, 434, 130, 462)
    centre = count(rows, MARKER, 310, 225, 335, 250)
    expect(centre > 0, f'{name}: the overlay is on, its centre marker shows ({centre} pixels)')
    expect(rate == 0, f'{name}: no rate at the bottom left ({rate} marker pixels)')
for path in sys.argv[1:]:
    if path.endswith('.png'):
        w, h, rows = read_png(path)
        expect((w, h) == (640, 480), f'{path} is 640 x 480')
        check(path, rows)
    else:
        w, h, frames, _ = read_gif(path)
        expect((w, h) == (640, 480) and len(frames) >= 2, f'{path} has 640 x 480 frames')
        for i, (_, rows) in enumerate(frames):
            check(f'{path} frame {i}', rows)
sys.exit(1 if fails else 0)
PY
check "no figure shows the frame rate" test $? -eq 0
exit $fail
