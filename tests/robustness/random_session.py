#!/usr/bin/env python3
"""Drives a running vexoskel window with random input through xdotool.

Random printable keys (never ESC) and special keys, pointer moves inside and
outside the window, drags that leave it above and left while a button is
held, clicks of buttons 1-9 (4 and 5 are the wheel), window resizes from 1x1 to
larger than the screen, and the keys that step the lesson, undo, redo and
save (n N u U o) more often than chance would press them. The actions come from a seeded generator, so
the same seed replays the same actions (the timing of frames between them
still varies). Each action is printed when it is queued; the queue goes to
X in batches of eight actions, one xdotool run each (xdotool chains
commands). Stops early when the program has ended. Leaves the window 640x480 with no button held and the
pointer at its centre, ready for the ESC that ends the run.

Usage: random_session.py --window WID --pid PID --seconds S --seed N
"""
import argparse
import os
import random
import subprocess
import sys
import time

# X keysyms of the printable ASCII characters that are not letters or digits.
PUNCTUATION = {
    " ": "space", "!": "exclam", '"': "quotedbl", "#": "numbersign", "$": "dollar",
    "%": "percent", "&": "ampersand", "'": "apostrophe", "(": "parenleft",
    ")": "parenright", "*": "asterisk", "+": "plus", ",": "comma", "-": "minus",
    ".": "period", "/": "slash", ":": "colon", ";": "semicolon", "<": "less",
    "=": "equal", ">": "greater", "?": "question", "@": "at", "[": "bracketleft",
    "\\": "backslash", "]": "bracketright", "^": "asciicircum", "_": "underscore",
    "`": "grave", "{": "braceleft", "|": "bar", "}": "braceright", "~": "asciitilde",
}
PRINTABLE = [PUNCTUATION.get(chr(c), chr(c)) for c in range(32, 127)]
# Keys GLUT reports as special keys (modifiers included), and the editing
# keys that arrive as control characters. No Escape, no Control chords
# (Control with [ or 3 types ESC).
SPECIAL = ([f"F{n}" for n in range(1, 13)] +
           ["Left", "Up", "Right", "Down", "Prior", "Next", "Home", "End", "Insert",
            "Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R",
            "Tab", "BackSpace", "Delete", "Return", "KP_Enter"])


class Session:
    def __init__(self, wid, pid, rng):
        self.wid, self.pid, self.rng = wid, pid, rng
        geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                             check=True, capture_output=True, text=True).stdout
        g = dict(line.split("=", 1) for line in geo.split())
        self.wx, self.wy = int(g["X"]), int(g["Y"])
        self.w, self.h = int(g["WIDTH"]), int(g["HEIGHT"])
        screen = subprocess.run(["xdotool", "getdisplaygeometry"],
                                check=True, capture_output=True, text=True).stdout.split()
        self.sw, self.sh = int(screen[0]), int(screen[1])
        self.px, self.py = None, None
        self.batch = []  # xdotool commands not sent yet
        self.held = set()  # buttons still down after a drag
        self.started = time.monotonic()

    def log(self, what):
        print(f"{time.monotonic() - self.started:7.2f}  {what}", flush=True)

    def xdo(self, *args):
        self.batch += map(str, args)

    def pause(self, seconds):
        self.xdo("sleep", f"{seconds:.3f}")

    def send(self):
        if self.batch:
            subprocess.run(["xdotool", *self.batch], check=True)
            self.batch = []

    def alive(self):
        try:
            os.kill(self.pid, 0)
        except ProcessLookupError:
            return False
        return True

    def inside(self):
        return (self.px is not None and self.wx <= self.px < self.wx + self.w
                and self.wy <= self.py < self.wy + self.h)

    def move(self, x, y):
        self.px = min(max(x, 0), self.sw - 1)  # where X puts the pointer
        self.py = min(max(y, 0), self.sh - 1)
        self.xdo("mousemove", x, y)

    def move_inside(self):
        r = self.rng
        self.move(self.wx + r.randrange(self.w), self.wy + r.randrange(self.h))

    def key(self, keysym):
        if not self.inside():  # keys go to the window under the pointer (no window manager)
            self.move_inside()
        self.xdo("key", keysym)

    def size(self):
        r = self.rng
        if r.random() < 0.3:
            return r.randint(1, 24), r.randint(1, 24)  # tiny, down to 1x1
        return int(2 ** r.uniform(3, 11.3)), int(2 ** r.uniform(3, 11.1))  # up to about 2500x2200

    def step(self):
        r = self.rng
        kind = r.choices(
            ["printable", "special", "prefix", "inside", "outside", "drag", "click", "resize", "lecture"],
            weights=[34, 14, 5, 16, 5, 9, 11, 6, 6])[0]
        if kind == "lecture":  # steps of the lesson the run opened, undo, redo, a saved state
            k = r.choice("nNuUo")
            self.log(f"key {k}")
            self.key(k)
        elif kind == "printable":
            k = r.choice(PRINTABLE)
            self.log(f"key {k}")
            self.key(k)
        elif kind == "special":
            k = r.choice(SPECIAL)
            self.log(f"key {k}")
            self.key(k)
        elif kind == "prefix":  # a typed number, then the key it sets
            text = str(r.choice([r.randint(0, 999), round(r.uniform(-50, 50), 3), r.randint(0, 10**12)]))
            text += r.choice("sSqQ")
            self.log(f"type {text}")
            for ch in text:
                self.key(PUNCTUATION.get(ch, ch))
        elif kind == "inside":
            self.move_inside()
            self.log(f"move to {self.px - self.wx},{self.py - self.wy} in the window")
        elif kind == "outside":
            x = r.randint(0, self.wx + self.w + 600)  # 0: the screen edge, left of the window
            y = r.randint(0, self.wy + self.h + 600)
            self.move(x, y)
            self.log(f"move to {self.px - self.wx},{self.py - self.wy} (window pixels)")
        elif kind == "drag":  # press inside, wander out above and left, maybe release
            b = r.randint(1, 3)
            self.move_inside()
            self.xdo("mousedown", b)
            self.held.add(b)
            self.log(f"press {b} at {self.px - self.wx},{self.py - self.wy}")
            for _ in range(r.randint(1, 4)):
                x = r.randint(0, self.wx + self.w + 300)  # 0: the screen edge, left of the window
                y = r.randint(0, self.wy + self.h + 300)
                self.move(x, y)
                self.log(f"  held, move to {self.px - self.wx},{self.py - self.wy}")
                self.pause(r.uniform(0.0, 0.15))
            if r.random() < 0.8:
                self.xdo("mouseup", b)
                self.held.discard(b)
                self.log(f"release {b}")
        elif kind == "click":
            b = r.randint(1, 9)
            if not self.inside():
                self.move_inside()
            self.log(f"click {b} at {self.px - self.wx},{self.py - self.wy}")
            self.xdo("click", b)
        elif kind == "resize":
            self.w, self.h = self.size()
            self.log(f"resize to {self.w}x{self.h}")
            self.xdo("windowsize", self.wid, self.w, self.h)
        self.pause(r.uniform(0.0, 0.06))

    def settle(self):
        for b in sorted(self.held):
            self.xdo("mouseup", b)
        self.held.clear()
        self.w, self.h = 640, 480
        self.xdo("windowsize", self.wid, self.w, self.h)
        self.move(self.wx + 320, self.wy + 240)
        self.pause(0.3)
        self.send()
        self.log("window 640x480, pointer at its centre, no button held")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--window", required=True)
    ap.add_argument("--pid", type=int, required=True)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--seed", type=int, required=True)
    a = ap.parse_args()
    s = Session(a.window, a.pid, random.Random(a.seed))
    s.log(f"seed {a.seed}, window {s.w}x{s.h} at {s.wx},{s.wy}")
    actions = 0
    try:
        while time.monotonic() - s.started < a.seconds and s.alive():
            for _ in range(8):
                s.step()
                actions += 1
            s.send()
        if s.alive():
            s.settle()
    except subprocess.CalledProcessError:
        if s.alive():
            raise  # xdotool failed with the window still there
    if not s.alive():
        s.log(f"the program ended after {actions} actions")
        return 1
    s.log(f"{actions} actions done")
    return 0


if __name__ == "__main__":
    sys.exit(main())
