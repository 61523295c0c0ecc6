#!/usr/bin/env python3
"""The shipped lessons' rules in tools/make_lessons.py (rule_problems): a
table of lessons that each break one rule, which must be named, and of
lessons that keep them all; then the tool itself, given a lesson that
breaks a rule, must refuse to write anything and say why.

Usage: lesson_rules_test.py PATH_TO_VEXOSKEL
"""
import contextlib
import io
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / 'tools'))
import make_lessons  # noqa: E402

SHOW = {'drawfhat': 1}
ASK = {'exercise': 1}
ANSWER = {'exercise': 0}

# (what, name, lesson, the words its message must hold; None: it keeps every rule)
CASES = [
    ('two steps', 'box-triangle', {'title': 'T', 'steps': [('a', SHOW), ('b', SHOW)]}, None),
    ('three steps', 'box-triangle-bell', {'title': 'T', 'steps': [('a', SHOW)] * 3}, None),
    ('an exercise', 'exercise-box', {'title': 'T', 'steps': [('a', ASK, ['h']), ('b', ANSWER)]}, None),
    ('one step', 'one', {'title': 'T', 'steps': [('a', SHOW)]}, 'one: 1 step; a lesson has at least 2'),
    ('no steps', 'none', {'title': 'T', 'steps': []}, 'none: 0 steps'),
    ('a name in capitals', 'Box', {'title': 'T', 'steps': [('a', SHOW)] * 2}, 'Box: a name is lower-case'),
    ('a name with a space', 'box box', {'title': 'T', 'steps': [('a', SHOW)] * 2}, 'a name is lower-case'),
    ('a name ending in -', 'box-', {'title': 'T', 'steps': [('a', SHOW)] * 2}, 'a name is lower-case'),
    ('no title', 'box', {'title': '', 'steps': [('a', SHOW)] * 2}, 'box: no title'),
    ('an empty caption', 'box', {'title': 'T', 'steps': [('a', SHOW), ('  ', SHOW)]}, 'box step 2: no caption'),
    ('a step that changes nothing', 'box', {'title': 'T', 'steps': [('a', SHOW), ('b', {})]},
     'box step 2: changes nothing'),
    ('an exercise without hints', 'exercise-x', {'title': 'T', 'steps': [('a', ASK), ('b', ANSWER)]},
     'exercise-x step 1: asks for a prediction and gives no hints'),
    ('hints where nothing is asked', 'box', {'title': 'T', 'steps': [('a', SHOW, ['h']), ('b', SHOW)]},
     'box step 1: has hints but asks'),
    ('an exercise not named so', 'box', {'title': 'T', 'steps': [('a', ASK, ['h']), ('b', ANSWER)]},
     'box: asks for a prediction, so its name begins "exercise-"'),
    ('named an exercise, asks nothing', 'exercise-y', {'title': 'T', 'steps': [('a', SHOW)] * 2},
     'exercise-y: named an exercise but no step asks'),
    ('an exercise never answered', 'exercise-z', {'title': 'T', 'steps': [('a', SHOW), ('b', ASK, ['h'])]},
     'exercise-z: no step after step 2 shows the answer'),
    # Panels by name, controls through placeholders (filled per device).
    ('controls through placeholders', 'box',
     {'title': 'T', 'steps': [('The magnitude view ({magnitude}); {slide-on} to step, {slide-to:4}', SHOW),
                              ('F*G, in the convolution panel. {shift-g:15}', SHOW)]}, None),
    ('directions and F(x) are no keys or corners', 'box',
     {'title': 'T', 'steps': [('G leans to the right, the left hump is taller, F(x) is 0 at the top', SHOW),
                              ('press a mouse button, press again', SHOW)]}, None),
    ('a corner', 'box', {'title': 'T', 'steps': [('F*G, bottom right, is a triangle', SHOW), ('b', SHOW)]},
     'box step 1: "bottom right" names a corner'),
    ('a corner with a hyphen', 'box', {'title': 'T', 'steps': [('a', SHOW), ('the top-left panel', SHOW)]},
     'box step 2: "top-left" names a corner'),
    ('a quarter by its side', 'box', {'title': 'T', 'steps': [('a', SHOW), ('in the right quarter', SHOW)]},
     'box step 2: "right quarter" names a corner'),
    ('a key in brackets', 'box', {'title': 'T', 'steps': [('The magnitude view (key |)', SHOW), ('b', SHOW)]},
     'box step 1: "key |" names a key'),
    ('a typed slide', 'box', {'title': 'T', 'steps': [('a', SHOW), ('The slide at t = 4 (4m)', SHOW)]},
     'box step 2: "(4m)" names a key'),
    ('keys pressed', 'box', {'title': 'T', 'steps': [('a', SHOW), ('Shift G (press ] 15 times)', SHOW)]},
     'box step 2: "press ]" names a key'),
    ('a key in a hint', 'exercise-box', {'title': 'T', 'steps': [('a', ASK, ['draw, then C check']), ('b', ANSWER)]},
     'exercise-box step 1: "C check" names a key'),
    ('a placeholder hides only itself', 'box',
     {'title': 'T', 'steps': [('a', SHOW), ('{next} or u undoes it', SHOW)]}, 'box step 2: "u undoes" names a key'),
]

# A placeholder the program does not fill is refused with the fields.
STUB = type('Stub', (), {'checks': {'drawfhat': lambda v: None}, 'placeholders': {'magnitude', 'next'}})()
PLACEHOLDER_CASES = [
    ('known placeholders', [('({magnitude}) then {next}', SHOW)], []),
    ('a misspelt one', [('({magnitude}) then {nxt}', SHOW)], ['box step 1: {nxt} is not a placeholder']),
    ('one in a hint', [('a', SHOW, ['{check} it'])], ['box step 1: {check} is not a placeholder']),
]


def main(argv):
    failed = []
    for what, name, lesson, want in CASES:
        got = make_lessons.rule_problems(name, lesson)
        if want is None and got:
            failed.append(f'{what}: refused ({got})')
        elif want is not None and not any(want in p for p in got):
            failed.append(f'{what}: no message with "{want}" (got {got})')
        elif want is not None and len(got) != 1:
            failed.append(f'{what}: breaks one rule, named {len(got)} ({got})')

    for what, steps, want in PLACEHOLDER_CASES:
        got = make_lessons.problems('box', {'title': 'T', 'steps': steps}, STUB)
        if len(got) != len(want) or any(w not in g for w, g in zip(want, got)):
            failed.append(f'{what}: {got}, want {want}')

    # The tool with one more lesson that breaks a rule: status 1, the rule
    # named, no file written.
    if len(argv) > 1:
        with tempfile.TemporaryDirectory() as tmp:
            shipped = make_lessons.lessons
            make_lessons.lessons = lambda st: {**shipped(st), 'short': {'title': 'T', 'steps': [('a', SHOW)]}}
            err = io.StringIO()
            with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
                status = make_lessons.main(['--program', argv[1], tmp])
            make_lessons.lessons = shipped
            if status != 1:
                failed.append(f'the tool with a lesson of one step: status {status}, want 1')
            if 'short: 1 step; a lesson has at least' not in err.getvalue():
                failed.append(f'the tool does not name the rule: {err.getvalue()!r}')
            if any(Path(tmp).iterdir()):
                failed.append(f'the tool wrote {[p.name for p in Path(tmp).iterdir()]}')
    for f in failed:
        print('FAIL', f)
    if not failed:
        print(f'lesson rules: {len(CASES)} cases ok')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
