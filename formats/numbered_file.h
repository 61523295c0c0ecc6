// Numbered output files (vexoskel-001.png, vexoskel-state-001.json, ...):
// the next number after the highest one in the folder, created exclusively,
// so an existing file is never overwritten, not even by another program
// racing for the same name. GL-free.
//
// Usage:
//   std::string path, error;
//   if (!writeNumberedFile(".", "vexoskel-state-", ".json", text, path, error)) ...
// or, for writers that need the open file:
//   NumberedFile f;
//   if (createNumberedFile(".", "vexoskel-", ".gif", f, error)) { write to f.fd; close(f.fd); }
// Numbers have at least three digits (001, 002, ..., 999, 1000, ...); each
// prefix and suffix pair counts on its own.
#pragma once

#include <string>
#include <string_view>

// The number of `name` when it is prefix + digits + suffix, else -1.
long long numberOfName(std::string_view name, std::string_view prefix, std::string_view suffix);

// prefix + the number with at least three digits + suffix.
std::string numberedName(std::string_view prefix, long long number, std::string_view suffix);

struct NumberedFile {
  int fd = -1;       // open for writing, owned by the caller
  std::string path;  // dir joined with the name, or the bare name when dir is "." or empty
  long long number = 0;
};

// Creates dir/prefixNNNsuffix with the next free number, empty and open for
// writing. On failure sets error, naming the folder or file and the cause.
bool createNumberedFile(const std::string& dir, std::string_view prefix, std::string_view suffix, NumberedFile& out,
                        std::string& error);

// Creates the next numbered file and writes text into it. On success sets
// path; on failure leaves no file behind and sets error.
bool writeNumberedFile(const std::string& dir, std::string_view prefix, std::string_view suffix,
                       std::string_view text, std::string& path, std::string& error);

// The path as a notice names it: absolute and without "." or "..", so the
// user finds the file whatever folder the program was started from (the
// path itself when the working folder cannot be read).
std::string absolutePath(const std::string& path);
