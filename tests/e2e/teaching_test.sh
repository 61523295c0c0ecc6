#!/usr/bin/env bash
# The teaching picture through the real program: the dump's slide and
# agreement figures against its own tables for every shape pair, the
# reflected G and the dot in a snapshot half-way through the slide, the
# markers of F^.G^ on (F*G)^, and a live run that plays the slide.
# Runs on its own Xvfb. Usage: teaching_test.sh PATH_TO_VEXOSKEL
set -u
bin=$(realpath "$1")
source "$(dirname "$0")/xdo_lib.sh"
start_private_x
export NOSTARS=1
source "$(dirname "$0")/check_lib.sh"

# Every shape pair, several slide positions stepped with '>' (one sample a
# press): area = (F*G)(t) = the table's sample, and the agreement is the
# largest |(F*G)^ - F^.G^| over the largest |F^.G^| of the dumped tables.
python3 - "$bin" <<'PY'
import json, math, subprocess, sys
bin, fails = sys.argv[1], 0
for f in range(4):
    for g in range(4):
        for k in (1, 37, 120, 239):
            keys = 'f' * f + 'g' * g + '>' * k
            out = subprocess.run([bin, '--headless', '--keys', keys, '--dump', '-'], capture_output=True, text=True)
            d = json.loads(out.stdout)
            sample = d['funcFandG'][k][0]
            diff = max(math.hypot(a[0] - b[0], a[1] - b[1]) for a, b in zip(d['funcFandGhat'], d['funcFhatGhat']))
            peak = max(math.hypot(b[0], b[1]) for b in d['funcFhatGhat'])
            problems = []
            if abs(d['slideT'] - k / 30) > 1e-12: problems.append(f"slideT {d['slideT']}")
            if abs(d['slideArea'] - sample) > 1e-9: problems.append(f"area {d['slideArea']} vs {sample}")
            if abs(d['slideValue'] - sample) > 1e-9: problems.append(f"value {d['slideValue']} vs {sample}")
            if abs(d['theoremAgreement'] - diff / peak) > 1e-9: problems.append(f"agreement {d['theoremAgreement']}")
            if problems:
                print(f"FAIL: keys {keys}: " + ", ".join(problems))
                fails += 1
print(('ok: ' if fails == 0 else 'FAIL: ') + 'area, value and agreement against the tables for 16 pairs x 4 positions')
sys.exit(1 if fails else 0)
PY
check "the dump's slide and agreement figures" test $? -eq 0

# Keys that move the slide, and a hand-made rough F and G loaded with an
# offset between samples (as older files hold): t is a sample every time,
# where the readout's value and the shaded area are one number.
python3 - "$bin" "$XDO_TMP" <<'PY'
import json, random, subprocess, sys
bin, tmp, fails = sys.argv[1], sys.argv[2], 0
def dump(*args):
    out = subprocess.run([bin, '--headless', *args, '--dump', '-'], capture_output=True, text=True)
    return json.loads(out.stdout)
def report(ok, what):
    global fails
    print(('ok: ' if ok else 'FAIL: ') + what)
    fails += not ok
for keys, k in (('m', 1), ('mmmM', 2), ('4m', 120), ('4M', 120), ('0.5m', 15), ('167m', 240), ('-2m', 0),
                ('4mm', 121), ('M', 0), ('4m>>>', 123), ('4m<LT>', 119)):
    t = dump('--keys', keys)['slideT']
    report(abs(t - k / 30) < 1e-12, f'{keys} puts the slide on sample {k} (t = {t})')
random.seed(19)
state = dump()
state['funcF'] = [[random.uniform(-1, 1), x] for _, x in state['funcF']]
state['funcG'] = [[random.uniform(-1, 1), x] for _, x in state['funcG']]
for field in ('baseF', 'baseG', 'controlF', 'controlG'):
    state.pop(field, None)
for creep, k in ((-1.2345, 88), (-0.01, 0), (-3.3, 237)):
    state['creep'] = creep
    path = f'{tmp}/rough.json'
    with open(path, 'w') as f:
        json.dump(state, f)
    for keys, step in (('', 0), ('m', 1)):
        d = dump('--load', path, '--keys', keys)
        largest = max(abs(v) for v, _ in d['funcFandG'])
        report(abs(d['slideT'] - (k + step) / 30) < 1e-12 and abs(d['slideArea'] - d['slideValue']) <= 1e-9 * largest,
               f'rough F and G, creep {creep}, keys "{keys}": t = {d["slideT"]:.6f}, '
               f'area {d["slideArea"]:.12g} = value {d["slideValue"]:.12g}')
sys.exit(1 if fails else 0)
PY
check "the slide's keys and a loaded rough state land on samples" test $? -eq 0

"$bin" --keys "fffggg4mww" --snapshot "$XDO_TMP/half.png" --dump "$XDO_TMP/half.json" >/dev/null
check "half-way snapshot exits 0" test $? -eq 0
"$bin" --keys "67ww" --snapshot "$XDO_TMP/both.png" >/dev/null
check "both sides snapshot exits 0" test $? -eq 0
"$bin" --keys "67" --snapshot "$XDO_TMP/both_overlay.png" >/dev/null
check "both sides snapshot with the overlay exits 0" test $? -eq 0
"$bin" --keys p --snapshot "$XDO_TMP/play.png" --frames 40 --dump "$XDO_TMP/play.json" >/dev/null
check "playing snapshot exits 0" test $? -eq 0
check "a live run with p moves the slide while frames are drawn, showing samples" python3 -c "
import json, sys; d = json.load(open(sys.argv[1])); k = d['slideT'] * 30
sys.exit(0 if d['slidePlaying'] and 0 < d['slideT'] < 8 and abs(k - round(k)) < 1e-9 else 1)" \
  "$XDO_TMP/play.json"

PYTHONPATH="$(cd "$(dirname "$0")" && pwd)" python3 - "$XDO_TMP/half.png" "$XDO_TMP/both.png" "$XDO_TMP/both_overlay.png" <<'PY'
import sys
from pictures import read_png

def near(px, rgb, tol=8): return all(abs(p - q) <= tol for p, q in zip(px, rgb))
MAGENTA, YELLOW, RED, BLUE = (255, 0, 255), (255, 255, 0), (255, 77, 77), (0, 128, 255)
ORANGE, GREEN = (255, 128, 0), (128, 255, 0)
fails = 0
def report(ok, what):
    global fails
    print(('ok: ' if ok else 'FAIL: ') + what)
    fails += not ok

half = read_png(sys.argv[1])[2]  # top row first
def top(x, rgb):  # rows counted from the top: smaller is higher
    ys = [y for y in range(240) if near(half[y][x], rgb)]
    return ys[0] if ys else None
# The slate's quarter: the reflected copy spans tau -2 .. 2, columns 400 .. 480.
def top_near(x0, rgb):  # the copy is dashed: the highest of a few columns finds a dash
    ys = [y for y in (top(x, rgb) for x in range(x0, x0 + 6)) if y is not None]
    return min(ys) if ys else None
left, right = top_near(400, MAGENTA), top_near(472, MAGENTA)
report(left is not None and right is not None and left + 50 < right,
       f'the moving G falls where F rises: its left end (row {left}) higher than its right end (row {right})')
dot = [(x, y) for y in range(240, 480) for x in range(320, 640) if near(half[y][x], YELLOW)]
fill = [x for y in range(240, 480) for x in range(320, 640) if near(half[y][x], RED)]
if dot and fill:
    cx, cy = sum(x for x, _ in dot) / len(dot), sum(y for _, y in dot) / len(dot)
    curve = [(x, y) for y in range(int(cy) - 6, int(cy) + 7) for x in range(int(cx) - 6, int(cx) + 7)
             if near(half[y][x], BLUE)]
    report(abs(max(fill) - cx) <= 4 and len(curve) > 0,
           f'the dot ({cx:.1f}, {cy:.1f}) sits on the curve at the fill edge (column {max(fill)})')
else:
    report(False, 'the panel shows a dot and the fill')

# Marker pixels (orange) and line pixels (yellow-green) of the transform
# view in columns x0 .. x1 - 1; with the overlay on, right of its legend
# (which names F^.G^ in orange) and left of the slate and the panel.
def markers(path, x0, x1, what):
    both = read_png(path)[2]
    orange = [(x, y) for y in range(480) for x in range(x0, x1) if near(both[y][x], ORANGE, 12)]
    green = {(x, y) for y in range(480) for x in range(x0, x1) if near(both[y][x], GREEN, 12)}
    off = [(x, y) for x, y in orange
           if not any((x + dx, y + dy) in green for dx in range(-2, 3) for dy in range(-2, 3) if dx * dx + dy * dy <= 4)]
    report(len(orange) > 20 and len(green) > 150, f'{what}: both colours show ({len(orange)} orange, {len(green)} green)')
    report(not off, f'{what}: every marker pixel within 2 px of the line ({len(off)} off)')
markers(sys.argv[2], 0, 480, 'with 67')
markers(sys.argv[3], 190, 320, 'with 67 and the overlay')
sys.exit(1 if fails else 0)
PY
check "the pictures of the slide and of the markers" test $? -eq 0
exit $fail
