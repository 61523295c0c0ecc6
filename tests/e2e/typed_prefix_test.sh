#!/usr/bin/env bash
# End to end with a real X client: a number typed into the window reaches
# the key after it. freeglut reports Shift, Control and Alt themselves as
# special keys; they must neither drop the typed number nor replace a
# latched special key. Types HOME, then "12.5S" (xdotool holds Shift for the
# S), then "-3", Control_L, Alt_R, Shift_R, "q", and quits; the dump must
# show speed 12.5, torq -3 and HOME still latched.
# Runs on its own Xvfb; needs xdotool. Usage: typed_prefix_test.sh PATH_TO_VEXOSKEL
set -euo pipefail
bin=$(realpath "$1")
here=$(dirname "$0")
source "$here/xdo_lib.sh"
start_private_x

start_program "$bin" "$XDO_TMP/after.json"
xdotool key Home
xdotool type --delay 60 '12.5S'
xdotool key --delay 60 minus 3 Control_L Alt_R Shift_R q
sleep 0.3
end_program

python3 - "$XDO_TMP/after.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
fails = []
def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok: fails.append(what)

check(d["speed"] == 12.5, f"typed 12.5S sets the speed to 12.5 (speed {d['speed']})")
check(d["torq"] == -3, f"typed -3 with Control, Alt and Shift pressed before q sets torq to -3 (torq {d['torq']})")
check(d["clefs0"] == 106, f"HOME is still the latched special key (clefs0 {d['clefs0']})")
check(d["hasnumber"] == 0 and d["number"] == 0, "the prefix was used up")
sys.exit(1 if fails else 0)
PY
