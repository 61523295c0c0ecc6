#!/usr/bin/env bash
# End to end with a real X client: with rotations unfrozen (key b), a
# pointer resting right of the window centre turns the view about the
# vertical axis; in turn mode the scene origin stays put and the stars do
# not turn. Runs on its own Xvfb; needs xdotool.
# Usage: navigation_test.sh PATH_TO_VEXOSKEL
set -euo pipefail
bin=$(realpath "$1")
here=$(dirname "$0")
source "$here/xdo_lib.sh"
start_private_x

start_program "$bin" "$XDO_TMP/after.json"
at 420 240        # 100 pixels right of the centre: frozen, nothing turns yet
xdotool key b
sleep 0.8         # turning at about 12 degrees per second
at 320 240        # back to the centre: the turn stops
end_program

python3 - "$XDO_TMP/after.json" <<'PY'
import json, math, sys
d = json.load(open(sys.argv[1]))
aff, star = d["aff"], d["starmat"]
fails = []
def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok: fails.append(what)

yaw = math.degrees(math.atan2(aff[8], aff[0]))
check(d["friz"] == 0, "rotations are unfrozen")
check(0.5 < yaw < 170.0, f"the view turned to the right about the vertical axis ({yaw:.2f} degrees)")
check(abs(aff[9]) < 1e-6 and abs(aff[1]) < 1e-6, "no turn about x and no roll")
check(abs(aff[12]) < 1e-5 and abs(aff[13]) < 1e-5 and abs(aff[14] + 4.2) < 1e-5,
      "turn mode keeps the scene origin in place")
check(star == [1.0 if i % 5 == 0 else 0.0 for i in range(16)], "the star field does not turn in turn mode")
sys.exit(1 if fails else 0)
PY
