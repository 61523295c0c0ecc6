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

  tools/make_lessons.py data/lessons            # write the files
  tools/make_lessons.py --check data/lessons    # exit 1 if a file differs
  tools/make_lessons.py --claims data/lessons   # exit 1 if a caption is false
  tools/make_lessons.py --help                  # this text

Writing also puts the lessons' names into the README's row of --lesson.

Captions and hints name the controls through placeholders, which the
program fills per device when it lays the text out (model/device_words.h,
one row per placeholder: keyboard words, touch words): {next} is "press n"
with a keyboard and "tap step>" by finger, {magnitude} "key |" or "tap |X|",
{slide-to:4} "type 4m" or "drag the slider to 4" (the argument after ":"
goes where the row's words have %), and words empty for a device take the
" (...)" around them along ("the slate ({cubes})"). The names are the
program's (--describe-state lists them as "placeholders"); a name it does
not know is refused. The claims below quote the text as written here,
placeholders and all. A panel is named by what it is ("the convolution
panel", "the spectra"), never by a corner, and a key only through a
placeholder: rule_problems refuses "bottom right", "(key |)", "(4m)",
"n next" and the like.

Every lesson keeps the rules of rule_problems below (a name of words joined
by "-", at least MIN_STEPS steps, each with a caption and a change, an
exercise named so, with hints and an answer); one that breaks a rule is
named with the rule, nothing is written and the status is 1.

What the captions and hints say (a peak, a position, a width, "0", "the
same") is held against the program's own numbers at each step: the table
of claims below runs the program on every step of the lessons in the folder
(--lesson, n, --dump) and measures what the text quotes. Writing checks it
after the files are written; --claims checks only that. A false claim is
named with the number the program shows, and the status is 1.

The program is build/app/vexoskel of the source tree (the default preset's),
or the one named by --program PATH or the VEXOSKEL environment variable.
"""
import cmath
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
        self.placeholders = set(d['placeholders'])  # the {words} the program fills per device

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
    THREE_QUARTER = st.three_quarter  # key R: ν, Re and Im all in sight
    return {
        "box-triangle": {
            "title": "A box with a box gives a triangle",
            "steps": [
                ("F and G are boxes of width 2. Their convolution F*G, drawn in the convolution panel, will show how much G "
                 "overlaps F as G slides along.",
                 dict(funcF=on_f(box(0, 1)), funcG=on_g(box(4, 1)), creep=0.0, aff=FRONT, **START)),
                ("Halfway through the slide, at t = 4 ({slide-on} to move it, {slide-back} to go back): each line under F*G is the area "
                 "of the overlap at that shift. It grows in a straight line while G enters F.",
                 dict(creep=st.creep_at(4))),
                ("The whole slide: the overlap grows, then shrinks the same way, so F*G is a triangle "
                 "twice as wide as the boxes.",
                 dict(creep=CREEP_FULL)),
                ("The transforms of the boxes are sinc functions: F^ in white and G^ in magenta. G^ winds "
                 "around the axis because G sits at 4, not at 0.",
                 dict(drawfhat=1, drawghat=1, aff=THREE_QUARTER)),
                ("(F*G)^, yellow-green, and F^·G^, orange, lie on top of each other. The magnitude view "
                 "({magnitude}) drops the phase: the transform of the triangle is sinc times sinc, sinc squared, "
                 "never below the axis and 0 where the sinc of the boxes is 0. That is the convolution theorem.",
                 dict(drawfhat=0, drawghat=0, drawfghat=1, drawfhatghat=1, magnitude=1, aff=FRONT)),
                # the integrand's step
                ("Back in the slate, at t = 3 ({slide-to:3}): the green curve is the integrand F(τ)·G(t-τ), F times G "
                 "reflected about t (dashed). It is 1 where the two boxes overlap and 0 elsewhere, so its shaded "
                 "area is the overlap's length, about 1: that area is (F*G)(3), the readout's number.",
                 dict(creep=st.creep_at(3), drawintegrand=1)),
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
                ("In the magnitude view ({magnitude}), |F^| (white) has the step's sinc and two small peaks at "
                 "frequencies 1.5 and -1.5: the ripple, which is odd, so its part of F^ is imaginary. |G^| "
                 "(magenta) is again a bell, small at high frequencies.",
                 dict(drawfhat=1, drawghat=1, magnitude=1)),
                ("F^·G^ (orange) keeps the low frequencies of F and damps the high ones, so the ripple's "
                 "peaks are gone; it equals (F*G)^ (yellow-green). Smoothing is low-pass filtering.",
                 dict(drawghat=0, drawfghat=1, drawfhatghat=1)),
                ("A narrower bell averages over less: its transform is wider and lets the ripple through. "
                 "Compare F*G and the peaks of F^·G^ with the step before.",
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
                 "by 4 only multiplies the transform by the phase ramp exp(-2 pi i 4 ν).",
                 dict(drawghat=1)),
                ("Move G on to 4.5: |G^| does not change, only the phase turns faster with frequency, so "
                 "the helix is wound tighter.",
                 dict(funcG=on_g(bell(4.5, 0.35)))),
                ("The magnitude view ({magnitude}) drops the phase: |G^| (magenta) and |F^| (white) are one curve, "
                 "the same bell, wherever G sits.",
                 dict(magnitude=1, aff=FRONT)),
                ("F*G is a wider bell centred at 0 + 4.5: shifts add under convolution.",
                 dict(creep=CREEP_FULL)),
                ("Back in 3D: F^ is real, so F^·G^ (orange) keeps G's phase ramp, and it equals (F*G)^ "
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
                 "For that the integral of F(τ) G(t-τ) must read G backwards as it slides.",
                 dict(creep=CREEP_FULL)),
                ("The other way round, F asymmetric and G the pulse: F*G copies F, again the right way "
                 "round and its corner rounded. Convolution is commutative.",
                 dict(funcF=on_f(fin(-1.2, 0.6)), funcG=on_g(box(4, 0.1, height=1 / (7 * STEP))))),
                ("Both asymmetric: F*G is a smoother bump, still leaning the same way. An asymmetric "
                 "function has a transform with an odd imaginary part.",
                 dict(funcG=on_g(fin(2.8, 0.6)), drawfhat=1, drawghat=1, aff=THREE_QUARTER)),
                ("(F*G)^ and F^·G^ still coincide: the theorem does not need symmetry, the reflection in "
                 "G(t-τ) takes care of the order.",
                 dict(drawfhat=0, drawghat=0, drawfghat=1, drawfhatghat=1)),
            ],
        },
        "correlation": {
            "title": "Correlation slides G without reflecting it",
            "steps": [
                ("Correlation ({theorem}): (F#G)(t) is the integral of F(τ) G(τ+t), how well F agrees with G "
                 "moved back by t. F is a jump then a slow decay; G is the same shape, 4 further right.",
                 dict(funcF=on_f(fin(-1.2, 0.6)), funcG=on_g(fin(2.8, 0.6)), creep=0.0, aff=FRONT, theorem=1,
                      **START)),
                ("At t = 4 the copy of G in the slate is not reflected: its jump comes first, as in G, and it "
                 "lies exactly on F. The shaded product is F squared, and F#G is at its largest here.",
                 dict(creep=st.creep_at(4))),
                ("The whole slide: F#G is symmetric about 4 although F is not. Correlating a function with "
                 "a moved copy of itself finds the move.",
                 dict(creep=CREEP_FULL)),
                ("The convolution ({theorem} again) reflects G: jump meets tail, so F*G leans to the right and "
                 "its peak is far from 4.",
                 dict(theorem=0)),
                ("Back to correlation: (F#G)^ equals conj(F^)·G^. The conjugate undoes F's phase, so what is "
                 "left is |F^| squared times the phase ramp of the move by 4.",
                 dict(theorem=1, drawfghat=1, drawfhatghat=1, aff=THREE_QUARTER)),
            ],
        },
        "hand-drawn": {
            "title": "The theorem holds for a shape drawn by hand",
            "steps": [
                ("Here F is a spline through 13 control points, the cubes in the slate ({cubes}). G is a "
                 "bell.",
                 dict(controlF=[0, 0, 0, 0.4, 1, 0.5, 0.8, 0.2, -0.3, 0.1, 0, 0, 0], funcG=on_g(bell(4, 0.5)),
                      drawcontrol=1, creep=CREEP_FULL, aff=FRONT, **START)),
                ("Draw your own F: {grab}. Then {undo} to take a drag back, and {redo} to bring it "
                 "back again.",
                 dict(drawcontrol=1)),
                ("Show (F*G)^ (yellow-green) and F^·G^ (orange) and drag again: whatever F you draw, the two "
                 "curves move together and stay on top of each other.",
                 dict(drawfghat=1, drawfhatghat=1, aff=THREE_QUARTER)),
                ("Try a corner or a jump: the spectra grow long tails, but they still agree. For a "
                 "built-in shape {shape-f}; {undo} to take it back.",
                 dict(drawcontrol=1)),
            ],
        },
        "shift-theorem": {
            "title": "The shift theorem",
            "steps": [
                ("G is a bell at 3.5. Seen at three quarters ({three-quarter}), its transform G^ (magenta) winds "
                 "around the ν axis: its phase turns with ν. F*G, in the convolution panel, is the box F smoothed by G.",
                 dict(funcF=on_f(box(0, 0.5)), funcG=on_g(bell(3.5, 0.3)), shiftG=0, creep=CREEP_FULL,
                      aff=THREE_QUARTER, **dict(START, drawghat=1))),
                ("Shift G right by s = 0.5 ({shift-g:15}): G^ is multiplied by "
                 "exp(-2 pi i ν s) and winds faster. At ν = 1 it turns half a turn and points the other way.",
                 # G named again as shown: N rebuilds this step from the steps before merged, and the
                 # first step's samples alone would be read as shown under this step's shift
                 dict(funcG=on_g(bell(4, 0.3)), shiftG=15)),
                ("The magnitude view ({magnitude}) drops the phase: |G^| is the same bell as before the shift. "
                 "A shift changes the phase of G^, never its size.",
                 dict(magnitude=1, aff=FRONT)),
                ("Back in 3D, F^·G^ (orange) has taken the same phase, and so has (F*G)^ (yellow-green): "
                 "F*G has moved right by s = 0.5 too, and kept its shape.",
                 dict(magnitude=0, aff=THREE_QUARTER, drawghat=0, drawfghat=1, drawfhatghat=1)),
                ("The slide at t = 4 ({slide-to:4}): G, reflected, now sits right over the box, so the shaded area "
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
                ("Their transforms in the magnitude view ({magnitude}): |F^| (white) is wide, 3.5 at half height, "
                 "and |G^| (magenta) narrow, 0.88. Both are 1 at ν = 0, the area.",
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
                ("The slide at t = 4 ({slide-to:4}): the reflected spike meets F at τ = 0 only, so the shaded "
                 "area (F*G)(4) is F(0). At any t it picks F(t - 4).",
                 dict(creep=st.creep_at(4))),
                ("The whole slide: F*G is F moved right by 4, where the spike stands, sample for sample. "
                 "Convolving with a spike of area 1 copies F, as multiplying by 1 copies a number.",
                 dict(creep=CREEP_FULL)),
                ("|G^| (magenta, in the magnitude view, {magnitude}) is flat: 1 at every frequency. The spike holds "
                 "all frequencies alike, so F^·G^ keeps every frequency of F.",
                 dict(drawghat=1, magnitude=1)),
                ("In 3D, at its own height ({own-scale}), G^ is exp(-2 pi i 4 ν): a helix of radius 1 around "
                 "the ν axis, all phase, the shift by 4 and nothing else.",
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
                ("The slide at t = 4 ({slide-to:4}): the product is F across the box's width times 1.5, so the area "
                 "(F*G)(4) is the mean of F over those 2/3: a moving average.",
                 dict(creep=st.creep_at(4))),
                ("The whole slide: F*G is F averaged over 2/3, exactly one wave of the wiggle. Where the box "
                 "lies inside F's window the wiggle is gone and only the bell, a little lower, is left; near "
                 "t = 2 and 6, where the box reaches past F's window, small bumps of it remain.",
                 dict(creep=CREEP_FULL)),
                ("In the magnitude view ({magnitude}), |F^| (white) has the bell's peak at 0 and the wiggle's "
                 "at ν = 1.5 and -1.5. |G^| (magenta) is the box's sinc: 0 right there.",
                 dict(drawfhat=1, drawghat=1, magnitude=1)),
                ("F^·G^ (orange) = (F*G)^ (yellow-green): the sinc keeps the low frequencies and kills "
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
                ("The slide at t = 4.5 ({slide-on} to step it): the area is (F(0.6) - F(0.4)) / 0.2, the slope of F at "
                 "0.5, below 0 as F falls there. At any t, F*G is the slope of F at t - 4.",
                 dict(creep=st.creep_at(4.5))),
                ("The whole slide: F*G is the slope of F, moved by 4 (within 2 % of its largest value): "
                 "it rises where F rises, is 0 at the top and below 0 where F falls.",
                 dict(creep=CREEP_FULL)),
                ("|G^| (magenta, in the magnitude view, {magnitude}) is 0 at ν = 0 and grows with ν: 2 pi ν within "
                 "2 % up to ν = 0.5, as the slope's transform 2 pi i ν F^ asks.",
                 dict(drawghat=1, magnitude=1)),
                ("F^·G^ (orange) = (F*G)^ (yellow-green): 0 at ν = 0, for a slope has no area, and "
                 "2 pi ν times |F^| at low ν. Taking the slope lifts the high frequencies.",
                 dict(drawghat=0, drawfghat=1, drawfhatghat=1)),
            ],
        },
        "window-ends": {
            "title": "A gap at the window's ends",
            "steps": [
                ("F and G are bells, 0 at the ends of their windows. The overlay's line (F*G)^ = F^·G^ "
                 "within ... % gives less than 1e-11 %: rounding, nothing more.",
                 dict(funcF=on_f(bell(0, 0.4)), funcG=on_g(bell(4, 0.4)), creep=CREEP_FULL, aff=FRONT,
                      **dict(START, drawfghat=1, drawfhatghat=1))),
                ("G is 1 everywhere now, at its ends too. F is still 0 at its ends, and the agreement "
                 "stays below 1e-11 %.",
                 dict(funcG=on_g(constant(1.0)))),
                ("F is 1 everywhere too: both are non-zero at their ends, and the agreement rises to "
                 "0.0069 %.",
                 dict(funcF=on_f(constant(1.0)))),
                ("F and G wave 4 times per unit, 20 at their ends. From ν = -2 to 2 their transforms show "
                 "only the tails of the peaks at 4 and -4; the gap is 45 % of them. The rings of F^·G^ leave "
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
                 "sample wider than 2). Slide G ({slide-on}, {slide-back}) to see each line's overlap.",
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
                ("F is a box of width 1 and height 1 at 0. Predict |F^| for ν from -2 to 2, drawn up from "
                 "the frequency axis.",
                 dict(funcF=on_f(lambda x: 1.0 if -0.5 - 1e-9 <= x < 0.5 - 1e-9 else 0.0),  # 30 samples: width 1
                     funcG=on_g(bell(4, 0.4)), creep=0.0, aff=FRONT,
                      **dict(START, drawfhat=1, magnitude=1), exercise=FHAT),
                 ["The peak is at ν = 0 and equals the box's area, 1.",
                  "|F^| is 0 at ν = 1 and 2 (and -1, -2): one over the box's width and its multiples.",
                  "Between the zeros at 1 and 2 it rises again to a side lobe about 0.22 high."]),
                ("The answer: |sinc|, 1 at ν = 0, zero at every whole ν, lobes shrinking outward. A "
                 "narrower box would have a wider transform.",
                 dict(exercise=0)),
            ],
        },
    }


# What the captions and hints say, held against the program's numbers.
#
# Every step of every lesson has rows (quote, measure, low, high): `quote`
# is the words of its caption or of one of its hints that make a claim, and
# must stand there word for word, so a row goes stale loudly when its text
# changes; `measure` is a number the program shows at that step, read from
# its dump (vexoskel --headless --lesson FILE --keys n... --dump -); the
# claim holds when low <= measure <= high. F, G and F*G are sampled, 1/30
# apart, and their integrals are trapezoid sums over the samples, so a
# caption quotes what those give (a box of width 2 has 61 samples: area
# 61/30), not what a smooth function would.


class Shown:
    """A step's dump as the screen shows it: the curves by name, each a
    list of (abscissa, value), and the spectra, each a list of (nu, X)."""

    def __init__(self, dump, step):
        self.dump = dump
        self.step = step
        self.curves = {'F': [(x, v) for v, x in dump['funcF']], 'G': [(x, v) for v, x in dump['funcG']],
                       'F*G': [(t, v) for v, t in dump['funcFandG']]}
        self.spectra = {name: [(nu, complex(re, im)) for re, im, nu in dump[key]]
                        for name, key in (('F^', 'funcFhat'), ('G^', 'funcGhat'), ('(F*G)^', 'funcFandGhat'),
                                          ('F^·G^', 'funcFhatGhat'))}


class Measure:
    """A number of a step's screen, with words that say which."""

    def __init__(self, what, fn):
        self.what, self.fn = what, fn

    def __call__(self, shown):
        return float(self.fn(shown))


EVERYWHERE = (-math.inf, math.inf)


def _within(points, lo, hi, step):
    return [(x, v) for x, v in points if lo - step / 2 <= x <= hi + step / 2]


def _span(lo, hi):
    return '' if (lo, hi) == EVERYWHERE else f' on {lo:g} .. {hi:g}'


def _at(points, at, step):
    """The value of the sample nearest `at`, which must lie on the grid."""
    x, v = min(points, key=lambda p: abs(p[0] - at))
    if abs(x - at) > step / 2:
        raise ValueError(f'{at:g} is off the grid')
    return v


def value(curve, at):
    return Measure(f'{curve}({at:g})', lambda s: _at(s.curves[curve], at, s.step))


def largest(curve, lo=-math.inf, hi=math.inf):
    return Measure(f'largest {curve}{_span(lo, hi)}',
                   lambda s: max(v for _, v in _within(s.curves[curve], lo, hi, s.step)))


def smallest(curve, lo=-math.inf, hi=math.inf):
    return Measure(f'smallest {curve}{_span(lo, hi)}',
                   lambda s: min(v for _, v in _within(s.curves[curve], lo, hi, s.step)))


def largest_size(curve, lo=-math.inf, hi=math.inf):
    return Measure(f'largest |{curve}|{_span(lo, hi)}',
                   lambda s: max((abs(v) for _, v in _within(s.curves[curve], lo, hi, s.step)), default=0.0))


def where_largest(curve, lo=-math.inf, hi=math.inf):
    return Measure(f'where {curve} is largest{_span(lo, hi)}',
                   lambda s: max(_within(s.curves[curve], lo, hi, s.step), key=lambda p: p[1])[0])


def where_smallest(curve, lo=-math.inf, hi=math.inf):
    return Measure(f'where {curve} is smallest{_span(lo, hi)}',
                   lambda s: min(_within(s.curves[curve], lo, hi, s.step), key=lambda p: p[1])[0])


def first_nonzero(curve):
    return Measure(f'first sample of {curve} not 0', lambda s: next(x for x, v in s.curves[curve] if v != 0))


def last_nonzero(curve):
    return Measure(f'last sample of {curve} not 0', lambda s: [x for x, v in s.curves[curve] if v != 0][-1])


def nonzero_samples(curve):
    return Measure(f'samples of {curve} not 0', lambda s: sum(1 for _, v in s.curves[curve] if v != 0))


def area(curve):
    """The trapezoid sum over the samples: the program's integral."""
    def fn(s):
        v = [v for _, v in s.curves[curve]]
        return s.step * (sum(v) - (v[0] + v[-1]) / 2)
    return Measure(f'area of {curve}', fn)


def straightness(curve, lo, hi):
    """The largest distance of a sample from the line through the ends."""
    def fn(s):
        p = _within(s.curves[curve], lo, hi, s.step)
        (x0, v0), (x1, v1) = p[0], p[-1]
        return max(abs(v - (v0 + (v1 - v0) * (x - x0) / (x1 - x0))) for x, v in p)
    return Measure(f'{curve} off a straight line{_span(lo, hi)}', fn)


def _bends(s, curve, lo, hi):
    v = [v for _, v in _within(s.curves[curve], lo, hi, s.step)]
    return [v[k + 1] - 2 * v[k] + v[k - 1] for k in range(1, len(v) - 1)]


def least_bend(curve, lo, hi):
    """The smallest second difference: at least 0 where the curve rises ever faster."""
    return Measure(f'least bend of {curve}{_span(lo, hi)}', lambda s: min(_bends(s, curve, lo, hi)))


def most_bend(curve, lo, hi):
    """The largest second difference: at most 0 where the curve bends down."""
    return Measure(f'most bend of {curve}{_span(lo, hi)}', lambda s: max(_bends(s, curve, lo, hi)))


def turns(curve, lo=-math.inf, hi=math.inf):
    """Samples where the curve turns from rising to falling or back."""
    def fn(s):
        v = [v for _, v in _within(s.curves[curve], lo, hi, s.step)]
        return sum(1 for k in range(1, len(v) - 1) if (v[k] - v[k - 1]) * (v[k + 1] - v[k]) < 0)
    return Measure(f'turns of {curve}{_span(lo, hi)}', fn)


def peaks(curve, lo=-math.inf, hi=math.inf):
    """Samples above both neighbours."""
    def fn(s):
        v = [v for _, v in _within(s.curves[curve], lo, hi, s.step)]
        return sum(1 for k in range(1, len(v) - 1) if v[k - 1] < v[k] > v[k + 1])
    return Measure(f'peaks of {curve}{_span(lo, hi)}', fn)


def mean(curve, lo, hi):
    """The mean of the samples from lo to hi."""
    def fn(s):
        v = [v for _, v in _within(s.curves[curve], lo, hi, s.step)]
        return sum(v) / len(v)
    return Measure(f'mean of {curve}{_span(lo, hi)}', fn)


def crossings(curve):
    """How often the curve changes sign (samples at 0 skipped)."""
    def fn(s):
        v = [v for _, v in s.curves[curve] if v != 0]
        return sum(1 for a, b in zip(v, v[1:]) if a * b < 0)
    return Measure(f'sign changes of {curve}', fn)


def rise(curve):
    """How long the curve takes to rise from a tenth of its largest value to nine tenths."""
    def fn(s):
        p = s.curves[curve]
        top = max(v for _, v in p)
        return next(x for x, v in p if v >= 0.9 * top) - next(x for x, v in p if v >= 0.1 * top)
    return Measure(f'rise of {curve} from 10 to 90 %', fn)


def spread(curve, lo, hi):
    def fn(s):
        v = [v for _, v in _within(s.curves[curve], lo, hi, s.step)]
        return max(v) - min(v)
    return Measure(f'spread of {curve}{_span(lo, hi)}', fn)


def _half_height(points):
    """Where a curve with one top crosses half its largest value on either
    side (straight lines between the samples), and where its top is."""
    x = [p[0] for p in points]
    v = [p[1] for p in points]
    top = max(range(len(v)), key=lambda k: v[k])
    half = v[top] / 2
    lo, hi = top, top
    while lo > 0 and v[lo - 1] > half:
        lo -= 1
    while hi + 1 < len(v) and v[hi + 1] > half:
        hi += 1
    if lo == 0 or hi + 1 == len(v):
        raise ValueError('the curve does not fall to half its height on both sides')
    left = x[lo] - (v[lo] - half) / (v[lo] - v[lo - 1]) * (x[lo] - x[lo - 1])
    right = x[hi] + (v[hi] - half) / (v[hi] - v[hi + 1]) * (x[hi + 1] - x[hi])
    return left, x[top], right


def _heights(s, name):
    """A curve's samples, or a spectrum's sizes |X| by frequency."""
    return s.curves[name] if name in s.curves else [(nu, abs(x)) for nu, x in s.spectra[name]]


def half_width(name):
    """The width across a curve, or across the sizes of a spectrum, at half its height."""
    def fn(s):
        left, _, right = _half_height(_heights(s, name))
        return right - left
    return Measure(f'width of {name} at half height', fn)


def lean(curve):
    """How much further the curve falls than it rises, at half height."""
    def fn(s):
        left, top, right = _half_height(s.curves[curve])
        return (right - top) / (top - left)
    return Measure(f'fall over rise of {curve} at half height', fn)


def mirror_gap(curve, centre):
    """The largest difference between the curve and its mirror image about `centre`."""
    def fn(s):
        p = s.curves[curve]
        return max(abs(v - _at(p, 2 * centre - x, s.step)) for x, v in p
                   if p[0][0] - s.step / 2 <= 2 * centre - x <= p[-1][0] + s.step / 2)
    return Measure(f'{curve} against its mirror image about {centre:g}', fn)


def _or_zero(points, at, step):
    return _at(points, at, step) if points[0][0] - step / 2 <= at <= points[-1][0] + step / 2 else 0.0


def copy_gap(curve, of, shift, lo=-math.inf, hi=math.inf):
    """The largest difference between `curve` at t and `of` at t - shift
    (0 outside its window), over t in lo .. hi."""
    def fn(s):
        return max(abs(v - _or_zero(s.curves[of], t - shift, s.step))
                   for t, v in _within(s.curves[curve], lo, hi, s.step))
    return Measure(f'{curve}(t) against {of}(t - {shift:g}){_span(lo, hi)}', fn)


def _slopes(s, curve):
    p = s.curves[curve]
    return [(p[k][0], (p[k + 1][1] - p[k - 1][1]) / (2 * s.step)) for k in range(1, len(p) - 1)]


def slope(curve, at):
    """The slope of the curve at `at`, from the samples either side."""
    return Measure(f'slope of {curve} at {at:g}', lambda s: _at(_slopes(s, curve), at, s.step))


def slope_gap(curve, of, shift):
    """The largest difference between `curve` at t and the slope of `of` at
    t - shift, relative to the steepest slope of `of`."""
    def fn(s):
        slopes = _slopes(s, of)
        return (max(abs(_at(s.curves[curve], x + shift, s.step) - d) for x, d in slopes) /
                max(abs(d) for _, d in slopes))
    return Measure(f"{curve}(t) against {of}'(t - {shift:g}), of the steepest", fn)


def _freqs(points, lo, hi):
    return [(nu, x) for nu, x in points if lo - 1e-9 <= nu <= hi + 1e-9]


def size(spec, nu):
    return Measure(f'|{spec}({nu:g})|', lambda s: abs(_at(s.spectra[spec], nu, s.step)))


def largest_size_of(spec, lo=-math.inf, hi=math.inf):
    return Measure(f'largest |{spec}|{_span(lo, hi)}',
                   lambda s: max(abs(x) for _, x in _freqs(s.spectra[spec], lo, hi)))


def smallest_size_of(spec, lo=-math.inf, hi=math.inf):
    return Measure(f'smallest |{spec}|{_span(lo, hi)}',
                   lambda s: min(abs(x) for _, x in _freqs(s.spectra[spec], lo, hi)))


def where_largest_size(spec, lo=-math.inf, hi=math.inf):
    return Measure(f'where |{spec}| is largest{_span(lo, hi)}',
                   lambda s: max(_freqs(s.spectra[spec], lo, hi), key=lambda p: abs(p[1]))[0])


def rises(spec, lo, hi):
    """1 when |X| grows with nu all the way from lo to hi, else 0."""
    def fn(s):
        m = [abs(x) for _, x in _freqs(s.spectra[spec], lo, hi)]
        return all(b > a for a, b in zip(m, m[1:]))
    return Measure(f'|{spec}| grows{_span(lo, hi)}', fn)


def _top(s, spec):
    return max(abs(x) for _, x in s.spectra[spec])


def imaginary_share(spec):
    """The largest |Im X| over the largest |X|."""
    return Measure(f'largest |Im {spec}| over largest |{spec}|',
                   lambda s: max(abs(x.imag) for _, x in s.spectra[spec]) / _top(s, spec))


def imaginary_share_at(spec, nu):
    return Measure(f'|Im {spec}({nu:g})| over |{spec}({nu:g})|',
                   lambda s: abs(_at(s.spectra[spec], nu, s.step).imag) / abs(_at(s.spectra[spec], nu, s.step)))


def odd_gap(spec):
    """How far Im X is from odd, relative to the largest |X|."""
    def fn(s):
        p = s.spectra[spec]
        return max(abs(p[k][1].imag + p[-1 - k][1].imag) for k in range(len(p))) / _top(s, spec)
    return Measure(f'Im {spec} against odd', fn)


def sign_changes(spec):
    """How often Re X changes sign over the frequencies shown."""
    def fn(s):
        re = [x.real for _, x in s.spectra[spec] if abs(x.real) > 1e-9 * _top(s, spec)]
        return sum(1 for a, b in zip(re, re[1:]) if a * b < 0)
    return Measure(f'sign changes of Re {spec}', fn)


def size_gap(spec, other):
    """The largest difference between |X| and |Y| at one frequency, relative to the largest |Y|."""
    return Measure(f'|{spec}| against |{other}|',
                   lambda s: max(abs(abs(a) - abs(b)) for (_, a), (_, b) in zip(s.spectra[spec], s.spectra[other])) /
                   _top(s, other))


def product_size_gap(spec, a, b):
    """|X| against |A| |B|, relative to the largest |X|."""
    return Measure(f'|{spec}| against |{a}| |{b}|',
                   lambda s: max(abs(abs(x) - abs(y) * abs(z)) for (_, x), (_, y), (_, z) in
                                 zip(s.spectra[spec], s.spectra[a], s.spectra[b])) / _top(s, spec))


def size_against(spec, factor, over, lo, hi, words):
    """The largest |1 - |X| / (factor(nu) |Y|)| over lo < nu <= hi; `over`
    names Y, or is None for 1."""
    def fn(s):
        ys = s.spectra[over] if over else [(nu, 1.0) for nu, _ in s.spectra[spec]]
        return max(abs(1 - abs(x) / (factor(nu) * abs(y))) for (nu, x), (_, y) in zip(s.spectra[spec], ys)
                   if lo + 1e-9 < nu <= hi + 1e-9)
    return Measure(f'|{spec}| against {words}{_span(lo, hi)}, relative', fn)


def bell_gap(spec, width):
    """The largest difference between |X| and the transform of a bell
    exp(-(x / width)^2), |X(0)| exp(-(pi width nu)^2), relative to |X(0)|."""
    def fn(s):
        x0 = abs(_at(s.spectra[spec], 0, s.step))
        return max(abs(abs(x) - x0 * math.exp(-(math.pi * width * nu) ** 2)) for nu, x in s.spectra[spec]) / x0
    return Measure(f"|{spec}| against a bell's transform of width {width:g}", fn)


def _ramp(nu, shift):
    return cmath.exp(-2j * math.pi * nu * shift)


def off_ramp(spec, shift):
    """How far X is from a real curve times exp(-2 pi i nu shift), the
    transform of a symmetric curve moved to `shift`: the largest
    |Im(X exp(2 pi i nu shift))| relative to the largest |X|."""
    return Measure(f'{spec} off the phase ramp of a shift by {shift:g}',
                   lambda s: max(abs((x / _ramp(nu, shift)).imag) for nu, x in s.spectra[spec]) / _top(s, spec))


def ramp_gap(spec, shift):
    """The largest |X - exp(-2 pi i nu shift)|: X is that phase ramp, of size 1."""
    return Measure(f'{spec} against exp(-2 pi i nu {shift:g})',
                   lambda s: max(abs(x - _ramp(nu, shift)) for nu, x in s.spectra[spec]))


def phase_gap(spec, other):
    """The largest angle between X and Y where both are above 1e-3 of their largest."""
    def fn(s):
        tx, ty = _top(s, spec), _top(s, other)
        return max(abs(cmath.phase(x / y)) for (_, x), (_, y) in zip(s.spectra[spec], s.spectra[other])
                   if abs(x) > 1e-3 * tx and abs(y) > 1e-3 * ty)
    return Measure(f'angle between {spec} and {other}', fn)


def phase(spec, nu):
    return Measure(f'phase of {spec}({nu:g})', lambda s: cmath.phase(_at(s.spectra[spec], nu, s.step)))


def field(name):
    return Measure(name, lambda s: s.dump[name])


def entries(name):
    return Measure(f'entries of {name}', lambda s: len(s.dump[name]))


def integrand_reach(level, what):
    """The integrand at the slide position (the dump's slideIntegrand, its
    polygon): with what = 1 its largest value, 2 and 3 the first and last
    tau where it is at least `level`, 4 its largest size where it is below."""
    def fn(s):
        p = s.dump['slideIntegrand']
        at_least = [tau for tau, v in p if v >= level]
        if what == 1:
            return max(v for _, v in p)
        if what in (2, 3):
            return at_least[0] if what == 2 else at_least[-1]
        return max((abs(v) for _, v in p if v < level), default=0.0)
    words = {1: 'largest value', 2: f'first tau at {level:g} or more', 3: f'last tau at {level:g} or more',
             4: f'largest size below {level:g}'}[what]
    return Measure(f'the integrand F(tau) G(t - tau): {words}', fn)


def agreement_percent():
    """The overlay's (F*G)^ = F^·G^ within ... %."""
    return Measure('the agreement in %', lambda s: 100 * s.dump['theoremAgreement'])


def seen_from(view, words):
    """1 when the 3D view is `view` (the matrix aff), else 0."""
    return Measure(f'the view is {words}', lambda s: max(abs(a - b) for a, b in zip(s.dump['aff'], view)) < 1e-5)


def number(x, words=None):
    """A number the claim itself names."""
    return Measure(words or f'{x:g}', lambda s: x)


def ratio(a, b):
    return Measure(f'{a.what} over {b.what}', lambda s: a(s) / b(s))


def difference(a, b):
    return Measure(f'{a.what} less {b.what}', lambda s: a(s) - b(s))


def product(a, b):
    return Measure(f'{a.what} times {b.what}', lambda s: a(s) * b(s))


def about(x, tolerance):
    return (x - tolerance, x + tolerance)


def below(x):
    return (-math.inf, x)


def above(x):
    return (x, math.inf)


YES = (1, 1)


def claims(st):
    """Each lesson's rows by step (from 1): (quote, measure, low, high)."""
    H = st.step
    TINY = below(1e-12)  # 0 but for rounding
    THREE_QUARTER = seen_from(st.three_quarter, 'three quarters (key R)')
    return {
        "box-triangle": {
            1: [("boxes of width 2", first_nonzero('F'), *about(-1, 1e-9)),
                ("boxes of width 2", last_nonzero('F'), *about(1, 1e-9)),
                ("boxes of width 2", first_nonzero('G'), *about(3, 1e-9)),
                ("boxes of width 2", last_nonzero('G'), *about(5, 1e-9)),
                ("drawn in the convolution panel", field('drawfg'), *YES)],
            2: [("Halfway through the slide, at t = 4", field('slideT'), *about(4, 1e-9)),
                ("the area of the overlap", difference(field('slideArea'), value('F*G', 4)), *about(0, 1e-12)),
                ("It grows in a straight line while G enters F", straightness('F*G', 2, 4), *TINY),
                ("It grows in a straight line while G enters F", value('F*G', 2), *about(H, 1e-12))],
            3: [("The whole slide", field('slideT'), *about(8, 1e-9)),
                ("a triangle twice as wide as the boxes", first_nonzero('F*G'), *about(2, 1e-9)),
                ("a triangle twice as wide as the boxes", last_nonzero('F*G'), *about(6, 1e-9)),
                ("a triangle twice as wide as the boxes", where_largest('F*G'), *about(4, 1e-9)),
                ("a triangle twice as wide as the boxes", straightness('F*G', 4, 6), *TINY),
                ("then shrinks the same way", mirror_gap('F*G', 4), *TINY)],
            4: [("The transforms of the boxes are sinc functions", imaginary_share('F^'), *TINY),
                ("The transforms of the boxes are sinc functions", sign_changes('F^'), *about(8, 0)),
                ("G^ winds around the axis", imaginary_share('G^'), *above(0.5)),
                ("because G sits at 4", off_ramp('G^', 4), *below(1e-5)),
                ("because G sits at 4", size_gap('G^', 'F^'), *TINY),
                ("winds around the axis", THREE_QUARTER, *YES)],
            5: [("lie on top of each other", agreement_percent(), *below(1e-11)),
                ("The magnitude view ({magnitude})", field('magnitude'), *YES),
                ("sinc times sinc, sinc squared", product_size_gap('(F*G)^', 'F^', 'G^'), *below(1e-9)),
                # the sampled boxes, 61 samples wide, have their sinc's zeros at nu = 30/61, 60/61, ...
                ("0 where the sinc of the boxes is 0",
                 ratio(smallest_size_of('(F*G)^', 0.4, 0.6), largest_size_of('(F*G)^')), *below(1e-3)),
                ("0 where the sinc of the boxes is 0",
                 ratio(smallest_size_of('(F*G)^', 0.9, 1.1), largest_size_of('(F*G)^')), *below(1e-3))],
            6: [("at t = 3", field('slideT'), *about(3, 1e-9)),
                ("the green curve is the integrand", field('drawintegrand'), *YES),
                ("It is 1 where the two boxes overlap", integrand_reach(0.5, 1), *about(1, 1e-9)),
                ("It is 1 where the two boxes overlap", integrand_reach(0.5, 2), *about(-1, 1e-9)),
                ("It is 1 where the two boxes overlap", integrand_reach(0.5, 3), *about(0, 1e-9)),
                ("and 0 elsewhere", integrand_reach(0.5, 4), *about(0, 1e-9)),
                ("the overlap's length, about 1", field('slideArea'), *about(1, 0.05)),
                ("that area is (F*G)(3)", difference(field('slideArea'), value('F*G', 3)), *about(0, 1e-12)),
                ("the readout's number", difference(field('slideArea'), field('slideValue')), *about(0, 1e-12))],
        },
        "bell-lowpass": {
            1: [("a step with a fast ripple on it", turns('F'), *about(9, 2)),
                ("a bell of area 1", area('G'), *about(1, 1e-4)),
                ("a bell of area 1", mirror_gap('G', 4), *TINY)],
            2: [("With the whole slide", field('slideT'), *about(8, 1e-9)),
                # F's ripple swings by half its height over -0.5 .. 0.5; F*G over t = 3.5 .. 4.5 by a few hundredths
                ("the ripple is all but gone",
                 ratio(spread('F*G', 3.5, 4.5), spread('F', -0.5, 0.5)), *below(0.05)),
                ("the edges are rounded", rise('F'), *about(0, 1e-9)),
                ("the edges are rounded", rise('F*G'), *above(0.5))],
            3: [("In the magnitude view ({magnitude})", field('magnitude'), *YES),
                ("two small peaks at frequencies 1.5 and -1.5", where_largest_size('F^', 1.2, 1.8), *about(1.5, 0.05)),
                ("two small peaks at frequencies 1.5 and -1.5", where_largest_size('F^', -1.8, -1.2),
                 *about(-1.5, 0.05)),
                ("two small peaks at frequencies 1.5 and -1.5",
                 ratio(largest_size_of('F^', 1.2, 1.8), size('F^', 0)), *about(0.15, 0.05)),
                ("so its part of F^ is imaginary", imaginary_share_at('F^', 1.5), *above(0.8)),
                ("|G^| (magenta) is again a bell", bell_gap('G^', 0.4), *below(1e-3)),
                ("the step's sinc", sign_changes('F^'), *about(8, 0)),
                ("small at high frequencies", ratio(size('G^', 2), size('G^', 0)), *below(0.01))],
            4: [("F^·G^ (orange) keeps the low frequencies of F",
                 ratio(size('F^·G^', 0), size('F^', 0)), *about(1, 1e-4)),
                ("the ripple's peaks are gone",
                 ratio(largest_size_of('F^·G^', 1.2, 1.8), size('F^·G^', 0)), *below(0.01)),
                ("it equals (F*G)^", agreement_percent(), *below(1e-11))],
            5: [("A narrower bell", half_width('G'), *about(0.2, 0.005)),
                ("its transform is wider and lets the ripple through", size('G^', 1.5), *above(0.5)),
                ("the peaks of F^·G^",
                 ratio(largest_size_of('F^·G^', 1.2, 1.8), size('F^·G^', 0)), *above(0.05)),
                ("the peaks of F^·G^", where_largest_size('F^·G^', 1.2, 1.8), *about(1.45, 0.05)),
                ("Compare F*G", ratio(spread('F*G', 3.5, 4.5), spread('F', -0.5, 0.5)), *above(0.5))],
        },
        "shift-helix": {
            1: [("the same bell, F centred at 0 and G at 4", copy_gap('G', 'F', 4), *TINY),
                ("the same bell, F centred at 0 and G at 4", where_largest('F'), *about(0, 1e-9)),
                ("F^ (white) is a real bell", imaginary_share('F^'), *TINY),
                ("F^ (white) is a real bell", bell_gap('F^', 0.35), *below(1e-3))],
            2: [("at every frequency it is as large as F^", size_gap('G^', 'F^'), *TINY),
                # as large as F^, which is a bell: not one size at every frequency
                ("at every frequency it is as large as F^", ratio(size('G^', 1.5), size('G^', 0)), *below(0.1)),
                ("winds around the axis", imaginary_share('G^'), *above(0.5)),
                ("the phase ramp exp(-2 pi i 4 ν)", off_ramp('G^', 4), *below(1e-5)),
                ("winds around the axis", THREE_QUARTER, *YES)],
            3: [("Move G on to 4.5", where_largest('G'), *about(4.5, 1e-9)),
                ("|G^| does not change", size_gap('G^', 'F^'), *TINY),
                ("only the phase turns faster with frequency", off_ramp('G^', 4.5), *below(1e-5))],
            4: [("The magnitude view ({magnitude})", field('magnitude'), *YES),
                ("are one curve, the same bell", size_gap('G^', 'F^'), *TINY)],
            5: [("a wider bell centred at 0 + 4.5", where_largest('F*G'), *about(4.5, 1e-9)),
                ("a wider bell centred at 0 + 4.5", ratio(half_width('F*G'), half_width('F')),
                 *about(math.sqrt(2), 0.02)),
                ("a wider bell centred at 0 + 4.5", mirror_gap('F*G', 4.5), *below(1e-9))],
            6: [("Back in 3D", field('magnitude'), *about(0, 0)),
                ("Back in 3D", THREE_QUARTER, *YES),
                ("F^ is real", imaginary_share('F^'), *TINY),
                ("F^·G^ (orange) keeps G's phase ramp", phase_gap('F^·G^', 'G^'), *below(1e-6)),
                ("it equals (F*G)^", agreement_percent(), *below(1e-11))],
        },
        "correlation": {
            1: [("Correlation ({theorem})", field('theorem'), *YES),
                ("F is a jump then a slow decay", first_nonzero('F'), *about(-1.2, 1e-9)),
                ("F is a jump then a slow decay", turns('F', -1.2, 2), *about(0, 0)),
                ("the same shape, 4 further right", copy_gap('G', 'F', 4, 2, 6), *below(1e-6))],
            2: [("At t = 4", field('slideT'), *about(4, 1e-12)),
                ("F#G is at its largest here", where_largest('F*G'), *about(4, 1e-9))],
            3: [("F#G is symmetric about 4", mirror_gap('F*G', 4), *below(1e-9)),
                ("although F is not", mirror_gap('F', -1.2 + 1.6), *above(0.1))],
            4: [("The convolution ({theorem} again)", field('theorem'), *about(0, 0)),
                ("F*G leans to the right", lean('F*G'), *above(1.5)),
                ("its peak is far from 4", where_largest('F*G'), *below(3))],
            5: [("Back to correlation", field('theorem'), *YES),
                ("(F#G)^ equals conj(F^)·G^", agreement_percent(), *below(1e-3)),
                ("the phase ramp of the move by 4", off_ramp('F^·G^', 4), *below(1e-5))],
        },
        "asymmetric": {
            1: [("a short pulse of area 1 at 0", area('F'), *about(1, 1e-6)),
                ("a short pulse of area 1 at 0", nonzero_samples('F'), *about(7, 0)),
                ("a short pulse of area 1 at 0", mirror_gap('F', 0), *TINY),
                ("a jump at 2.8", first_nonzero('G'), *about(2.8, 1e-9)),
                ("a jump at 2.8", where_largest('G'), *about(2.8, 1e-9)),
                ("then a slow decay", turns('G', 2.8, 6), *about(0, 0)),
                ("then a slow decay", ratio(value('G', 3.4), value('G', 2.8)), *about(math.exp(-1), 0.01))],
            2: [("F*G is G again, jump first", copy_gap('F*G', 'G', 0, 3, 8), *below(0.01)),
                ("F*G is G again, jump first", first_nonzero('F*G'), *about(2.7, 1e-9)),
                ("its corner rounded over the pulse's width 0.2", where_largest('F*G'), *about(2.9, 1e-9)),
                ("its corner rounded over the pulse's width 0.2", largest('F*G'), *about(0.85, 0.01))],
            3: [("F*G copies F", copy_gap('F*G', 'F', 4, 3, 8), *below(0.01)),
                ("again the right way round", first_nonzero('F*G'), *about(2.7, 1e-9)),
                ("again the right way round", turns('F*G', 2.9, 8), *about(0, 0)),
                ("its corner rounded", largest('F*G'), *about(0.85, 0.01))],
            4: [("F*G is a smoother bump", turns('F*G'), *about(1, 0)),
                ("still leaning the same way", lean('F*G'), *above(1.5)),
                ("a transform with an odd imaginary part", odd_gap('F^'), *below(1e-9)),
                ("a transform with an odd imaginary part", odd_gap('G^'), *below(1e-9)),
                ("a transform with an odd imaginary part", imaginary_share('F^'), *above(0.2)),
                ("a transform with an odd imaginary part", imaginary_share('G^'), *above(0.2)),
                ("a transform with an odd imaginary part", THREE_QUARTER, *YES)],
            5: [("(F*G)^ and F^·G^ still coincide", agreement_percent(), *below(1e-5)),
                ("(F*G)^ and F^·G^ still coincide", field('drawfghat'), *YES),
                ("(F*G)^ and F^·G^ still coincide", field('drawfhatghat'), *YES)],
        },
        "hand-drawn": {
            1: [("a spline through 13 control points", entries('controlF'), *about(13, 0)),
                ("the cubes in the slate ({cubes})", field('drawcontrol'), *YES),
                ("G is a bell", mirror_gap('G', 4), *TINY),
                ("G is a bell", where_largest('G'), *about(4, 1e-9))],
            2: [("Draw your own F: {grab}", field('drawcontrol'), *YES)],
            3: [("stay on top of each other", agreement_percent(), *below(1e-11)),
                ("Show (F*G)^ (yellow-green) and F^·G^ (orange)", field('drawfghat'), *YES),
                ("Show (F*G)^ (yellow-green) and F^·G^ (orange)", field('drawfhatghat'), *YES)],
            4: [("they still agree", agreement_percent(), *below(1e-11))],
        },
        "shift-theorem": {
            1: [("G is a bell at 3.5", where_largest('G'), *about(3.5, 1e-9)),
                ("G is a bell at 3.5", mirror_gap('G', 3.5), *TINY),
                ("Seen at three quarters ({three-quarter})", THREE_QUARTER, *YES),
                ("its phase turns with ν", off_ramp('G^', 3.5), *below(1e-5)),
                ("its phase turns with ν", imaginary_share('G^'), *above(0.5)),
                # half a turn at nu = 1 from here to the next step
                ("its phase turns with ν", phase('G^', 1), *about(math.pi, 1e-4)),
                ("the box F smoothed by G", where_largest('F*G'), *about(3.5, 1e-9)),
                ("the box F smoothed by G", half_width('F*G'), *about(1.05, 0.01)),
                ("G is a bell at 3.5", half_width('G'), *about(0.5, 0.01)),
                ("G is a bell at 3.5", half_width('G^'), *about(1.77, 0.01)),
                ("G is a bell at 3.5", size('G^', 0), *about(0.3 * math.sqrt(math.pi), 1e-4))],
            2: [("Shift G right by s = 0.5", where_largest('G'), *about(4, 1e-9)),
                ("{shift-g:15}", field('shiftG'), *about(15, 0)),
                ("At ν = 1 it turns half a turn and points the other way", phase('G^', 1), *about(0, 1e-4)),
                ("winds faster", off_ramp('G^', 4), *below(1e-5))],
            3: [("The magnitude view ({magnitude})", field('magnitude'), *YES),
                ("|G^| is the same bell as before the shift", half_width('G^'), *about(1.77, 0.01)),
                ("|G^| is the same bell as before the shift", size('G^', 0), *about(0.3 * math.sqrt(math.pi), 1e-4))],
            4: [("F^·G^ (orange) has taken the same phase", off_ramp('F^·G^', 4), *below(1e-5)),
                ("and so has (F*G)^", off_ramp('(F*G)^', 4), *below(1e-5)),
                ("F*G has moved right by s = 0.5 too", where_largest('F*G'), *about(4, 1e-9)),
                ("and kept its shape", half_width('F*G'), *about(1.05, 0.01)),
                ("Back in 3D", THREE_QUARTER, *YES)],
            5: [("The slide at t = 4", field('slideT'), *about(4, 1e-9)),
                ("is the peak of F*G", difference(field('slideArea'), largest('F*G')), *about(0, 1e-12))],
        },
        "uncertainty": {
            1: [("both of area 1", area('F'), *about(1, 1e-4)),
                ("both of area 1", area('G'), *about(1, 1e-4)),
                ("F is 0.25 wide", half_width('F'), *about(0.25, 0.005)),
                ("G 1.0 wide", half_width('G'), *about(1.0, 0.005))],
            2: [("|F^| (white) is wide, 3.5 at half height", half_width('F^'), *about(3.5, 0.05)),
                ("|G^| (magenta) narrow, 0.88", half_width('G^'), *about(0.88, 0.005)),
                ("Both are 1 at ν = 0", size('F^', 0), *about(1, 1e-4)),
                ("Both are 1 at ν = 0", size('G^', 0), *about(1, 1e-4)),
                ("the magnitude view ({magnitude})", field('magnitude'), *YES)],
            3: [("Halve G's width to 0.5", half_width('G'), *about(0.5, 0.005)),
                ("|G^| doubles its width to 1.8", half_width('G^'), *about(1.8, 0.05)),
                ("0.25 x 3.5 for F", product(half_width('F'), half_width('F^')), *about(0.88, 0.01)),
                ("0.5 x 1.8 for G", product(half_width('G'), half_width('G^')), *about(0.88, 0.01))],
            4: [("G as narrow as F", difference(half_width('G'), half_width('F')), *about(0, 0.005)),
                ("|G^| lies on |F^|", size_gap('G^', 'F^'), *below(1e-4))],
        },
        "delta-identity": {
            1: [("one sample of height 30 at 4", nonzero_samples('G'), *about(1, 0)),
                ("one sample of height 30 at 4", value('G', 4), *about(30, 1e-9)),
                ("so its area is 1", area('G'), *about(1, 1e-9)),
                ("F has two humps, the left one taller", peaks('F'), *about(2, 0)),
                ("F has two humps, the left one taller", where_largest('F'), *about(-0.6, 0.1))],
            2: [("The slide at t = 4", field('slideT'), *about(4, 1e-9)),
                ("the shaded area (F*G)(4) is F(0)", difference(field('slideArea'), value('F', 0)), *about(0, 1e-9))],
            3: [("F*G is F moved right by 4", copy_gap('F*G', 'F', 4), *below(1e-9))],
            4: [("is flat: 1 at every frequency", smallest_size_of('G^'), *about(1, 1e-9)),
                ("is flat: 1 at every frequency", largest_size_of('G^'), *about(1, 1e-9)),
                ("in the magnitude view, {magnitude}", field('magnitude'), *YES),
                ("so F^·G^ keeps every frequency of F", size_gap('F^·G^', 'F^'), *below(1e-9))],
            5: [("at its own height ({own-scale})", field('scalePerCurve'), *YES),
                ("G^ is exp(-2 pi i 4 ν)", ramp_gap('G^', 4), *below(1e-4)),
                ("In 3D", field('magnitude'), *about(0, 0)),
                ("a helix of radius 1 around the ν axis", THREE_QUARTER, *YES)],
        },
        "box-smoothing": {
            1: [("1.5 waves per unit", where_largest_size('F^', 1, 2), *about(1.5, 1e-9)),
                ("a box 2/3 wide", nonzero_samples('G'), *about(20, 0)),
                ("1.5 high", largest('G'), *about(1.5, 1e-9)),
                ("its area is 1", area('G'), *about(1, 1e-9))],
            2: [("The slide at t = 4", field('slideT'), *about(4, 1e-9)),
                # the box covers G's samples 3.7 .. 4.33, so F's from -1/3 to 0.3
                ("the mean of F over those 2/3",
                 difference(field('slideArea'), mean('F', -1 / 3, 0.3)), *about(0, 1e-9))],
            3: [("The whole slide", field('slideT'), *about(8, 1e-9)),
                ("Where the box lies inside F's window the wiggle is gone", turns('F*G', 2.4, 5.6), *about(1, 0)),
                ("only the bell, a little lower, is left", ratio(largest('F*G'), value('F', 0)), *about(0.9, 0.05)),
                ("only the bell, a little lower, is left", where_largest('F*G'), *about(4, 0.05)),
                ("near t = 2 and 6", where_largest('F*G', 0, 2.4), *about(2, 0.05)),
                ("near t = 2 and 6", where_smallest('F*G', 5.6, 8), *about(6, 0.05)),
                ("small bumps of it remain", ratio(largest('F*G', 0, 2.4), largest('F*G')), *about(0.09, 0.03)),
                ("small bumps of it remain", ratio(smallest('F*G', 5.6, 8), largest('F*G')), *about(-0.09, 0.03))],
            4: [("In the magnitude view ({magnitude})", field('magnitude'), *YES),
                ("the bell's peak at 0", where_largest_size('F^'), *about(0, 1e-9)),
                ("the wiggle's at ν = 1.5 and -1.5", where_largest_size('F^', 1, 2), *about(1.5, 1e-9)),
                ("the wiggle's at ν = 1.5 and -1.5", where_largest_size('F^', -2, -1), *about(-1.5, 1e-9)),
                ("0 right there", ratio(size('G^', 1.5), size('G^', 0)), *below(1e-6)),
                ("0 right there", ratio(size('G^', -1.5), size('G^', 0)), *below(1e-6))],
            5: [("F^·G^ (orange) = (F*G)^ (yellow-green)", agreement_percent(), *below(1e-11)),
                ("the sinc keeps the low frequencies", ratio(size('F^·G^', 0), size('F^', 0)), *about(1, 1e-9)),
                ("kills those of the wiggle", ratio(size('F^·G^', 1.5), size('F^', 1.5)), *below(1e-6))],
        },
        "differentiation": {
            1: [("two spikes 0.2 apart, up at 3.9 and down at 4.1", where_largest('G'), *about(3.9, 1e-9)),
                ("two spikes 0.2 apart, up at 3.9 and down at 4.1", where_smallest('G'), *about(4.1, 1e-9)),
                ("two spikes 0.2 apart, up at 3.9 and down at 4.1", nonzero_samples('G'), *about(2, 0)),
                ("each of area 5", product(largest('G'), number(H, '1/30')), *about(5, 1e-9)),
                ("each of area 5", product(smallest('G'), number(H, '1/30')), *about(-5, 1e-9)),
                ("F is a bell", mirror_gap('F', 0), *TINY)],
            2: [("The slide at t = 4.5", field('slideT'), *about(4.5, 1e-9)),
                ("the area is (F(0.6) - F(0.4)) / 0.2",
                 difference(field('slideArea'), ratio(difference(value('F', 0.6), value('F', 0.4)),
                                                      number(0.2))), *about(0, 1e-9)),
                ("the slope of F at 0.5", ratio(field('slideArea'), slope('F', 0.5)), *about(1, 0.02)),
                ("below 0 as F falls there", field('slideArea'), *below(0))],
            3: [("within 2 % of its largest value", slope_gap('F*G', 'F', 4), *below(0.02)),
                ("is 0 at the top", ratio(value('F*G', 4), largest('F*G')), *about(0, 1e-4))],
            4: [("0 at ν = 0", size('G^', 0), *TINY),
                ("grows with ν", rises('G^', 0, 2), *YES),
                ("2 pi ν within 2 % up to ν = 0.5",
                 size_against('G^', lambda nu: 2 * math.pi * nu, None, 0, 0.5, '2 pi nu'), *below(0.02)),
                ("in the magnitude view, {magnitude}", field('magnitude'), *YES)],
            5: [("F^·G^ (orange) = (F*G)^ (yellow-green)", agreement_percent(), *below(1e-11)),
                ("0 at ν = 0", ratio(size('F^·G^', 0), largest_size_of('F^·G^')), *below(1e-9)),
                ("2 pi ν times |F^| at low ν",
                 size_against('F^·G^', lambda nu: 2 * math.pi * nu, 'F^', 0, 0.5, "2 pi nu |F^|"), *below(0.02)),
                ("Taking the slope lifts the high frequencies", rises('G^', 0, 2), *YES)],
        },
        "window-ends": {
            1: [("0 at the ends of their windows", largest_size('F', -2, -2), *TINY),
                ("0 at the ends of their windows", largest_size('F', 2, 2), *TINY),
                ("0 at the ends of their windows", largest_size('G', 2, 2), *TINY),
                ("0 at the ends of their windows", largest_size('G', 6, 6), *TINY),
                ("less than 1e-11 %", agreement_percent(), *below(1e-11))],
            2: [("G is 1 everywhere now", smallest('G'), *about(1, 0)),
                ("G is 1 everywhere now", largest('G'), *about(1, 0)),
                ("F is still 0 at its ends", largest_size('F', -2, -2), *TINY),
                ("F is still 0 at its ends", largest_size('F', 2, 2), *TINY),
                ("stays below 1e-11 %", agreement_percent(), *below(1e-11))],
            3: [("F is 1 everywhere too", smallest('F'), *about(1, 0)),
                ("F is 1 everywhere too", largest('F'), *about(1, 0)),
                ("the agreement rises to 0.0069 %", agreement_percent(), *about(0.0069, 0.00005))],
            4: [("F and G wave 4 times per unit", crossings('F'), *about(32, 0)),  # twice a wave, over 4 units
                ("F and G wave 4 times per unit", crossings('G'), *about(32, 0)),
                ("F and G wave 4 times per unit, 20 at their ends", value('F', -2), *about(20, 0)),
                ("F and G wave 4 times per unit, 20 at their ends", value('F', 2), *about(20, 0)),
                ("F and G wave 4 times per unit, 20 at their ends", value('G', 2), *about(20, 0)),
                ("F and G wave 4 times per unit, 20 at their ends", value('G', 6), *about(20, 0)),
                # rising towards nu = 2 and -2, past which the peaks lie
                ("only the tails of the peaks at 4 and -4",
                 ratio(largest_size_of('F^', 1.5, 2), largest_size_of('F^', -0.5, 0.5)), *above(1.2)),
                ("only the tails of the peaks at 4 and -4",
                 ratio(largest_size_of('F^', -2, -1.5), largest_size_of('F^', -0.5, 0.5)), *above(1.2)),
                ("the gap is 45 % of them", agreement_percent(), *about(45, 0.5)),
                ("The rings of F^·G^ leave the line (F*G)^", THREE_QUARTER, *YES)],
            5: [("G a bell again, 0 at its ends", largest_size('G', 2, 2), *TINY),
                ("G a bell again, 0 at its ends", largest_size('G', 6, 6), *TINY),
                ("below 1e-11 %", agreement_percent(), *below(1e-11))],
        },
        "exercise-box-box": {
            1: [("What does F*G look like?", field('exercise'), *about(st.exercise['F*G'], 0)),
                ("boxes of width 2 and height 1, at 0 and at 4", first_nonzero('F'), *about(-1, 1e-9)),
                ("boxes of width 2 and height 1, at 0 and at 4", last_nonzero('F'), *about(1, 1e-9)),
                ("boxes of width 2 and height 1, at 0 and at 4", first_nonzero('G'), *about(3, 1e-9)),
                ("boxes of width 2 and height 1, at 0 and at 4", last_nonzero('G'), *about(5, 1e-9)),
                ("boxes of width 2 and height 1, at 0 and at 4", largest('G'), *about(1, 0)),
                ("F*G is 0 outside 2 <= t <= 6", first_nonzero('F*G'), *about(2, 1e-9)),
                ("F*G is 0 outside 2 <= t <= 6", last_nonzero('F*G'), *about(6, 1e-9)),
                ("Its peak is at t = 4", where_largest('F*G'), *about(4, 1e-9)),
                ("The peak, about 2.03", largest('F*G'), *about(2.03, 0.005)),
                ("is the area under F when G covers it whole", difference(largest('F*G'), area('F')), *about(0, 1e-12)),
                ("61 samples of 1, 1/30 apart", nonzero_samples('F'), *about(61, 0)),
                ("Straight sides: a triangle", straightness('F*G', 2, 4), *TINY),
                ("Straight sides: a triangle", straightness('F*G', 4, 6), *TINY)],
            2: [("The answer", field('exercise'), *about(0, 0)),
                ("a triangle from 2 to 6", first_nonzero('F*G'), *about(2, 1e-9)),
                ("a triangle from 2 to 6", last_nonzero('F*G'), *about(6, 1e-9)),
                ("peak about 2.03 at t = 4", where_largest('F*G'), *about(4, 1e-9)),
                ("peak about 2.03 at t = 4", largest('F*G'), *about(2.03, 0.005)),
                ("(2 + 1/30", largest('F*G'), *about(2 + 1 / 30, 1e-12))],
        },
        "exercise-box-ramp": {
            1: [("Predict F*G", field('exercise'), *about(st.exercise['F*G'], 0)),
                ("F is a box of width 2 at 0", first_nonzero('F'), *about(-1, 1e-9)),
                ("F is a box of width 2 at 0", last_nonzero('F'), *about(1, 1e-9)),
                ("G rises in a straight line from 0 at 3 to 1 at 5", straightness('G', 3, 5), *below(1e-6)),
                ("G rises in a straight line from 0 at 3 to 1 at 5", value('G', 3), *about(0, 0)),
                ("G rises in a straight line from 0 at 3 to 1 at 5", value('G', 5), *about(1, 0)),
                ("G rises in a straight line from 0 at 3 to 1 at 5", largest_size('G', 2, 3), *about(0, 0)),
                ("G rises in a straight line from 0 at 3 to 1 at 5", largest_size('G', 5 + H, 6), *about(0, 0)),
                ("F*G is 0 outside 2 <= t <= 6", largest_size('F*G', 0, 2), *about(0, 0)),
                ("F*G is 0 outside 2 <= t <= 6", largest_size('F*G', 6 + H, 8), *about(0, 0)),
                ("Its peak is at t = 4", where_largest('F*G'), *about(4, 1e-9)),
                ("the area of G, about 1.02", area('G'), *about(1.02, 0.005)),
                ("the area of G, about 1.02", difference(largest('F*G'), area('G')), *about(0, 1e-12)),
                ("at t = 3 it is 0.258", value('F*G', 3), *about(0.258, 0.0005)),
                ("at t = 5 it is 0.775", value('F*G', 5), *about(0.775, 0.0005))],
            2: [("The answer", field('exercise'), *about(0, 0)),
                ("rising ever faster", least_bend('F*G', 2, 4 - H), *above(0)),
                ("to about 1.02 at t = 4", value('F*G', 4), *about(1.02, 0.005)),
                ("to about 1.02 at t = 4", where_largest('F*G'), *about(4, 1e-9)),
                ("then bending down", most_bend('F*G', 4, 6), *below(0)),
                ("to 0 just past t = 6", value('F*G', 6), *about(H, 1e-9)),
                ("to 0 just past t = 6", largest_size('F*G', 6 + H, 8), *about(0, 0))],
        },
        "exercise-bells": {
            1: [("Predict F*G", field('exercise'), *about(st.exercise['F*G'], 0)),
                ("F is a bell exp(-((x-0.5)/0.3)^2) at 0.5", where_largest('F'), *about(0.5, 1e-9)),
                ("F is a bell exp(-((x-0.5)/0.3)^2) at 0.5", value('F', 0.8), *about(math.exp(-1), 1e-6)),
                ("G one of width 0.4 at 4", where_largest('G'), *about(4, 1e-9)),
                ("G one of width 0.4 at 4", value('G', 4.4), *about(math.exp(-1), 1e-6)),
                ("F*G is a bell again, centred at t = 4.5", where_largest('F*G'), *about(4.5, 1e-9)),
                ("F*G is a bell again, centred at t = 4.5", mirror_gap('F*G', 4.5), *below(1e-6)),
                ("Its width is 0.5", ratio(value('F*G', 5), largest('F*G')), *about(math.exp(-1), 0.001)),
                ("Its peak is about 0.43", largest('F*G'), *about(0.43, 0.005)),
                ("the areas 0.53 and 0.71 multiply", area('F'), *about(0.53, 0.005)),
                ("the areas 0.53 and 0.71 multiply", area('G'), *about(0.71, 0.005))],
            2: [("The answer", field('exercise'), *about(0, 0)),
                ("a bell at 4.5", where_largest('F*G'), *about(4.5, 1e-9)),
                ("of width 0.5", ratio(value('F*G', 5), largest('F*G')), *about(math.exp(-1), 0.001)),
                ("peak 0.43", largest('F*G'), *about(0.43, 0.005))],
        },
        "exercise-box-spectrum": {
            1: [("Predict |F^|", field('exercise'), *about(st.exercise['|F^|'], 0)),
                ("F is a box of width 1 and height 1 at 0", nonzero_samples('F'), *about(30, 0)),
                ("F is a box of width 1 and height 1 at 0", largest('F'), *about(1, 0)),
                ("F is a box of width 1 and height 1 at 0", first_nonzero('F'), *about(-0.5, 1e-9)),
                ("The peak is at ν = 0", where_largest_size('F^'), *about(0, 1e-9)),
                ("equals the box's area, 1", size('F^', 0), *about(1, 1e-9)),
                ("equals the box's area, 1", area('F'), *about(1, 1e-9)),
                ("0 at ν = 1 and 2 (and -1, -2)", size('F^', 1), *below(1e-6)),
                ("0 at ν = 1 and 2 (and -1, -2)", size('F^', 2), *below(1e-6)),
                ("0 at ν = 1 and 2 (and -1, -2)", size('F^', -1), *below(1e-6)),
                ("0 at ν = 1 and 2 (and -1, -2)", size('F^', -2), *below(1e-6)),
                ("a side lobe about 0.22 high", largest_size_of('F^', 1, 2), *about(0.22, 0.005)),
                ("a side lobe about 0.22 high", largest_size_of('F^', -2, -1), *about(0.22, 0.005))],
            2: [("The answer", field('exercise'), *about(0, 0)),
                ("1 at ν = 0", size('F^', 0), *about(1, 1e-9)),
                ("zero at every whole ν", size('F^', 1), *below(1e-6)),
                ("lobes shrinking outward", ratio(largest_size_of('F^', 1, 2), size('F^', 0)), *about(0.22, 0.005)),
                ("|sinc|", field('magnitude'), *YES)],
        },
    }


def step_dump(program, path, step):
    """The program's dump of a lesson's step (from 1), opened at start and
    reached by n."""
    args = [str(program), '--headless', '--lesson', str(path)]
    if step > 1:
        args += ['--keys', 'n' * (step - 1)]
    out = subprocess.run(args + ['--dump', '-'], capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f'{" ".join(args)} --dump - failed: {out.stderr.strip()}')
    return json.loads(out.stdout)


def false_claims(program, folder, names, st):
    """Every claim of the table that the lessons in `folder` do not make
    or the program does not show, as messages; and how many held."""
    table = claims(st)
    out = [f'{name}: not in the table of claims' for name in names if name not in table]
    out += [f'{name}: in the table of claims but not a lesson' for name in table if name not in names]
    held = 0
    for name in names:
        rows = table.get(name, {})
        path = (folder / (name + '.json')).resolve()
        try:
            steps = json.loads(path.read_text())['steps']
        except (OSError, ValueError, KeyError) as e:
            out.append(f'{path}: cannot read its steps ({e})')
            continue
        out += [f'{name} step {k}: claims for a step the lesson does not have'
                for k in rows if not 1 <= k <= len(steps)]
        for k, step in enumerate(steps, 1):
            if not rows.get(k):
                out.append(f'{name} step {k}: no claim checked')
                continue
            text = ' '.join([step['caption']] + step.get('hints', []))
            try:
                shown = Shown(step_dump(program, path, k), st.step)
            except (RuntimeError, ValueError) as e:
                out.append(f'{name} step {k}: {e}')
                continue
            for quote, measure, low, high in rows[k]:
                where = f'{name} step {k}: "{quote}"'
                if quote not in text:
                    out.append(f'{where} is not in its caption or hints')
                    continue
                try:
                    v = measure(shown)
                except (ValueError, StopIteration, ZeroDivisionError, IndexError) as e:
                    out.append(f'{where}: {measure.what} cannot be measured ({e or type(e).__name__})')
                    continue
                if low <= v <= high:
                    held += 1
                else:
                    out.append(f'{where}: {measure.what} is {v:.6g}, not within {low:g} .. {high:g}')
    return out, held


# What every lesson must be, whatever it teaches. The program opens any
# lesson of 1 to 200 steps; these are the shipped lessons' own rules, kept
# here alone, so a lesson that breaks one stops here with the rule named.
# A new lesson is one entry in lessons() or exercises() (and its claims).
NAME_RULE = re.compile(r'[a-z0-9]+(-[a-z0-9]+)*')  # a file name, --lesson's word and a link's lesson=
MIN_STEPS = 2             # one step would be a saved state: a lesson goes somewhere
EXERCISE_PREFIX = 'exercise-'  # the picker and --help tell exercises by it


# Words a caption or hint may not use. A panel is named by what it is ("the
# convolution panel", "the spectra"), never by where it sits: that differs
# between a wide window and a phone held upright. A control is named
# through a placeholder (PLACEHOLDER, filled per device by the program,
# model/device_words.h): "(key |)" means nothing on a phone.
PLACEHOLDER = re.compile(r'\{([a-z-]+)(?::[^{}]*)?\}')
CORNER_WORDS = re.compile(r'\b(top|bottom|upper|lower)[- ](left|right)\b'
                          r'|\b(left|right|top|bottom)[- ](corner|quarter)\b', re.I)
RAW_KEYS = re.compile(r'\bkeys? [^\s{a-z]'                      # (key |), key R
                      r'|\b(press|type|hit)\s+(?!a\b)([^\sa-z]\S{0,2}|[a-zA-Z])(?=[\s,.;:)]|$)'  # press ], type 4m
                      r'|(?<![\w^)])\(\d*[a-zA-Z|*<>\[\]](, \d*[a-zA-Z|*<>\[\]])*\)'  # (4m), (m, M); not F(x)
                      r'|(?<![\w^])[a-zA-Z|*] (next|back|check|hint|clear|undoes|redoes|moves|steps)\b')  # n next


def wording_problems(where, text):
    """Corner words and keys named outside placeholders in one text."""
    out = []
    bare = PLACEHOLDER.sub(' ', text)
    for m in CORNER_WORDS.finditer(bare):
        out.append(f'{where}: "{m.group(0)}" names a corner; name the panel ("the convolution panel")')
    for m in RAW_KEYS.finditer(bare):
        out.append(f'{where}: "{m.group(0).strip()}" names a key; use a placeholder such as {{magnitude}}')
    return out


def rule_problems(name, lesson):
    """Every rule of the shipped lessons the lesson breaks, as messages."""
    out = []
    if not NAME_RULE.fullmatch(name):
        out.append(f'{name}: a name is lower-case letters and digits, in words joined by "-"')
    if not lesson.get('title'):
        out.append(f'{name}: no title')
    steps = lesson.get('steps', [])
    if len(steps) < MIN_STEPS:
        out.append(f'{name}: {len(steps)} step{"" if len(steps) == 1 else "s"}; a lesson has at least {MIN_STEPS}')
    asks = []  # the steps that hide a curve for the student to draw
    for i, (caption, state, *hints) in enumerate(steps, 1):
        where = f'{name} step {i}'
        if not caption or not caption.strip():
            out.append(f'{where}: no caption')
        if not state:
            out.append(f'{where}: changes nothing (its state is empty)')
        hints = hints[0] if hints else []
        for text in [caption or ''] + list(hints):
            out += wording_problems(where, text)
        if state.get('exercise', 0):
            asks.append(i)
            if not hints:
                out.append(f'{where}: asks for a prediction and gives no hints')
        elif hints:
            out.append(f'{where}: has hints but asks for no prediction (field "exercise")')
    if asks and not name.startswith(EXERCISE_PREFIX):
        out.append(f'{name}: asks for a prediction, so its name begins "{EXERCISE_PREFIX}"')
    if name.startswith(EXERCISE_PREFIX) and not asks:
        out.append(f'{name}: named an exercise but no step asks for a prediction (field "exercise")')
    if asks and not any(s[1].get('exercise', 1) == 0 for s in steps[asks[-1]:]):
        out.append(f'{name}: no step after step {asks[-1]} shows the answer (exercise 0)')
    return out


def problems(name, lesson, st):
    """Every step field the program would refuse, as messages."""
    out = []
    for i, (caption, state, *hints) in enumerate(lesson['steps']):
        for text in [caption] + (hints[0] if hints else []):
            out += [f'{name} step {i + 1}: {{{p}}} is not a placeholder the program fills'
                    for p in PLACEHOLDER.findall(text) if p not in st.placeholders]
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
    only_claims = '--claims' in argv
    args = [a for a in argv if a not in ('--check', '--claims')]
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
    wrong = [p for name, lesson in all_lessons.items()
             for p in rule_problems(name, lesson) + problems(name, lesson, st)]
    for p in wrong:
        print(p, file=sys.stderr)
    if wrong:
        return 1
    folder = Path(args[0])
    if only_claims and not check:
        return report_claims(program, folder, list(all_lessons), st)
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
        current = not (stale or extra or readme_stale)
        claims_hold = not only_claims or report_claims(program, folder, list(all_lessons), st) == 0
        return 0 if current and claims_hold else 1
    return report_claims(program, folder, list(all_lessons), st)


def report_claims(program, folder, names, st):
    """Checks the claims of the lessons in `folder`: 0 when all hold, else 1."""
    wrong, held = false_claims(program, folder, names, st)
    for p in wrong:
        print(p, file=sys.stderr)
    if wrong:
        print(f'make_lessons.py: {len(wrong)} claims of the captions do not hold ({held} do)', file=sys.stderr)
        return 1
    print(f'make_lessons.py: all {held} claims of the captions hold')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
