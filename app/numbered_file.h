// Numbered output files (vexoskel-state-001.json, ...): the next number
// after the highest one in the folder, created exclusively, so an existing
// file is never overwritten, not even by another program racing for it.
//
// Usage:
//   std::string path, error;
//   if (!writeNumberedFile(".", "vexoskel-state-", ".json", text, path, error)) ...
// Numbers have at least three digits (001, 002, ..., 999, 1000, ...).
#pragma once

#include <string>
#include <string_view>

// The number of `name` when it is prefix + digits + suffix, else -1.
long long numberOfName(std::string_view name, std::string_view prefix, std::string_view suffix);

// prefix + the number with at least three digits + suffix.
std::string numberedName(std::string_view prefix, long long number, std::string_view suffix);

// Creates dir/prefixNNNsuffix with the next free number and writes text into
// it. On success sets path (dir joined with the name); on failure leaves no
// file behind and sets error, naming the file and the cause.
bool writeNumberedFile(const std::string& dir, std::string_view prefix, std::string_view suffix,
                       std::string_view text, std::string& path, std::string& error);
