#!/usr/bin/env bash
# End to end with a real X client: with rotations unfrozen (key b) and a
# button held, a pointer dragged past the window's left edge and then past
# its top edge keeps reporting positions (negative ones) and turns the view
# left, then up, at the rate its offset from the centre gives: 0.006
# degrees per pixel per 1/20 s.
# Runs on its own Xvfb; needs xdotool. Usage: pointer_outside_test.sh PATH_TO_VEXOSKEL
set -euo pipefail
bin=$(realpath "$1")
here=$(dirname "$0")
source "$here/xdo_lib.sh"
start_private_x

# outside X Y: holds the pointer at window pixel (X, Y) for about a second,
# brings it back to the centre and prints when it left and came back.
outside() {
  local t0 t1
  t0=$(date +%s.%N)
  xdotool mousemove $((WX + $1)) $((WY + $2))
  sleep 1
  xdotool mousemove $((WX + 320)) $((WY + 240))
  t1=$(date +%s.%N)
  sleep 0.2
  echo "$t0 $t1"
}

start_program "$bin" "$XDO_TMP/after.json"
xdotool key b
at 320 240
xdotool mousedown 2   # the middle button: it flies, but neither rolls nor turns
sleep 0.3
left=$(outside -80 240)   # offset -400 across
up=$(outside 320 -80)     # offset -320 down
xdotool mouseup 2
end_program

python3 - "$XDO_TMP/after.json" "$left" "$up" <<'PY'
import json, math, sys
d = json.load(open(sys.argv[1]))
left, up = (float(b) - float(a) for a, b in (t.split() for t in sys.argv[2:4]))
m = d["aff"]
fails = []
def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok: fails.append(what)

check(all(math.isfinite(x) for x in m + d["starmat"]), "every matrix entry is finite")
# Turns about y, then about x, each applied on the left: the rotation block
# is Rx(pitch) Ry(yaw), whose first row is (cos yaw, 0, sin yaw).
yaw = math.degrees(math.atan2(m[8], m[0]))
pitch = math.degrees(math.atan2(m[6], m[5]))
# The time bracket includes starting xdotool, so the turn may fall short of it.
want_yaw = -400 * 0.006 * 20 * left
want_pitch = -320 * 0.006 * 20 * up
check(0.6 * want_yaw > yaw > 1.2 * want_yaw,
      f"left of the window the view turned left by about {want_yaw:.1f} degrees ({yaw:.1f})")
check(0.6 * want_pitch > pitch > 1.2 * want_pitch,
      f"above the window the view turned up by about {want_pitch:.1f} degrees ({pitch:.1f})")
check(abs(m[4]) < 1e-3, "no roll")
check(d["XX"] == 320 and d["YY"] == 240, "the pointer came back to the centre")
sys.exit(1 if fails else 0)
PY
