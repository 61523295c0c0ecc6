#!/usr/bin/env python3
"""Finds include circles between the modules of a source tree.

A module is a folder's NAME.h, NAME.cpp and NAME_gl.cpp (and NAME.inc,
NAME.h.in): model/commands.h and model/commands.cpp are the module
model/commands. Every `#include "folder/file"` line of a project file that
names a file of the tree is an edge from the including file's module to the
included file's module; the modules that reach each other through those
edges (a strongly connected component of more than one module) are a
circle. Prints each circle with the include lines that close it and exits
1 if there is any, 0 if there is none.

    tools/include_cycles.py [--root DIR]

The root defaults to the tree the script sits in; ctest runs it on the
source tree and on small trees with a circle (tests/scripts/include_cycles_test.py).
"""

import argparse
import os
import re
import sys

SUFFIXES = (".h.in", ".h", ".cpp", ".inc")
SKIPPED_DIRS = {"node_modules", "third_party"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def module_of(relpath):
    """The module a file belongs to (folder/NAME), or None for a file that is
    not C++ source."""
    for suffix in SUFFIXES:
        if relpath.endswith(suffix):
            stem = relpath[: -len(suffix)]
            if stem.endswith("_gl"):
                stem = stem[: -len("_gl")]
            return stem
    return None


def source_files(root):
    """Every C++ file of the tree, relative to the root with '/' separators;
    build folders, hidden folders and node_modules are not the project's."""
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build")
                         and d not in SKIPPED_DIRS)
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if module_of(rel) is not None:
                found.append(rel)
    return found


def include_graph(root):
    """The module graph: {module: {included module: [(file, line), ...]}}.
    An include names a file of the tree either as written from the root or,
    for a generated header, by its template (model/version.h from
    model/version.h.in); system and library headers are left out."""
    files = source_files(root)
    known = set(files)
    graph = {module_of(f): {} for f in files}
    for rel in files:
        source = module_of(rel)
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as text:
            for line in text:
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if target not in known and target + ".in" in known:
                    target += ".in"
                if target not in known:
                    continue
                included = module_of(target)
                if included != source:
                    graph[source].setdefault(included, []).append((rel, line.strip()))
    return graph


def circles(graph):
    """The strongly connected components of more than one module, each
    sorted, in sorted order (Tarjan's algorithm, iterative so that a long
    chain of includes cannot exhaust Python's recursion limit)."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    found = []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for succ in edges:
                if succ not in index:
                    index[succ] = low[succ] = counter
                    counter += 1
                    stack.append(succ)
                    on_stack.add(succ)
                    work.append((succ, iter(sorted(graph.get(succ, {})))))
                    advanced = True
                    break
                if succ in on_stack:
                    low[node] = min(low[node], index[succ])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return sorted(found)


def main(argv):
    parser = argparse.ArgumentParser(description="Finds include circles between modules.")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the source tree (default: the one holding this script)")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.root):
        print(f"include_cycles: no folder {args.root}", file=sys.stderr)
        return 2
    graph = include_graph(args.root)
    found = circles(graph)
    if not found:
        print(f"No include circles among {len(graph)} modules.")
        return 0
    print(f"{len(found)} include circle(s) between modules:")
    for component in found:
        members = set(component)
        print("  {" + ", ".join(component) + "}")
        for module in component:
            for included in sorted(graph[module]):
                if included in members:
                    for rel, line in graph[module][included]:
                        print(f"    {rel}: {line}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
