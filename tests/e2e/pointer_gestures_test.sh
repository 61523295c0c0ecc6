#!/usr/bin/env bash
# End to end with a real X client, no keys pressed first: pressing on F's
# control point 5, dragging 10 pixels up and releasing raises it by
# 10 x torq and lets it go at the release; a press and drag in the
# convolution panel sets t to the abscissa under the pointer (clamped at
# the end on the way); a drag in the 3D view turns it (yaw by the
# horizontal travel, tilt by the vertical); the wheel zooms as I and i,
# over a cube too, without grabbing it. Runs on its own Xvfb; needs xdotool.
# Usage: pointer_gestures_test.sh PATH_TO_VEXOSKEL
set -euo pipefail
bin=$(realpath "$1")
here=$(dirname "$0")
source "$here/xdo_lib.sh"
start_private_x

"$bin" --headless --dump "$XDO_TMP/before.json"

start_program_bare "$bin" "$XDO_TMP/after.json"
# F's control point 5 (abscissa -0.4, value 1) is drawn at slate (-6, 10):
# window pixel (480 - 6 * 8, 120 - 10 * 8) in a 640 x 480 window.
at 432 40
xdotool mousedown 1   # grabs: no hover frame is needed, but one has passed
at 432 35
at 432 30             # 10 pixels up
xdotool mouseup 1     # let go: the drag passed 4 pixels
sleep 0.3
at 432 0              # moving on after the release edits nothing

# The convolution panel (bottom-right quarter): press at its left, drag
# past the window's right edge (t stays at 8), back to pixel 500, release.
at 400 400
xdotool mousedown 1
at 700 400
at 500 400
xdotool mouseup 1
sleep 0.3

# The 3D view: 40 pixels right, then 20 down.
at 100 300
xdotool mousedown 1
at 140 300
at 140 320
xdotool mouseup 1
sleep 0.3

# The wheel: three notches up (X button 4, GLUT's 3) in the 3D view, one
# down over F's control point 0 (slate (-10, 10)).
for _ in 1 2 3; do xdotool click 4; sleep 0.1; done
at 400 40
xdotool click 5
sleep 0.3
at 100 300
end_program

python3 - "$XDO_TMP/before.json" "$XDO_TMP/after.json" <<'PY'
import json, math, sys
before, after = (json.load(open(p)) for p in sys.argv[1:3])
fails = []
def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok: fails.append(what)

rise = after["controlF"][5][0] - before["controlF"][5][0]
check(abs(rise - 10 * after["torq"]) < 1e-6, f"press, drag, release raised F's control point 5 by 10 x torq (rose {rise:.9f})")
check(after["dragmode"] == 0, "the release let go (drag mode 0)")
check(after["controlF"][0] == before["controlF"][0], "the wheel over control point 0 did not move it")
check(after["controlG"] == before["controlG"], "G's control points are untouched")

# Pixel 500 of the panel: window x 500.5. The panel measures t as the
# slate measures tau, 20 pixels a unit in a 640 x 480 window, with t = 0
# straight under tau = -2 (window x 400: tau 2 sits mid-quarter at 480).
t_expected = (500.5 - 400) / 20
check(abs(after["slideT"] - t_expected) <= 1 / 60 + 1e-9 and abs(after["slideT"] * 30 - round(after["slideT"] * 30)) < 1e-9,
      f"the scrub left t on the sample nearest the pointer's abscissa {t_expected:.4f} ({after['slideT']:.4f})")
check(not after["slidePlaying"], "the slide is not playing")

aff = after["aff"]
yaw = math.degrees(math.atan2(aff[8], aff[0]))
pitch = math.degrees(math.atan2(aff[6], aff[5]))
check(abs(yaw - 20) < 1e-3, f"40 pixels right turned the view 20 degrees about the vertical axis ({yaw:.4f})")
check(abs(pitch - 10) < 1e-3, f"20 pixels down tilted it 10 degrees ({pitch:.4f})")
check(abs(aff[12]) < 1e-5 and abs(aff[13]) < 1e-5 and abs(aff[14] + 4.2) < 1e-5,
      "the turn kept the scene's origin where the view has it")

want_zoom = before["zoom"] / 1.1 / 1.1 / 1.1 * 1.1
check(abs(after["zoom"] - want_zoom) < 1e-12 * want_zoom,
      f"three notches up and one down zoomed as I I I i ({after['zoom']:.6f}, want {want_zoom:.6f})")
sys.exit(1 if fails else 0)
PY
