#!/usr/bin/env bash
# Saved states, lessons and undo with the real program: a state reached by
# keys and mouse drags, saved with o, loaded with --load and dumped again
# is the same field for field; every malformed file is refused with status
# 2 naming the file and the field; lessons open by name or file; a drag is
# undone and redone exactly; a lesson broken while the window runs leaves
# its state as it was. Runs on its own Xvfb; needs xdotool.
# Usage: lecture_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$0")/xdo_lib.sh"
start_private_x
source "$(dirname "$0")/check_lib.sh"
cd "$XDO_TMP"

cp "$here/same_state.py" .  # compares a saved state with a dump

# Keys only, headless: several scripts, each saved and loaded back.
for keys in 'gg45fM.5Siio' '8fffgMMMMmlL0wd 3.25qo' 'zvb=ttc7612o'; do
  rm -f vexoskel-state-*.json
  env -u DISPLAY "$bin" --headless --keys "$keys" >/dev/null
  check "o saves a file after '$keys'" test -f vexoskel-state-001.json
  env -u DISPLAY "$bin" --headless --load vexoskel-state-001.json --dump loaded.json
  check "--load exits 0 after '$keys'" test $? -eq 0
  check "save, load, dump: the same state after '$keys'" python3 same_state.py vexoskel-state-001.json loaded.json
done
check "a second o takes the next number" bash -c \
  "env -u DISPLAY '$bin' --headless --keys oo && test -f vexoskel-state-002.json && test -f vexoskel-state-003.json"
"$bin" --headless --dump dump.json
check "a dump loads as a state" bash -c "env -u DISPLAY '$bin' --headless --load dump.json --dump again.json"
check "a dump loaded is the same state" python3 same_state.py <(python3 -c "
import json; d=json.load(open('dump.json')); d['format']=1; print(json.dumps(d))") again.json

# A state given with a lesson shows under the lesson's bar: the lesson opens
# first, from the defaults, and the state is applied over it.
env -u DISPLAY "$bin" --headless --keys '3.5}46fo' >/dev/null
mv vexoskel-state-001.json shifted.json
env -u DISPLAY "$bin" --headless --lesson box-triangle --load shifted.json --dump with-lesson.json
check "--lesson with --load shows the loaded state" python3 same_state.py shifted.json with-lesson.json
env -u DISPLAY "$bin" --headless --keys '3.5}O4' --dump picked.json
check "a lesson opened after a shift starts with no shift" python3 -c "
import json, sys; d = json.load(open('picked.json')); sys.exit(d['shiftF'] != 0 or d['shiftG'] != 0)"

# Keys and drags in a window: G becomes the bell; grab its control point 6
# (abscissa 4, value 1: slate (5, 10), window pixel (480 + 5 * 8, 120 - 10 * 8))
# and move it 15 pixels down, then F's point 5 (slate (-6, 10)) likewise;
# more keys, save; undo the last drag, save again; redo; quit. Both drags go
# down so the slate's value range, and with it the cubes' places, stay.
rm -f vexoskel-state-*.json
"$bin" --headless --dump before.json
start_program_bare "$bin" "$XDO_TMP/end.json"
xdotool key 8 g
at 520 40; xdotool click 1; sleep 0.3; at 520 55; xdotool click 1; sleep 0.3
at 432 40; xdotool click 1; sleep 0.3; at 432 55; xdotool click 1; sleep 0.3
at 20 20
xdotool key 4 6 M M M i o u o U
sleep 0.5
end_program
check "o in a window saved two files" test -f vexoskel-state-002.json
"$bin" --headless --load vexoskel-state-001.json --dump loaded.json
check "window state: save, load, dump give the same state" python3 same_state.py vexoskel-state-001.json loaded.json
python3 - before.json vexoskel-state-001.json vexoskel-state-002.json end.json <<'PY'
import json, sys
before, dragged, undone, redone = (json.load(open(p)) for p in sys.argv[1:5])
fails = []
def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok: fails.append(what)
check(dragged["controlG"][6][0] < 0.99, "the first drag lowered G's point 6")
check(dragged["controlF"][5][0] < 0.99, "the second drag lowered F's point 5")
check(undone["funcF"] == before["funcF"] and undone["controlF"] == before["controlF"],
      "u restored F's samples and control points exactly")
check(undone["funcG"] == dragged["funcG"], "and kept the first drag")
check(redone["funcF"] == dragged["funcF"] and redone["controlF"] == dragged["controlF"], "U redid the drag exactly")
check(redone["funcFhatGhat"] == dragged["funcFhatGhat"], "and the spectra with it")
sys.exit(1 if fails else 0)
PY
check "undo and redo of a drag" test $? -eq 0

# Malformed files: status 2, the file and the field named, no dump written.
samples() { python3 -c "import json,sys; print(json.dumps([float(sys.argv[2])]*int(sys.argv[1])))" "$1" "$2"; }
i=0
while IFS='|' read -r text field; do
  i=$((i + 1))
  printf '%s' "$text" >"bad$i.json"
  env -u DISPLAY "$bin" --headless --load "bad$i.json" --dump "out$i.json" 2>err
  rc=$?
  check "bad file $i ($field) exits 2" test $rc -eq 2
  check "bad file $i names the file and '$field'" grep -qF "bad$i.json: $field" err
  check "bad file $i writes no dump" test ! -e "out$i.json"
done <<EOF
{"version": "x", "msg": |not valid JSON
[1, 2, 3]|(top)
{"msg": 1}|version
{"format": 7}|format
{"version": "x", "zoom": "near"}|zoom
{"version": "x", "linewidth": 9}|linewidth
{"version": "x", "creep": -1e9}|creep
{"version": "x", "aff": [1, 0, 0]}|aff
{"version": "x", "funcG": $(samples 120 1)}|funcG
{"version": "x", "controlF": $(samples 13 1e12)}|controlF[0]
EOF

# Lessons: by name, by file, unknown name, a broken file.
env -u DISPLAY "$bin" --headless --lesson box-triangle --keys nnnn --dump lesson.json
check "a shipped lesson opens by name" test $? -eq 0
check "four n reach its last step" python3 -c "
import json,sys; d=json.load(open('lesson.json'))
sys.exit(0 if d['drawfghat']==1 and d['drawfhatghat']==1 and d['creep']==-3.34 and d['funcF'][60][0]==1 else 1)"
env -u DISPLAY "$bin" --headless --lesson no-such-lesson 2>err
check "an unknown lesson exits 2" test $? -eq 2
check "and lists the shipped ones" grep -q "box-triangle" err
printf '{"title": "t", "steps": [{"caption": "a", "state": {"drawf": 7}}]}' >broken.json
env -u DISPLAY "$bin" --headless --lesson ./broken.json 2>err
check "a broken lesson exits 2 naming the field" bash -c "grep -qF './broken.json: steps[0].state.drawf' err"

# A lesson broken while the window runs: n is refused, the state stays.
printf '{"title": "Live", "steps": [{"caption": "one", "state": {"drawfhat": 1}}, {"caption": "two", "state": {"drawghat": 1}}]}' >live.json
(NOSTARS=1 exec timeout 60 "$bin" --lesson "$XDO_TMP/live.json" --dump "$XDO_TMP/live_end.json") &
PROG_PID=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'vexoSkel' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$wid")"; WX=$X; WY=$Y
xdotool mousemove $((WX + 320)) $((WY + 240)); sleep 0.5
printf '{"title": "Live", "steps": [{"caption": "one"}, {"caption": "two", "state": {"zoom": 0}}]}' >live.json
xdotool key n
sleep 0.5
end_program
check "a broken step keeps the window's state" python3 -c "
import json,sys; d=json.load(open('live_end.json')); sys.exit(0 if d['drawfhat']==1 and d['drawghat']==0 and d['zoom']==2.1 else 1)"

exit $fail
