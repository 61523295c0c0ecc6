// Numbered output files: vexoskel-001.png, vexoskel-002.png, ... in a
// folder, never overwriting one that exists. GL-free.
//
// Usage:
//   NumberedFile f;
//   if (createNumberedFile(".", "vexoskel-", ".png", f, &error)) { write to f.fd or f.path; close(f.fd); }
// The number is one more than the highest already in the folder for that
// stem and extension (001 in an empty folder), at least three digits; the
// file is created with O_EXCL, so a file made by someone else in between is
// skipped, not replaced.
#pragma once

#include <string>

struct NumberedFile {
  int fd = -1;       // open for writing, owned by the caller
  std::string path;  // dir + "/" + name, or the bare name when dir is "."
  int number = 0;
};

bool createNumberedFile(const std::string& dir, const std::string& stem, const std::string& ext, NumberedFile& out,
                        std::string* error);

// The number in a name of the form stem + digits + ext, or 0.
int fileNumber(const std::string& name, const std::string& stem, const std::string& ext);
