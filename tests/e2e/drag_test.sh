#!/usr/bin/env bash
# End to end with a real X client: shows the control cubes (key 8), hovers
# F's control point 5, clicks, moves the pointer 10 pixels up, clicks again
# and quits; the dump must show the value risen by 10 x torq and F, F*G and
# the spectra recomputed from it. Runs on its own Xvfb; needs xdotool.
# Usage: drag_test.sh PATH_TO_VEXOSKEL
set -euo pipefail
bin=$(realpath "$1")
here=$(dirname "$0")
source "$here/xdo_lib.sh"
start_private_x

"$bin" --headless --dump "$XDO_TMP/before.json"

start_program_bare "$bin" "$XDO_TMP/after.json"
xdotool key 8
# F's control point 5 (abscissa -0.4, value 1) is drawn at slate (-6, 10):
# window pixel (480 - 6 * 8, 120 - 10 * 8) in a 640 x 480 window.
at 432 40
xdotool click 1   # grab
sleep 0.3
at 432 30         # 10 pixels up
xdotool click 1   # let go
sleep 0.3
at 432 0          # moving on after letting go edits nothing
end_program

python3 - "$XDO_TMP/before.json" "$XDO_TMP/after.json" <<'PY'
import json, sys
before, after = (json.load(open(p)) for p in sys.argv[1:3])
fails = []
def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok: fails.append(what)

def trapezoid(samples):
    vals = [s[0] for s in samples]
    return (sum(vals) - (vals[0] + vals[-1]) / 2) / 30

rise = after["controlF"][5][0] - before["controlF"][5][0]
check(abs(rise - 10 * after["torq"]) < 1e-6, f"control point 5 of F rose by 10 x torq (rose {rise:.9f})")
check(after["dragmode"] == 0, "drag mode is off after the second click")
check(after["controlG"] == before["controlG"], "G's control points are untouched")
check(abs(after["funcF"][48][0] - (1 + rise)) < 1e-6, "F's knot sample 48 carries the new value")
check(after["funcF"][0] == before["funcF"][0] and after["funcF"][120] == before["funcF"][120],
      "F's ends are unchanged")
check(after["funcG"] == before["funcG"], "G is unchanged")

fhat0 = after["funcFhat"][60]
check(abs(fhat0[0] - trapezoid(after["funcF"])) < 1e-9 and fhat0[0] > before["funcFhat"][60][0],
      "F^(0) is the integral of the edited F")
changed = sum(1 for a, b in zip(after["funcFandG"], before["funcFandG"]) if abs(a[0] - b[0]) > 1e-9)
check(changed > 50, f"F*G changed ({changed} samples)")
ghat0 = after["funcGhat"][60][0]
conv_integral = trapezoid(after["funcFandG"])
check(abs(conv_integral - fhat0[0] * ghat0) < 0.02 * abs(fhat0[0] * ghat0),
      "the integral of F*G matches F^(0) G^(0)")
check(abs(after["funcFandGhat"][60][0] - conv_integral) < 1e-9, "(F*G)^(0) is the integral of F*G")
prod = after["funcFhatGhat"][30]
fh, gh = after["funcFhat"][30], after["funcGhat"][30]
check(abs(prod[0] - (fh[0] * gh[0] - fh[1] * gh[1])) < 1e-12 and abs(prod[1] - (fh[0] * gh[1] + fh[1] * gh[0])) < 1e-12,
      "F^.G^ is the product of the new spectra")
check(after["funcFhatGhat"][30] != before["funcFhatGhat"][30], "F^.G^ changed")
sys.exit(1 if fails else 0)
PY
