#!/usr/bin/env python3
"""Checks that a state dump holds only finite numbers.

JSON has no NaN or infinity: a writer that meets one puts null (nlohmann) or
the non-standard words NaN / Infinity in its place, so both fail here, as
does any number that does not fit a double. Strings are allowed (the version
stamp). Prints every offending path, at most 20, and exits 1 if there is one.

Usage: check_dump.py DUMP.json
"""
import json
import math
import sys


def reject_constant(word):
    raise ValueError(f"non-standard JSON number {word}")


def bad_values(value, path="$"):
    if isinstance(value, dict):
        for k, v in value.items():
            yield from bad_values(v, f"{path}.{k}")
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from bad_values(v, f"{path}[{i}]")
    elif value is None:
        yield f"{path} is null (a NaN or an infinity when it was written)"
    elif isinstance(value, bool):
        return
    elif isinstance(value, float) and not math.isfinite(value):
        yield f"{path} is {value}"  # a literal too large for a double reads as inf


def main():
    path = sys.argv[1]
    try:
        with open(path) as f:
            dump = json.load(f, parse_constant=reject_constant)
    except (OSError, ValueError) as e:
        print(f"FAIL: {path}: {e}")
        return 1
    bad = list(bad_values(dump))
    for line in bad[:20]:
        print(f"FAIL: {line}")
    if bad:
        print(f"FAIL: {len(bad)} values of the dump are not finite numbers")
        return 1
    print(f"ok: every number in {path} is finite")
    return 0


if __name__ == "__main__":
    sys.exit(main())
