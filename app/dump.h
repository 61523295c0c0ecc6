// The state dump of scripted runs: the whole application state as one JSON
// object, and its atomic writing.
//
// Usage: stateJson(s) builds the object (key "version" first, then every
// state variable under its own name; sample pairs [value, abscissa],
// spectrum triples [re, im, frequency], control points [value, abscissa, 0],
// matrices 16 numbers in column order; doubles round-trip exactly).
// writeDump(path, json, error) writes it to a file through a temporary file
// and a rename, or to standard output for "-".
#pragma once

#include "model/state.h"

#include <nlohmann/json.hpp>

#include <string>

nlohmann::ordered_json stateJson(const AppState& s);
bool writeDump(const std::string& path, const nlohmann::ordered_json& j, std::string& error);
