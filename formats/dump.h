// The state dump of scripted runs: the whole application state as one JSON
// object, and its writing to a file, a device, a pipe or standard output.
//
// Usage: stateJson(s) builds the object (key "version" first, then every
// state variable under its own name; sample pairs [value, abscissa],
// spectrum triples [re, im, frequency], control points [value, abscissa, 0],
// matrices 16 numbers in column order; doubles round-trip exactly).
// writeDump(path, json, error) writes it, one object and a newline, to path:
// - "-": standard output;
// - an absent name or a regular file with write permission: a temporary file
//   in the same directory renamed over it, keeping an existing file's mode;
// - a symbolic link: followed to the name it finally leads to, under these
//   same rules (a dangling link creates its target);
// - a character device or a FIFO: written in place, never replaced; a FIFO
//   nobody reads is an error, not a wait;
// - a read-only file (no write bit, even for root), a directory, a block
//   device or a socket: refused.
// False, with the file and the cause in error, when nothing or not all of it
// was written (a full device, a closed pipe); SIGPIPE does not end the program.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct AppState;

nlohmann::ordered_json stateJson(const AppState& s);
bool writeDump(const std::string& path, const nlohmann::ordered_json& j, std::string& error);
