#!/usr/bin/env python3
"""Stamps the page's files with the release they make up and writes them
into the page's folder.

A release is the page's files as one build made them: vexoskel.html, its
program (vexoskel.js and vexoskel.wasm), help, manifest and icons. Its
identity is the first 16 hex digits of the SHA-256 over every file's name,
length and contents (as linked and written, before stamping) and the
service worker's source, so any change to any of them is a new release
(a new worker keeps its copy apart from the one before) and the same
files always make the same one.

- vexoskel.html: every @VEXO_RELEASE@ becomes the identity (the page knows
  its release and asks for its program's parts by it);
- vexoskel.js: its one @VEXO_RELEASE@ (web/release_id.js, linked in as
  --pre-js) becomes the identity, which the running script holds as
  Module.vexoRelease;
- vexoskel.wasm: gains a custom section "vexoskel.release" at its end, whose
  payload is the identity (the page reads it from the compiled module);
- the service worker (--worker): @VEXO_RELEASE@ becomes the identity and
  @VEXO_RELEASE_FILES@ a JSON object naming each file of the release with
  the SHA-256 (hex) of its stamped bytes, which the worker checks every file
  it fetches against. The worker is not a file of the release itself.

Every other file is copied as it is. Files are written whole (a temporary
file renamed into place), so a server never sends one half written.

Usage: stamp_release.py --out DIR --worker service_worker.js FILE...
       (each FILE goes into DIR under its own name)
"""
import argparse
import hashlib
import json
import os
import sys

PLACEHOLDER = b'@VEXO_RELEASE@'
FILES_PLACEHOLDER = b'@VEXO_RELEASE_FILES@'
SECTION_NAME = b'vexoskel.release'
REQUIRED = ('vexoskel.html', 'vexoskel.js', 'vexoskel.wasm')


def release_id(parts):
    """The identity of the release made of parts ({name: bytes})."""
    digest = hashlib.sha256()
    for name in sorted(parts):
        data = parts[name]
        digest.update(name.encode() + b'\0' + len(data).to_bytes(8, 'little'))
        digest.update(data)
    return digest.hexdigest()[:16]


def leb128(n):
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        if n:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def wasm_release_section(identity):
    """A WebAssembly custom section named SECTION_NAME holding identity."""
    payload = leb128(len(SECTION_NAME)) + SECTION_NAME + identity.encode()
    return b'\0' + leb128(len(payload)) + payload


def replace_exactly(data, placeholder, value, name, count=None):
    found = data.count(placeholder)
    if found == 0 or (count is not None and found != count):
        want = 'once' if count == 1 else 'at least once'
        raise SystemExit(f'stamp_release: {name} holds {placeholder.decode()} {found} times, not {want}')
    return data.replace(placeholder, value)


def stamp(parts, worker, identity):
    """The stamped files ({name: bytes}) and the worker's text."""
    stamped = {}
    for name, data in parts.items():
        if name == 'vexoskel.html':
            data = replace_exactly(data, PLACEHOLDER, identity.encode(), name)
        elif name == 'vexoskel.js':
            data = replace_exactly(data, PLACEHOLDER, identity.encode(), name, count=1)
        elif name == 'vexoskel.wasm':
            if not data.startswith(b'\0asm'):
                raise SystemExit('stamp_release: vexoskel.wasm is not WebAssembly')
            data = data + wasm_release_section(identity)
        stamped[name] = data
    digests = {name: hashlib.sha256(stamped[name]).hexdigest() for name in sorted(stamped)}
    worker = replace_exactly(worker, PLACEHOLDER, identity.encode(), 'the worker', count=1)
    worker = replace_exactly(worker, FILES_PLACEHOLDER, json.dumps(digests, indent=2).encode(), 'the worker',
                             count=1)
    return stamped, worker


def write_whole(path, data):
    temporary = path + '.tmp'
    with open(temporary, 'wb') as f:
        f.write(data)
    os.replace(temporary, path)


def main(argv):
    parser = argparse.ArgumentParser(description='Stamps the page\'s files with their release.')
    parser.add_argument('--out', required=True, help='the page\'s folder')
    parser.add_argument('--worker', required=True, help='the service worker\'s source')
    parser.add_argument('files', nargs='+', help='the files of the release')
    args = parser.parse_args(argv)

    parts = {}
    for path in args.files:
        name = os.path.basename(path)
        if name in parts:
            raise SystemExit(f'stamp_release: two files named {name}')
        with open(path, 'rb') as f:
            parts[name] = f.read()
    missing = [name for name in REQUIRED if name not in parts]
    if missing:
        raise SystemExit(f'stamp_release: the release lacks {", ".join(missing)}')
    with open(args.worker, 'rb') as f:
        worker = f.read()

    identity = release_id({**parts, os.path.basename(args.worker): worker})
    stamped, worker = stamp(parts, worker, identity)
    os.makedirs(args.out, exist_ok=True)
    for name, data in stamped.items():
        write_whole(os.path.join(args.out, name), data)
    write_whole(os.path.join(args.out, os.path.basename(args.worker)), worker)
    print(f'release {identity}: {", ".join(sorted(stamped))}')


if __name__ == '__main__':
    main(sys.argv[1:])
