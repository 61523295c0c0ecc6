#!/usr/bin/env python3
"""Writes the shipped lessons, data/lessons/*.json, from the shapes below.

A lesson step may give F and G as sample values on each function's grid or
as control-point values; writing those by hand is no fun, so the lessons are
built here and the JSON files are committed.

The names and constants of the state (the sample grid, the slide offset of
the whole convolution, the spectra's flags, every field's range, the state
format) come from the program: `vexoskel --describe-state` prints them.
Each step is checked against them, so a misspelt field or a value out of
range stops here, not when the lesson is opened.

  tools/make_lessons.py data/lessons           # write the files
  tools/make_lessons.py --check data/lessons   # exit 1 if a file differs
  tools/make_lessons.py --help                 # this text

Writing also puts the lessons' names into the README's row of --lesson.

The program is build/app/vexoskel of the source tree (the default preset's),
or the one named by --program PATH or the VEXOSKEL environment variable.
"""
import json
import math
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def describe(program):
    """The program's description of the state (--describe-state)."""
    try:
        out = subprocess.run([str(program), '--describe-state'], check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit(f'make_lessons.py: cannot run {program} --describe-state ({e}); build it first '
                 '(cmake --build --preset default) or name it with --program PATH')
    return json.loads(out)


class State:
    """What the lessons need of the description, by name."""

    def __init__(self, d):
        c = d['constants']
        self.samples = c['samples']
        self.step = c['step']
        self.control_points = c['controlPoints']
        self.creep_full = c['creepFull']  # slide offset at which the whole convolution is drawn
        self.conv_samples = round(c['slideEnd'] / c['step']) + 1
        self.format = d['stateFormat']
        f, g = d['shapes']
        self.start_f, self.start_g = f['start'], g['start']
        self.front = [round(v, 6) + 0.0 for v in next(m for m in d['matrices'] if m['name'] == 'aff')['default']]
        self.three_quarter = [round(v, 6) + 0.0 for v in d['views']['threeQuarter']]  # the view of key R
        spectra = {s['flag'] for s in d['spectra']}
        self.spectra_off = {r['name']: 0 for r in d['flags'] if r['name'] in spectra}  # in the dump's order
        self.checks = checks(d)
        self.exercise = {e['name']: e['kind'] for e in d['exercises']}  # the curve an exercise hides, by name

    def grid(self, start):
        return [k * self.step + start for k in range(self.samples)]

    def on_f(self, fn):
        return [round(fn(x), 6) + 0.0 for x in self.grid(self.start_f)]

    def on_g(self, fn):
        return [round(fn(x), 6) + 0.0 for x in self.grid(self.start_g)]

    def creep_at(self, t):
        """The slide offset that stands the slide on the sample nearest t
        (half a sample's offset past the one that lights it)."""
        return round(self.creep_full * (round(t / self.step) + 1.5) / self.conv_samples, 4)


def checks(d):
    """A check per saved field name: value -> problem or None."""
    def number_in(lo, hi, whole=False, boolean=False):
        def check(v):
            if boolean and isinstance(v, bool):
                return None
            if isinstance(v, bool) or not isinstance(v, (int, float)):
                return 'expected a number'
            if whole and v != int(v):
                return 'expected a whole number'
            return None if lo <= v <= hi else f'{v} is out of range {lo} .. {hi}'
        return check

    def numbers(length, limit):
        def check(v):
            if not isinstance(v, list) or len(v) != length:
                return f'expected {length} numbers'
            bad = [x for x in v if not isinstance(x, (int, float)) or abs(x) > limit]
            return f'{bad[0]} is not a number within {limit}' if bad else None
        return check

    c = d['constants']
    out = {}
    for r in d['flags']:
        if r['saved']:
            out[r['name']] = number_in(0, r['values'] - 1, whole=True, boolean=r['values'] == 2)
    for r in d['fields']:
        if r['saved']:
            out[r['name']] = number_in(r['min'], r['max'], whole=r['kind'] != 'real', boolean=r['min'] == 0 and r['max'] == 1)
    for m in d['matrices']:
        out[m['name']] = numbers(16, 3.4e38)
    for s in d['shapes']:
        out[s['select']] = number_in(0, s['builtIn'] - 1, whole=True)
        out[s['samples']] = numbers(c['samples'], c['maxSample'])
        out[s['controls']] = numbers(c['controlPoints'], c['maxSample'])
    return out


def box(centre, half, height=1.0):
    # Edges on samples: a sample exactly on an edge is inside.
    return lambda x: height if abs(x - centre) <= half + 1e-9 else 0.0


def bell(centre, width, area=None):
    peak = 1.0 if area is None else area / (width * math.sqrt(math.pi))
    return lambda x: peak * math.exp(-((x - centre) / width) ** 2)


def fin(start, decay):
    """A jump at `start`, then an exponential decay: asymmetric."""
    return lambda x: math.exp(-(x - start) / decay) if x >= start - 1e-9 else 0.0


def plus(*fns):
    return lambda x: sum(f(x) for f in fns)


def ripple(freq, amplitude, inside):
    return lambda x: amplitude * math.sin(2 * math.pi * freq * x) if abs(x) <= inside else 0.0


def scaled(k, fn):
    return lambda x: k * fn(x)


def constant(value):
    return lambda x: value


def wave(freq, amplitude=1.0):
    """A cosine over the whole window."""
    return lambda x: amplitude * math.cos(2 * math.pi * freq * x)


def spikes(step, *at):
    """One sample per (abscissa, value) pair, 0 elsewhere: an abscissa must
    lie on the function's grid."""
    return lambda x: sum(v for a, v in at if abs(x - a) < step / 2)


def lessons(st):
    on_f, on_g, CREEP_FULL, STEP = st.on_f, st.on_g, st.creep_full, st.step
    START = dict(st.spectra_off, magnitude=0)  # a lesson starts with the spectra off, drawn in 3D
    FRONT = st.front                  # the start view, down the imaginary axis
    THREE_QUARTER = st.three_quarter  # key R: nu, Re and Im all in sight
    return {
        "box-triangle": {
            "title": "A box with a box gives a triangle",
            "steps": [
                ("F and G are boxes of width 2. The convolution F*G, bottom right, will show how much G "
                 "overlaps F as G slides along.",
                 dict(funcF=on_f(box(0, 1)), funcG=on_g(box(4, 1)), creep=0.0, aff=FRONT, **START)),
                ("Halfway through the slide, at t = 4 (m moves it, M back): each line under F*G is the area "
                 "of the overlap at that shift. It grows in a straight line while G enters F.",
                 dict(creep=st.creep_at(4))),
                ("The whole slide: the overlap grows, then shrinks the same way, so F*G is a triangle "
                 "twice as wide as the boxes.",
                 dict(creep=CREEP_FULL)),
                ("The transforms of the boxes are sinc functions: F^ in white and G^ in magenta. G^ winds "
                 "around the axis because G sits at 4, not at 0.",
                 dict(drawfhat=1, drawghat=1, aff=THREE_QUARTER)),
                ("(F*G)^, yellow-green, and F^.G^, orange, lie on top of each other. The magnitude view "
                 "(key |) drops the phase: the transform of the triangle is sinc times sinc, sinc squared, "
                 "never below the axis and 0 where the sinc of the boxes is 0. That is the convolution theorem.",
                 dict(drawfhat=0, drawghat=0, drawfghat=1, drawfhatghat=1, magnitude=1, aff=FRONT)),
            ],
        },
        "bell-lowpass": {
            "title": "Smoothing with a bell is a low-pass filter",
            "steps": [
                ("F is a step with a fast ripple on it, like a noisy measurement. G is a bell of area 1: "
                 "convolving with it takes a weighted average around each point.",
                 dict(funcF=on_f(plus(box(0, 1.2), ripple(1.5, 0.25, 1.2))), funcG=on_g(bell(4, 0.4, area=1.0)),
                      creep=0.0, aff=FRONT, **START)),
                ("With the whole slide F*G is F smoothed: the ripple is all but gone and the edges are rounded.",
                 dict(creep=CREEP_FULL)),
                ("In the magnitude view (key |), |F^| (white) has the step's sinc and two small peaks at "
                 "frequencies 1.5 and -1.5: the ripple, which is odd, so its part of F^ is imaginary. |G^| "
                 "(magenta) is again a bell, small at high frequencies.",
                 dict(drawfhat=1, drawghat=1, magnitude=1)),
                ("F^.G^ (orange) keeps the low frequencies of F and damps the high ones, so the ripple's "
                 "peaks are gone; it equals (F*G)^ (yellow-green). Smoothing is low-pass filtering.",
                 dict(drawghat=0, drawfghat=1, drawfhatghat=1)),
                ("A narrower bell averages over less: its transform is wider and lets the ripple through. "
                 "Compare F*G and the peaks of F^.G^ with the step before.",
                 dict(funcG=on_g(bell(4, 0.12, area=1.0)))),
            ],
        },
        "shift-helix": {
            "title": "A shift turns the spectrum into a helix",
            "steps": [
                ("F and G are the same bell, F centred at 0 and G at 4. F^ (white) is a real bell: it stays "
                 "in the plane of the real part.",
                 dict(funcF=on_f(bell(0, 0.35)), funcG=on_g(bell(4, 0.35)), creep=0.0, aff=THREE_QUARTER,
                      **dict(START, drawfhat=1))),
                ("G^ (magenta) winds around the axis, but at every frequency it is as large as F^: a shift "
                 "by 4 only multiplies the transform by the phase ramp exp(-2 pi i 4 nu).",
                 dict(drawghat=1)),
                ("Move G on to 4.5: |G^| does not change, only the phase turns faster with frequency, so "
                 "the helix is wound tighter.",
                 dict(funcG=on_g(bell(4.5, 0.35)))),
                ("The magnitude view (key |) drops the phase: |G^| (magenta) and |F^| (white) are one curve, "
                 "the same bell, wherever G sits.",
                 dict(magnitude=1, aff=FRONT)),
                ("F*G is a wider bell centred at 0 + 4.5: shifts add under convolution.",
                 dict(creep=CREEP_FULL)),
                ("Back in 3D: F^ is real, so F^.G^ (orange) keeps G's phase ramp, and it equals (F*G)^ "
                 "(yellow-green): the shift of G carries through the product.",
                 dict(drawfhat=0, drawghat=0, drawfghat=1, drawfhatghat=1, magnitude=0, aff=THREE_QUARTER)),
            ],
        },
        "asymmetric": {
            "title": "Why G is reflected",
            "steps": [
                ("F is a short pulse of area 1 at 0. G is asymmetric: a jump at 2.8, then a slow decay, "
                 "like the response of a circuit.",
                 dict(funcF=on_f(box(0, 0.1, height=1 / (7 * STEP))), funcG=on_g(fin(2.8, 0.6)), creep=0.0,
                      aff=FRONT, **START)),
                ("With the whole slide F*G is G again, jump first, its corner rounded over the pulse's width "
                 "0.2: convolving with a pulse copies G. "
                 "For that the integral of F(x) G(t-x) must read G backwards as it slides.",
                 dict(creep=CREEP_FULL)),
                ("The other way round, F asymmetric and G the pulse: F*G copies F, again the right way "
                 "round and its corner rounded. Convolution is commutative.",
                 dict(funcF=on_f(fin(-1.2, 0.6)), funcG=on_g(box(4, 0.1, height=1 / (7 * STEP))))),
                ("Both asymmetric: F*G is a smoother bump, still leaning the same way. An asymmetric "
                 "function has a transform with an odd imaginary part.",
                 dict(funcG=on_g(fin(2.8, 0.6)), drawfhat=1, drawghat=1, aff=THREE_QUARTER)),
                ("(F*G)^ and F^.G^ still coincide: the theorem does not need symmetry, the reflection in "
                 "G(t-x) takes care of the order.",
                 dict(drawfhat=0, drawghat=0, drawfghat=1, drawfhatghat=1)),
            ],
        },
        "hand-drawn": {
            "title": "The theorem holds for a shape drawn by hand",
            "steps": [
                ("Here F is a spline through 13 control points, the cubes in the slate (key 8). G is a "
                 "bell.",
                 dict(controlF=[0, 0, 0, 0.4, 1, 0.5, 0.8, 0.2, -0.3, 0.1, 0, 0, 0], funcG=on_g(bell(4, 0.5)),
                      drawcontrol=1, creep=CREEP_FULL, aff=FRONT, **START)),
                ("Draw your own F: point at a cube, press a mouse button to grab it, move up or down, press "
                 "again to let go. u undoes a drag, U redoes it.",
                 dict(drawcontrol=1)),
                ("Show (F*G)^ (yellow-green) and F^.G^ (orange) and drag again: whatever F you draw, the two "
                 "curves move together and stay on top of each other.",
                 dict(drawfghat=1, drawfhatghat=1, aff=THREE_QUARTER)),
                ("Try a corner or a jump: the spectra grow long tails, but they still agree. Press f or g "
                 "for a built-in shape, z to start again, u to undo it.",
                 dict(drawcontrol=1)),
            ],
        },
        "shift-theorem": {
            "title": "The shift theorem",
            "steps": [
                ("G is a bell at 3.5. Seen at three quarters (key R), its transform G^ (magenta) winds "
                 "around the nu axis: its phase turns with nu. F*G, bottom right, is the box F smoothed by G.",
                 dict(funcF=on_f(box(0, 0.5)), funcG=on_g(bell(3.5, 0.3)), shiftG=0, creep=CREEP_FULL,
                      aff=THREE_QUARTER, **dict(START, drawghat=1))),
                ("Shift G right by s = 0.5 (press ] 15 times): G^ is multiplied by "
                 "exp(-2 pi i nu s) and winds faster. At nu = 1 it turns half a turn and points the other way.",
                 # G named again as shown: N rebuilds this step from the steps before merged, and the
                 # first step's samples alone would be read as shown under this step's shift
                 dict(funcG=on_g(bell(4, 0.3)), shiftG=15)),
                ("The magnitude view (key |) drops the phase: |G^| is the same bell as before the shift. "
                 "A shift changes the phase of G^, never its size.",
                 dict(magnitude=1, aff=FRONT)),
                ("Back in 3D, F^.G^ (orange) has taken the same phase, and so has (F*G)^ (yellow-green): "
                 "F*G has moved right by s = 0.5 too, and kept its shape.",
                 dict(magnitude=0, aff=THREE_QUARTER, drawghat=0, drawfghat=1, drawfhatghat=1)),
                ("The slide at t = 4 (4m): G, reflected, now sits right over the box, so the shaded area "
                 "(F*G)(4) is the peak of F*G, which stood at 3.5 before the shift.",
                 dict(creep=st.creep_at(4))),
            ],
        },
        "uncertainty": {
            "title": "The uncertainty principle",
            "steps": [
                ("F is a narrow bell and G a wide one, both of area 1. Measured across at half their "
                 "height, F is 0.25 wide and G 1.0 wide.",
                 dict(funcF=on_f(bell(0, 0.15, area=1.0)), funcG=on_g(bell(4, 0.6, area=1.0)), creep=CREEP_FULL,
                      aff=FRONT, **START)),
                ("Their transforms in the magnitude view (key |): |F^| (white) is wide, 3.5 at half height, "
                 "and |G^| (magenta) narrow, 0.88. Both are 1 at nu = 0, the area.",
                 dict(drawfhat=1, drawghat=1, magnitude=1)),
                ("Halve G's width to 0.5: |G^| doubles its width to 1.8. Each time, the width of a bell "
                 "times that of its transform is 0.88: 0.25 x 3.5 for F, 0.5 x 1.8 for G.",
                 dict(funcG=on_g(bell(4, 0.3, area=1.0)))),
                ("G as narrow as F: |G^| lies on |F^|. A function cannot be narrow and have a narrow "
                 "transform: squeeze one and the other spreads. That is the uncertainty principle.",
                 dict(funcG=on_g(bell(4, 0.15, area=1.0)))),
            ],
        },
        "delta-identity": {
            "title": "A spike copies F: the delta",
            "steps": [
                ("G is a spike: one sample of height 30 at 4, so its area is 1 (samples are 1/30 apart). "
                 "F has two humps, the left one taller.",
                 dict(funcF=on_f(scaled(20, plus(bell(-0.6, 0.3), scaled(0.5, bell(0.5, 0.35))))),
                      funcG=on_g(spikes(STEP, (4, 30.0))), creep=0.0, aff=FRONT, **START)),
                ("The slide at t = 4 (4m): the reflected spike meets F at tau = 0 only, so the shaded "
                 "area (F*G)(4) is F(0). At any t it picks F(t - 4).",
                 dict(creep=st.creep_at(4))),
                ("The whole slide: F*G is F moved right by 4, where the spike stands, sample for sample. "
                 "Convolving with a spike of area 1 copies F, as multiplying by 1 copies a number.",
                 dict(creep=CREEP_FULL)),
                ("|G^| (magenta, in the magnitude view |) is flat: 1 at every frequency. The spike holds "
                 "all frequencies alike, so F^.G^ keeps every frequency of F.",
                 dict(drawghat=1, magnitude=1)),
                ("In 3D, at its own height (key a), G^ is exp(-2 pi i 4 nu): a helix of radius 1 around "
                 "the nu axis, all phase, the shift by 4 and nothing else.",
                 dict(magnitude=0, aff=THREE_QUARTER, scalePerCurve=1)),
            ],
        },
        "box-smoothing": {
            "title": "A box is a moving average",
            "steps": [
                ("F is a bell with a wiggle on it, 1.5 waves per unit. G is a box 2/3 wide and 1.5 high: "
                 "its area is 1.",
                 dict(funcF=on_f(plus(bell(0, 0.6), ripple(1.5, 0.25, 2))),
                      funcG=on_g(box(4 + STEP / 2, 9.5 * STEP, height=1.5)), creep=0.0, aff=FRONT, **START)),
                ("The slide at t = 4 (4m): the product is F across the box's width times 1.5, so the area "
                 "(F*G)(4) is the mean of F over those 2/3: a moving average.",
                 dict(creep=st.creep_at(4))),
                ("The whole slide: F*G is F averaged over 2/3, exactly one wave of the wiggle. Where the box "
                 "lies inside F's window the wiggle is gone and only the bell, a little lower, is left; near "
                 "t = 2 and 6, where the box reaches past F's window, small bumps of it remain.",
                 dict(creep=CREEP_FULL)),
                ("In the magnitude view (key |), |F^| (white) has the bell's peak at 0 and the wiggle's "
                 "at nu = 1.5 and -1.5. |G^| (magenta) is the box's sinc: 0 right there.",
                 dict(drawfhat=1, drawghat=1, magnitude=1)),
                ("F^.G^ (orange) = (F*G)^ (yellow-green): the sinc keeps the low frequencies and kills "
                 "those of the wiggle. Averaging is a low-pass filter.",
                 dict(drawfhat=0, drawghat=0, drawfghat=1, drawfhatghat=1)),
            ],
        },
        "differentiation": {
            "title": "Two spikes take the slope",
            "steps": [
                ("G is two spikes 0.2 apart, up at 3.9 and down at 4.1, each of area 5, which is 1 over "
                 "0.2. F is a bell.",
                 dict(funcF=on_f(scaled(40, bell(0, 0.7))),
                      funcG=on_g(spikes(STEP, (3.9, 150.0), (4.1, -150.0))), creep=0.0,
                      aff=FRONT, **START)),
                ("The slide at t = 4.5 (m steps it): the area is (F(0.6) - F(0.4)) / 0.2, the slope of F at "
                 "0.5, below 0 as F falls there. At any t, F*G is the slope of F at t - 4.",
                 dict(creep=st.creep_at(4.5))),
                ("The whole slide: F*G is the slope of F, moved by 4 (within 2 % of its largest value): "
                 "it rises where F rises, is 0 at the top and below 0 where F falls.",
                 dict(creep=CREEP_FULL)),
                ("|G^| (magenta, in the magnitude view |) is 0 at nu = 0 and grows with nu: 2 pi nu within "
                 "2 % up to nu = 0.5, as the slope's transform 2 pi i nu F^ asks.",
                 dict(drawghat=1, magnitude=1)),
                ("F^.G^ (orange) = (F*G)^ (yellow-green): 0 at nu = 0, for a slope has no area, and "
                 "2 pi nu times |F^| at low nu. Taking the slope lifts the high frequencies.",
                 dict(drawghat=0, drawfghat=1, drawfhatghat=1)),
            ],
        },
        "window-ends": {
            "title": "A gap at the window's ends",
            "steps": [
                ("F and G are bells, 0 at the ends of their windows. The overlay's line (F*G)^ = F^.G^ "
                 "within ... % gives less than 1e-11 %: rounding, nothing more.",
                 dict(funcF=on_f(bell(0, 0.4)), funcG=on_g(bell(4, 0.4)), creep=CREEP_FULL, aff=FRONT,
                      **dict(START, drawfghat=1, drawfhatghat=1))),
                ("G is 1 everywhere now, at its ends too. F is still 0 at its ends, and the agreement "
                 "stays below 1e-11 %.",
                 dict(funcG=on_g(constant(1.0)))),
                ("F is 1 everywhere too: both are non-zero at their ends, and the agreement rises to "
                 "0.0069 %.",
                 dict(funcF=on_f(constant(1.0)))),
                ("F and G wave 4 times per unit, 20 at their ends. From nu = -2 to 2 their transforms show "
                 "only the tails of the peaks at 4 and -4; the gap is 45 % of them. The rings of F^.G^ leave "
                 "the line (F*G)^.",
                 dict(funcF=on_f(wave(4, 20)), funcG=on_g(wave(4, 20)), aff=THREE_QUARTER)),
                ("G a bell again, 0 at its ends: below 1e-11 %. Both sides weigh alike every product of a "
                 "sample of F with one of G, except the four of an end of F with an end of G.",
                 dict(funcG=on_g(bell(4, 0.4)))),
            ],
        },
    }


def ramp(start, end):
    """Rises in a straight line from 0 at `start` to 1 at `end`, 0 elsewhere."""
    return lambda x: (x - start) / (end - start) if start - 1e-9 <= x <= end + 1e-9 else 0.0


def exercises(st):
    """Lessons that ask before they show: a step hides a curve (field
    "exercise"), the student draws it, C checks, H gives the hints."""
    on_f, on_g, CREEP_FULL = st.on_f, st.on_g, st.creep_full
    START = dict(st.spectra_off, magnitude=0)
    FRONT = st.front
    FG, FHAT = st.exercise['F*G'], st.exercise['|F^|']
    return {
        "exercise-box-box": {
            "title": "Exercise: a box with a box",
            "steps": [
                ("F and G are boxes of width 2 and height 1, at 0 and at 4. What does F*G look like?",
                 dict(funcF=on_f(box(0, 1)), funcG=on_g(box(4, 1)), creep=CREEP_FULL, aff=FRONT, exercise=FG,
                      **START),
                 ["F*G is 0 outside 2 <= t <= 6: its width, 4, is the two widths added.",
                  "Its peak is at t = 4, where the centres 0 and 4 add up.",
                  "The peak, about 2.03, is the area under F when G covers it whole: 61 samples of 1, 1/30 "
                  "apart. Straight sides: a triangle."]),
                ("The answer: a triangle from 2 to 6, peak about 2.03 at t = 4 (2 + 1/30: the sampled box is a "
                 "sample wider than 2). Slide G (m, M) to see each line's overlap.",
                 dict(exercise=0)),
            ],
        },
        "exercise-box-ramp": {
            "title": "Exercise: a box with a ramp",
            "steps": [
                ("F is a box of width 2 at 0; G rises in a straight line from 0 at 3 to 1 at 5. Predict F*G.",
                 dict(funcF=on_f(box(0, 1)), funcG=on_g(ramp(3, 5)), creep=CREEP_FULL, aff=FRONT, exercise=FG,
                      **START),
                 ["F*G is 0 outside 2 <= t <= 6, like two boxes of width 2.",
                  "Its peak is at t = 4, where the box covers the whole ramp: the area of G, about 1.02.",
                  "It is lopsided: at t = 3 it is 0.258, at t = 5 it is 0.775 (0.25 and 0.75 for a smooth "
                  "ramp: the samples add a little)."]),
                ("The answer: a curve rising ever faster to about 1.02 at t = 4, then bending down to 0 just "
                 "past t = 6. The box sums G over a window of width 2.",
                 dict(exercise=0)),
            ],
        },
        "exercise-bells": {
            "title": "Exercise: a shifted bell with a bell",
            "steps": [
                ("F is a bell exp(-((x-0.5)/0.3)^2) at 0.5, G one of width 0.4 at 4. Predict F*G.",
                 dict(funcF=on_f(bell(0.5, 0.3)), funcG=on_g(bell(4, 0.4)), creep=CREEP_FULL, aff=FRONT,
                      exercise=FG, **START),
                 ["F*G is a bell again, centred at t = 4.5: the shifts 0.5 and 4 add.",
                  "Its width is 0.5: widths of bells add in squares, 0.3^2 + 0.4^2 = 0.5^2.",
                  "Its peak is about 0.43, less than 1: the areas 0.53 and 0.71 multiply, spread over a wider bell."]),
                ("The answer: a bell at 4.5 of width 0.5 and peak 0.43. Shifts add, widths add in squares.",
                 dict(exercise=0)),
            ],
        },
        "exercise-box-spectrum": {
            "title": "Exercise: the magnitude of a box's transform",
            "steps": [
                ("F is a box of width 1 and height 1 at 0. Predict |F^| for nu from -2 to 2, drawn up from "
                 "the frequency axis.",
                 dict(funcF=on_f(lambda x: 1.0 if -0.5 - 1e-9 <= x < 0.5 - 1e-9 else 0.0),  # 30 samples: width 1
                     funcG=on_g(bell(4, 0.4)), creep=0.0, aff=FRONT,
                      **dict(START, drawfhat=1, magnitude=1), exercise=FHAT),
                 ["The peak is at nu = 0 and equals the box's area, 1.",
                  "|F^| is 0 at nu = 1 and 2 (and -1, -2): one over the box's width and its multiples.",
                  "Between the zeros at 1 and 2 it rises again to a side lobe about 0.22 high."]),
                ("The answer: |sinc|, 1 at nu = 0, zero at every whole nu, lobes shrinking outward. A "
                 "narrower box would have a wider transform.",
                 dict(exercise=0)),
            ],
        },
    }


def problems(name, lesson, st):
    """Every step field the program would refuse, as messages."""
    out = []
    for i, (_, state, *_) in enumerate(lesson['steps']):
        for key, value in state.items():
            check = st.checks.get(key)
            problem = check(value) if check else 'not a field of saved states'
            if problem:
                out.append(f'{name} step {i + 1}: {key}: {problem}')
    return out


README = ROOT / 'README.md'
README_ROW = re.compile(r'^(\| `--lesson NAME` \| open a shipped lesson \()[^)]*(\).*)$', re.M)


def write_readme_list(names, check):
    """Puts the lesson names into the README's row of --lesson; True when
    it differed (and, unless checking, was rewritten)."""
    text = README.read_text()
    listed = ', '.join(f'`{n}`' for n in names)
    new, count = README_ROW.subn(lambda m: m.group(1) + listed + m.group(2), text)
    if count != 1:
        sys.exit(f'make_lessons.py: no row for --lesson in {README}')
    if new == text:
        return False
    if not check:
        README.write_text(new)
    return True


def render(lesson, st):
    """JSON with one line per field, arrays of numbers kept on one line."""
    out = ['{', f' "format": {st.format},', ' "title": ' + json.dumps(lesson["title"]) + ',', ' "steps": [']
    for i, (caption, state, *hints) in enumerate(lesson["steps"]):
        out.append('  {')
        out.append('   "caption": ' + json.dumps(caption) + ',')
        if hints:
            out.append('   "hints": ' + json.dumps(hints[0]) + ',')
        out.append('   "state": {')
        items = list(state.items())
        for j, (key, value) in enumerate(items):
            comma = ',' if j + 1 < len(items) else ''
            out.append('    ' + json.dumps(key) + ': ' + json.dumps(value, separators=(',', ':')) + comma)
        out.append('   }')
        out.append('  }' + (',' if i + 1 < len(lesson["steps"]) else ''))
    out.append(' ]')
    out.append('}')
    return '\n'.join(out) + '\n'


def main(argv):
    if '--help' in argv or '-h' in argv:
        print(__doc__)
        return 0
    check = '--check' in argv
    args = [a for a in argv if a != '--check']
    program = Path(os.environ.get('VEXOSKEL', ROOT / 'build' / 'app' / 'vexoskel'))
    if '--program' in args:
        at = args.index('--program')
        if at + 1 >= len(args):
            print(__doc__, file=sys.stderr)
            return 2
        program = Path(args[at + 1])
        del args[at:at + 2]
    unknown = [a for a in args if a.startswith('-')]  # an option misspelt is not a folder to write into
    if unknown:
        print(f'make_lessons.py: unknown option {unknown[0]}', file=sys.stderr)
    if unknown or len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    st = State(describe(program))
    all_lessons = {**lessons(st), **exercises(st)}
    wrong = [p for name, lesson in all_lessons.items() for p in problems(name, lesson, st)]
    for p in wrong:
        print(p, file=sys.stderr)
    if wrong:
        return 1
    folder = Path(args[0])
    stale = []
    for name, lesson in all_lessons.items():
        text = render(lesson, st)
        path = folder / (name + '.json')
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(str(path))
        else:
            folder.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    readme_stale = write_readme_list(list(all_lessons), check)
    if check:
        extra = sorted(p.name for p in folder.glob('*.json') if p.stem not in all_lessons)
        if readme_stale:
            print(f'{README}: its --lesson row does not list the lessons: run tools/make_lessons.py again',
                  file=sys.stderr)
        for p in stale:
            print(f'{p} is not what tools/make_lessons.py writes: run it again', file=sys.stderr)
        for p in extra:
            print(f'{folder / p} is not made by tools/make_lessons.py: add it there', file=sys.stderr)
        return 1 if stale or extra or readme_stale else 0
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
