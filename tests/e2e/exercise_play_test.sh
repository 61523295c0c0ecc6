#!/usr/bin/env bash
# An exercise played through by the built program: a given prediction
# (loaded as a state) checked with C scores 100 when it is the hidden F*G and
# under 50 when it is off by half its width; then, with a real X client, a
# prediction drawn by the pointer in the convolution panel is checked and
# the dump's score is the one its samples earn. Needs xdotool.
# Usage: exercise_play_test.sh PATH_TO_VEXOSKEL
set -euo pipefail
bin=$(realpath "$1")
here=$(dirname "$0")
source "$here/xdo_lib.sh"
start_private_x

"$bin" --headless --lesson exercise-box-box --dump "$XDO_TMP/lesson.json"
python3 - "$XDO_TMP" <<'PY'
import json, sys
tmp = sys.argv[1]
d = json.load(open(f"{tmp}/lesson.json"))
truth = [v for v, _ in d["funcFandG"]]
half = 60  # the triangle runs from t = 2 to 6: half its width is 2, 60 samples
shifted = [0.0] * half + truth[:-half]
for name, prediction in (("given", truth), ("shifted", shifted)):
    state = {"format": 1, "funcF": d["funcF"], "funcG": d["funcG"], "exercise": 1, "prediction": prediction}
    json.dump(state, open(f"{tmp}/{name}.json", "w"))
PY
for name in given shifted; do
  "$bin" --headless --load "$XDO_TMP/$name.json" --keys C --dump "$XDO_TMP/$name-checked.json"
done

# The panel of a 640 x 480 window stands above the exercise's caption bar
# (its bottom 72 rows): t maps to window x 411.5 + 17 t, and its rows run
# from y 204 to 408. A press at (429, 330) is t = 1, the drag goes to t = 7.
start_program_bare "$bin" "$XDO_TMP/drawn.json" --lesson exercise-box-box
at 429 330
xdotool mousedown 1
at 480 280
at 531 330
xdotool mouseup 1
sleep 0.3
xdotool key C
sleep 0.3
at 100 100
end_program

python3 - "$XDO_TMP" <<'PY'
import json, math, sys
tmp = sys.argv[1]
fails = []
def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok: fails.append(what)

def score(prediction, truth):
    err = sum(((p or 0.0) - t) ** 2 for p, t in zip(prediction, truth))
    size = sum(t * t for t in truth)
    return max(0.0, min(100.0, 100 * (1 - math.sqrt(err / size))))

given, shifted, drawn = (json.load(open(f"{tmp}/{n}.json")) for n in ("given-checked", "shifted-checked", "drawn"))
check(given["exerciseChecked"] is True and abs(given["exerciseScore"] - 100) < 1e-9,
      f"the hidden curve itself scores 100 ({given['exerciseScore']})")
check(shifted["exerciseChecked"] is True and shifted["exerciseScore"] < 50,
      f"the curve off by half its width scores under 50 ({shifted['exerciseScore']:.2f})")

pred = drawn["prediction"]
truth = [v for v, _ in drawn["funcFandG"]]
drawnAt = [k for k, v in enumerate(pred) if v is not None]
check(drawn["exercise"] == 1 and drawn["exerciseChecked"] is True, "the drawn prediction was checked")
check(len(pred) == 241 and drawnAt and drawnAt == list(range(drawnAt[0], drawnAt[-1] + 1)),
      "one stroke drew one unbroken stretch of samples")
check(drawnAt and abs(drawnAt[0] - 30) <= 1 and abs(drawnAt[-1] - 210) <= 1,
      f"it runs from t = 1 to t = 7, where the pointer pressed and let go (samples {drawnAt[:1]}..{drawnAt[-1:]})")
top = max(range(len(pred)), key=lambda k: pred[k] if pred[k] is not None else -1e9)
check(abs(top - 120) <= 1, f"its highest sample is under the pointer's highest point, t = 4 (sample {top})")
check(abs(drawn["exerciseScore"] - score(pred, truth)) < 1e-9,
      f"the score is what the drawn samples earn ({drawn['exerciseScore']:.3f})")
sys.exit(1 if fails else 0)
PY
