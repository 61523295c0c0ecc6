// Saved states: the JSON files that `o` writes and --load reads, in the
// field names and layouts of the state dump (formats/dump.h), so a dump is a
// state file too. Reading checks every field it uses into a StatePatch
// (model/state_patch.h) and refuses the whole file at the first bad one,
// with a message naming the file and the field; the running state is only
// changed afterwards, by applyPatch.
//
// Fields read (all optional in a lesson step; a state file must carry
// "version" or "format" so that any other JSON file is refused):
//   the flags of model/flags.h that patchable() takes (whole numbers in
//   range; true and false for the on/off flags), the saved rows of the
//   field table (model/state_fields.h: numbers in their ranges, the
//   matrices as 16 finite floats), and per function of kShapeFields its
//   shape index (0..shapeCount()-1), samples (121: a number, or [value,
//   abscissa] on the function's grid), control points (13: a number, or
//   [value, abscissa, 0]) and base (121, as the samples: the function
//   before its shift). The far distance wfar must exceed mysiz * focal.
// The derived tables of a dump (funcFhat, pickF, MX_3, ...), its window,
// pointer, timing and torus fields, and any unknown field are ignored.
// "format" above kStateFormat is refused: the file is newer than the program.
//
// Usage:
//   StatePatch p; std::string error;
//   if (!readStateFile("lesson.json", p, error)) { print error; exit 2; }
//   applyPatch(s, p);
//   saveNumberedState(s, ".", path, error);  // o: vexoskel-state-NNN.json
#pragma once

#include "model/state_patch.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

struct AppState;

inline constexpr int kStateFormat = 1;
inline constexpr const char* kStateFilePrefix = "vexoskel-state-";
inline constexpr const char* kStateFileSuffix = ".json";

// Reads the fields of a state object into p (which starts empty). On a bad
// field returns false with error "FIELD: problem", e.g. "funcF[3][1]: ...".
bool patchFromJson(const nlohmann::json& j, StatePatch& p, std::string& error);

// Parses text as JSON (nesting at most kMaxJsonDepth deep, no NUL byte) in
// time linear in its length; error "not valid JSON: ..." otherwise, quoting
// at most a line's worth of the offending token.
inline constexpr int kMaxJsonDepth = 32;
bool parseJsonText(std::string_view text, nlohmann::json& j, std::string& error);

// The text of a whole state file into p; error "FIELD: problem".
bool parseStateText(std::string_view text, StatePatch& p, std::string& error);

// Reads a regular file of at most kMaxStateFileBytes into text, never
// blocking on a FIFO or device and never reading more than 8 bytes past the
// limit; error names the file.
inline constexpr std::size_t kMaxStateFileBytes = 16u << 20;
bool readTextFile(const std::string& path, std::string& text, std::string& error);

// readTextFile, then parseStateFileText; error "PATH: FIELD: problem".
bool readStateFile(const std::string& path, StatePatch& p, std::string& error);

// What readStateFile makes of text read from path, for a file the program
// is handed rather than reads itself (the browser page's Load state): the
// same size limit, parseStateText, the same messages.
bool parseStateFileText(std::string_view text, const std::string& path, StatePatch& p, std::string& error);

// What `o` saves: "version", "format", then every field of the dump.
nlohmann::ordered_json savedStateJson(const AppState& s);
// savedStateJson as the file's text.
std::string savedStateText(const AppState& s);

// Writes savedStateJson into the next free vexoskel-state-NNN.json of dir.
bool saveNumberedState(const AppState& s, const std::string& dir, std::string& path, std::string& error);
