#!/usr/bin/env bash
# End to end with a real X client: a sideways drag on G's curve (between two
# of its cubes) shifts G by whole samples, one undo step; then, in draw mode
# (D), a fast stroke across G's part sets G's samples to the pointer's
# heights, joined without gaps. Runs on its own Xvfb; needs xdotool.
# Usage: shift_draw_test.sh PATH_TO_VEXOSKEL
set -euo pipefail
bin=$(realpath "$1")
here=$(dirname "$0")
source "$here/xdo_lib.sh"
start_private_x

"$bin" --headless --dump "$XDO_TMP/before.json"

# The slate in a 640 x 480 window, with the built-in constant F and G (both
# 1): tau maps to window x 440 + 20 tau, a value v to window y 200 - 160 v.
# G's curve runs at y 40 from x 480 (tau 2) to 560 (tau 6); its cubes sit
# every 1/3 of tau, so x 523 (tau 4.15) is on the curve between two cubes.
start_program_bare "$bin" "$XDO_TMP/shifted.json"
at 523 40
xdotool mousedown 1
at 533 40
at 543 40             # 20 pixels right: one unit of tau, 30 samples
xdotool mouseup 1
sleep 0.3
at 100 300
end_program

start_program_bare "$bin" "$XDO_TMP/drawn.json"
xdotool key D
sleep 0.3
at 485 140            # tau 2.25, value 0.375
xdotool mousedown 1
at 520 120            # tau 4, value 0.5: one move covers 52 samples
at 555 100            # tau 5.75, value 0.625
xdotool mouseup 1
sleep 0.3
at 100 300
end_program

python3 - "$XDO_TMP/before.json" "$XDO_TMP/shifted.json" "$XDO_TMP/drawn.json" <<'PY'
import json, sys
before, shifted, drawn = (json.load(open(p)) for p in sys.argv[1:4])
fails = []
def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok: fails.append(what)

check(shifted["shiftG"] == 30, f"a 20-pixel drag on G's curve shifted G by 30 samples ({shifted['shiftG']})")
check(shifted["shiftF"] == 0 and shifted["funcF"] == before["funcF"], "F is untouched")
g0, g1 = [v for v, _ in before["funcG"]], [v for v, _ in shifted["funcG"]]
check(g1 == [0.0] * 30 + g0[:-30], "G shows its base moved 30 samples right, zeros where it had nothing")
check(shifted["dragmode"] == 0 and shifted["controlG"] == before["controlG"], "no cube was grabbed or moved")

# The stroke: every sample between its ends lies on the two segments the
# pointer drew, within a pixel's worth of value (1/160); the rest keep 1.
points = [(2.25, 0.375), (4.0, 0.5), (5.75, 0.625)]
def line(tau):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= tau <= x1:
            return y0 + (y1 - y0) * (tau - x0) / (x1 - x0)
    return None
worst, outside = 0.0, True
for value, tau in drawn["funcG"]:
    want = line(tau)
    if want is None:
        if tau < 2.25 - 1 / 30 or tau > 5.75 + 1 / 30:
            outside = outside and value == 1.0
        continue
    worst = max(worst, abs(value - want))
check(worst <= 1 / 160, f"the stroke's samples follow the pointer within one pixel's worth (worst {worst:.5f})")
check(outside, "samples outside the stroke keep their value")
check(drawn["drawmode"] == 1 and drawn["funcF"] == before["funcF"], "draw mode on, F untouched")
sys.exit(1 if fails else 0)
PY
