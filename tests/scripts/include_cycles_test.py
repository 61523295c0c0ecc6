#!/usr/bin/env python3
"""The include-circle check (tools/include_cycles.py) run on small trees
written here: a circle closed by a header, by a .cpp or by a _gl.cpp file is
found and named with the lines that close it; one-way includes, a module's
own files including each other, system headers and names of no file of the
tree pass.

    include_cycles_test.py TOOL WORKDIR
"""

import os
import shutil
import subprocess
import sys

# (name, files {path: text}, None to pass, or the lines the failing run must print)
TREES = [
    ("header_circle",
     {"model/a.h": '#pragma once\n#include "model/b.h"\n',
      "model/b.h": '#pragma once\n#include "model/a.h"\n'},
     ["{model/a, model/b}", 'model/a.h: #include "model/b.h"', 'model/b.h: #include "model/a.h"']),
    # The maintainer's case: the header goes one way, a .cpp comes back.
    ("cpp_closes_it",
     {"model/state.h": '#pragma once\n#include "model/fits.h"\n',
      "model/fits.h": "#pragma once\n",
      "model/fits.cpp": '#include "model/fits.h"\n#include "model/state.h"\n'},
     ["{model/fits, model/state}", 'model/fits.cpp: #include "model/state.h"']),
    # A drawing file belongs to its module: plot/x_gl.cpp is plot/x.
    ("gl_file_closes_it",
     {"plot/x.h": '#pragma once\n#include "plot/y.h"\n',
      "plot/y.h": "#pragma once\n",
      "plot/y.cpp": '#include "plot/y.h"\n',
      "plot/x_gl.cpp": '#include "plot/x.h"\n',
      "plot/y_gl.cpp": '#include "plot/x.h"\n'},
     ["{plot/x, plot/y}", 'plot/y_gl.cpp: #include "plot/x.h"']),
    # Three modules round, across folders, beside a module outside it.
    ("three_across_folders",
     {"analysis/p.h": '#pragma once\n#include "model/q.h"\n',
      "model/q.h": '#pragma once\n#include "formats/r.h"\n',
      "formats/r.h": "#pragma once\n",
      "formats/r.cpp": '#include "analysis/p.h"\n#include "analysis/lone.h"\n',
      "analysis/lone.h": "#pragma once\n"},
     ["1 include circle(s)", "{analysis/p, formats/r, model/q}"]),
    # Two separate circles are both reported.
    ("two_circles",
     {"a/x.h": '#include "a/y.h"\n', "a/y.h": '#include "a/x.h"\n',
      "b/x.h": '#include "b/y.h"\n', "b/y.h": "", "b/y.cpp": '#include "b/x.h"\n'},
     ["2 include circle(s)", "{a/x, a/y}", "{b/x, b/y}"]),
    # A generated header is known by its template.
    ("generated_header",
     {"model/version.h.in": '#pragma once\n#include "model/keys.h"\n',
      "model/keys.h": "#pragma once\n",
      "model/keys.cpp": '#include "model/version.h"\n'},
     ["{model/keys, model/version}"]),
    ("one_way",
     {"model/state.h": '#pragma once\n#include "model/fits.h"\n#include <vector>\n',
      "model/fits.h": '#pragma once\n#include "analysis/analysis.h"\n',
      "model/fits.cpp": '#include "model/fits.h"\n#include "model/unknown.h"\n',
      "model/state.cpp": '#include "model/state.h"\n#include "model/fits.h"\n',
      "model/state_gl.cpp": '#include "model/state.h"\n#include <GL/gl.h>\n',
      "analysis/analysis.h": "#pragma once\n"},
     None),
    # Build folders are not the project's: a circle there is not looked at.
    ("build_folder_left_out",
     {"model/a.h": "#pragma once\n",
      "build/model/a.h": '#include "model/b.h"\n', "build/model/b.h": '#include "model/a.h"\n'},
     None),
]


def main():
    tool, work = sys.argv[1], sys.argv[2]
    failures = []
    for name, files, expect in TREES:
        root = os.path.join(work, name)
        shutil.rmtree(root, ignore_errors=True)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        run = subprocess.run([sys.executable, tool, "--root", root], capture_output=True, text=True)
        output = run.stdout + run.stderr
        if expect is None:
            if run.returncode != 0:
                failures.append(f"{name}: expected to pass, exit {run.returncode}:\n{output}")
        elif run.returncode != 1:
            failures.append(f"{name}: expected exit 1, got {run.returncode}:\n{output}")
        else:
            missing = [line for line in expect if line not in output]
            if missing:
                failures.append(f"{name}: output lacks {missing}:\n{output}")
    if failures:
        print("The include-circle check did not do what it should:\n  " + "\n  ".join(failures))
        return 1
    print(f"The include-circle check: {len(TREES)} trees as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
