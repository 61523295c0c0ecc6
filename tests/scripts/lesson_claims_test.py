#!/usr/bin/env python3
"""tools/make_lessons.py --claims against lessons made false on purpose.

Each case copies data/lessons into a scratch folder, breaks one lesson there
(the state a step shows, or the words a claim quotes) and runs the check
on the copy with the built program: it must fail, naming the lesson, the
step and the claim. The copy left as it is must pass.

Usage: lesson_claims_test.py PATH_TO_VEXOSKEL
"""
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
TOOL = ROOT / 'tools' / 'make_lessons.py'
SHIPPED = ROOT / 'data' / 'lessons'


def edit(folder, name, change):
    path = folder / (name + '.json')
    lesson = json.loads(path.read_text())
    change(lesson['steps'])
    path.write_text(json.dumps(lesson))


def set_state(step, **fields):
    return lambda steps: steps[step - 1]['state'].update(fields)


def set_sample(step, field, index, value):
    def change(steps):
        steps[step - 1]['state'][field][index] = value
    return change


def squared(step, field):
    """The step's samples squared: a bell exp(-(x/w)^2) becomes one of width w / sqrt(2)."""
    def change(steps):
        steps[step - 1]['state'][field] = [v * v for v in steps[step - 1]['state'][field]]
    return change


def set_hint(step, index, text):
    def change(steps):
        steps[step - 1]['hints'][index] = text
    return change


def set_caption(step, text):
    def change(steps):
        steps[step - 1]['caption'] = text
    return change


def add_step(steps):
    steps.append({'caption': 'One more step.', 'state': {'drawfhat': 1}})


# (what is broken, lesson, how, a line the check must print)
CASES = [
    ("the slide half a sample short of t = 4", 'box-triangle', set_state(2, creep=-1.67),
     'box-triangle step 2: "Halfway through the slide, at t = 4": slideT is 3.96667'),
    ("F a sample narrower than the box the hints speak of", 'exercise-box-box', set_sample(1, 'funcF', 90, 0),
     'exercise-box-box step 1: "The peak, about 2.03": largest F*G is 2'),
    ("the hint back to a smooth ramp's numbers", 'exercise-box-ramp',
     set_hint(1, 2, 'It is lopsided: at t = 3 it is 0.25, at t = 5 it is 0.75.'),
     'exercise-box-ramp step 1: "at t = 3 it is 0.258" is not in its caption or hints'),
    ("G a narrower bell than F", 'shift-helix', squared(1, 'funcG'),
     'shift-helix step 2: "at every frequency it is as large as F^": |G^| against |F^| is'),
    ("the box a sample wider than a wave of the wiggle", 'box-smoothing', set_sample(1, 'funcG', 71, 1.5),
     "box-smoothing step 3: \"Where the box lies inside F's window the wiggle is gone\": "
     "turns of F*G on 2.4 .. 5.6 is"),
    ("the caption back to claiming no bump is left", 'box-smoothing',
     set_caption(3, 'The whole slide: F*G is F averaged over 2/3, exactly one wave of the wiggle, so the '
                    'wiggle is gone and only the bell, a little lower, is left.'),
     'box-smoothing step 3: "small bumps of it remain" is not in its caption or hints'),
    ("a step no claim speaks of", 'hand-drawn', add_step, 'hand-drawn step 5: no claim checked'),
]


def run(program, folder):
    return subprocess.run([sys.executable, str(TOOL), '--program', program, '--claims', str(folder)],
                          capture_output=True, text=True)


def main(program):
    failed = 0

    def report(ok, what, detail=''):
        nonlocal failed
        print(('ok: ' if ok else 'FAIL: ') + what)
        if not ok:
            print(detail)
            failed += 1

    with tempfile.TemporaryDirectory() as tmp:
        intact = Path(tmp) / 'intact'
        shutil.copytree(SHIPPED, intact)
        out = run(program, intact)
        report(out.returncode == 0 and 'claims of the captions hold' in out.stdout,
               'the shipped lessons, copied, pass', out.stdout + out.stderr)
        for n, (what, name, change, line) in enumerate(CASES):
            folder = Path(tmp) / f'case{n}'
            shutil.copytree(SHIPPED, folder)
            edit(folder, name, change)
            out = run(program, folder)
            report(out.returncode == 1 and any(l.startswith(line) for l in out.stderr.splitlines()),
                   f'{what}: the check fails naming it', f'status {out.returncode}, wanted a line\n  {line}\n'
                   f'in:\n{out.stderr}')
        folder = Path(tmp) / 'missing'
        shutil.copytree(SHIPPED, folder)
        (folder / 'window-ends.json').unlink()
        out = run(program, folder)
        report(out.returncode == 1 and 'window-ends.json: cannot read its steps' in out.stderr,
               'a lesson missing from the folder is reported', out.stderr)
    return 1 if failed else 0


if __name__ == '__main__':
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
