// Where the program finds the files it reads at run time (lessons and other
// data). Installed, they sit in <prefix>/share/vexoskel beside
// <prefix>/bin/vexoskel; run from the build tree, the program reads the
// source tree's data/ folder.
//
// Usage: dataDir() gives the folder; a lesson is dataDir() / "lessons" / name.
// dataDirFor() is the rule itself, for tests.
#pragma once

#include <filesystem>

// <exe dir>/../share/vexoskel when `executable` is an absolute path and that
// folder exists, else `fallback`.
std::filesystem::path dataDirFor(const std::filesystem::path& executable, const std::filesystem::path& fallback);

// dataDirFor the running program, falling back to the data/ folder of the
// source tree the build was configured from.
std::filesystem::path dataDir();
