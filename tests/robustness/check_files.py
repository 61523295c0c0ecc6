#!/usr/bin/env python3
"""Checks every file a robustness run left in the program's folder.

Saved states (*.json) must parse as JSON holding only finite numbers (as
check_dump.py checks the dump); figures (*.png) must decode whole and end
with their IEND chunk; animations (*.gif) must decode every frame to its
full size and end with the GIF trailer. Any other file (a hidden temporary
file, a partial write under another name) fails, except the names given
with --keep (the run's own inputs and its dump). Prints one line per file
and exits 1 if one fails.

Usage: check_files.py FOLDER [--keep NAME ...]
"""
import argparse
import json
import os
import struct
import sys
import zlib

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
from check_dump import bad_values, reject_constant  # noqa: E402
from pictures import read_gif, read_png  # noqa: E402


def check_json(path):
    with open(path) as f:
        value = json.load(f, parse_constant=reject_constant)
    bad = list(bad_values(value))
    assert not bad, "; ".join(bad[:3])
    return "JSON, finite numbers"


def check_png(path):
    data = open(path, "rb").read()
    w, h, rows = read_png(path)
    assert len(rows) == h and all(len(r) == w for r in rows), "short image data"
    assert data[-12:] == struct.pack(">I4s", 0, b"IEND") + data[-4:], "does not end with IEND"
    return f"PNG {w}x{h}"


def check_gif(path):
    data = open(path, "rb").read()
    assert data.endswith(b"\x3b"), "no trailer"
    w, h, frames, _ = read_gif(path, colours=False)
    assert frames, "no frame"
    for k, (_, indices) in enumerate(frames):
        assert len(indices) == w * h, f"frame {k + 1} is short"
    return f"GIF {w}x{h}, {len(frames)} frames"


CHECKS = {".json": check_json, ".png": check_png, ".gif": check_gif}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--keep", nargs="*", default=[])
    a = ap.parse_args()
    failed = 0
    for name in sorted(os.listdir(a.folder)):
        if name in a.keep:
            continue
        path = os.path.join(a.folder, name)
        check = CHECKS.get(os.path.splitext(name)[1])
        try:
            assert check and not name.startswith("."), "a file the program should not have left"
            print(f"ok: {name}: {check(path)}")
        except (AssertionError, IndexError, ValueError, OSError, struct.error, TypeError, zlib.error) as e:
            print(f"FAIL: {name}: {e or type(e).__name__}")
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
