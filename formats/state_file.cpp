// Reading and checking saved states; writing numbered ones.
#include "formats/state_file.h"

#include "formats/dump.h"
#include "formats/numbered_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using json = nlohmann::json;

namespace {

constexpr double kGridTolerance = 1e-9;  // abscissae written by the dump are exact; hand-written ones close

// A field that failed, thrown to the top of patchFromJson with its path.
struct FieldError {
  std::string field;
  std::string problem;
};

[[noreturn]] void fail(const std::string& field, const std::string& problem) { throw FieldError{field, problem}; }

std::string show(double v) {
  std::ostringstream o;
  o.precision(10);
  o << v;
  return o.str();
}

std::string found(const json& v) { return std::string("found ") + (v.is_null() ? "null" : "a " + std::string(v.type_name())); }

double number(const json& v, const std::string& field) {
  if (!v.is_number()) fail(field, "expected a number, " + found(v));
  const double d = v.get<double>();
  if (!std::isfinite(d)) fail(field, "the number is too large");
  return d;
}

double numberIn(const json& v, const std::string& field, double lo, double hi) {
  const double d = number(v, field);
  if (d < lo || d > hi) fail(field, show(d) + " is out of range " + show(lo) + " .. " + show(hi));
  return d;
}

double magnitudeAtMost(const json& v, const std::string& field, double limit) {
  return numberIn(v, field, -limit, limit);
}

// A whole number lo..hi; true and false count as 1 and 0 when allowBool.
int wholeIn(const json& v, const std::string& field, int lo, int hi, bool allowBool) {
  if (allowBool && v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (!v.is_number()) fail(field, "expected a whole number, " + found(v));
  const double d = v.get<double>();
  if (d != std::floor(d)) fail(field, show(d) + " is not a whole number");
  if (d < lo || d > hi) fail(field, show(d) + " is out of range " + std::to_string(lo) + " .. " + std::to_string(hi));
  return static_cast<int>(d);
}

const json& array(const json& v, const std::string& field, std::size_t length) {
  if (!v.is_array()) fail(field, "expected an array of " + std::to_string(length) + ", " + found(v));
  if (v.size() != length)
    fail(field, "expected " + std::to_string(length) + " entries, found " + std::to_string(v.size()));
  return v;
}

std::array<float, 16> matrix(const json& v, const std::string& field) {
  array(v, field, 16);
  std::array<float, 16> m;
  for (std::size_t i = 0; i < 16; ++i)
    m[i] = static_cast<float>(
        magnitudeAtMost(v[i], field + "[" + std::to_string(i) + "]", kMatrixEntryMax));
  return m;
}

// Sample k of F (G) lies at start + k/30, as the analysis places it.
double gridPoint(int k, double start) { return k * StepWidth + start; }

void checkAbscissa(const json& v, const std::string& field, double expected) {
  const double a = number(v, field);
  if (std::fabs(a - expected) > kGridTolerance)
    fail(field, "abscissa " + show(a) + " is not on the grid: expected " + show(expected));
}

std::array<double, kSamples> samples(const json& v, const std::string& field, double start) {
  array(v, field, kSamples);
  std::array<double, kSamples> out;
  for (int k = 0; k < kSamples; ++k) {
    const std::string at = field + "[" + std::to_string(k) + "]";
    const json& e = v[k];
    if (e.is_array()) {
      array(e, at, 2);
      out[k] = magnitudeAtMost(e[0], at + "[0]", kPatchMaxSample);
      checkAbscissa(e[1], at + "[1]", gridPoint(k, start));
    } else {
      out[k] = magnitudeAtMost(e, at, kPatchMaxSample);
    }
  }
  return out;
}

// Control point k sits on sample 0, 0, 12, 24, ..., 120, 120.
int controlSample(int k) {
  if (k == 0) return 0;
  if (k == kControlPoints - 1) return kSamples - 1;
  return (k - 1) * 12;
}

std::array<double, kControlPoints> controls(const json& v, const std::string& field, double start) {
  array(v, field, kControlPoints);
  std::array<double, kControlPoints> out;
  for (int k = 0; k < kControlPoints; ++k) {
    const std::string at = field + "[" + std::to_string(k) + "]";
    const json& e = v[k];
    if (e.is_array()) {
      array(e, at, 3);
      out[k] = magnitudeAtMost(e[0], at + "[0]", kPatchMaxSample);
      checkAbscissa(e[1], at + "[1]", gridPoint(controlSample(k), start));
      if (number(e[2], at + "[2]") != 0) fail(at + "[2]", "the third number of a control point must be 0");
    } else {
      out[k] = magnitudeAtMost(e, at, kPatchMaxSample);
    }
  }
  return out;
}

// Every field at its default, for checks that need a value a file leaves out.
const AppState& defaultState() {
  static const AppState defaults{};  // built once: its tables are large for the stack
  return defaults;
}

// A field that is present, else nullptr.
const json* field(const json& j, const char* name) {
  const auto it = j.find(name);
  return it == j.end() ? nullptr : &*it;
}

void readShape(const json& j, std::optional<ShapePatch>& out, const ShapeField& row) {
  const char* select = flagRow(row.selectMember)->name;
  const json* sel = field(j, select);
  const json* fn = field(j, row.samples);
  const json* ctl = field(j, row.controls);
  const json* base = field(j, row.base);
  if (!sel && !fn && !ctl && !base) return;
  ShapePatch p;
  if (sel) p.select = wholeIn(*sel, select, 0, shapeCount() - 1, false);
  if (fn) p.values = samples(*fn, row.samples, row.start);
  if (ctl) p.controls = controls(*ctl, row.controls, row.start);
  if (base) p.base = samples(*base, row.base, row.start);
  out = p;
}

// The exercise's prediction: as many entries as the exercise's grid (the
// patch's exercise, 0 when it names none), each a number or null.
void readPrediction(const json& j, StatePatch& p) {
  const json* v = field(j, kPredictionField);
  if (!v) return;
  const std::optional<double>& kind = p.numbers[numberFieldIndex("exercise")];
  const ExerciseRow& row = exerciseRow(kind ? static_cast<int>(*kind) : 0);
  if (v->is_array() && v->size() != static_cast<std::size_t>(row.samples))
    fail(kPredictionField, "expected " + std::to_string(row.samples) + " entries for exercise " + row.name +
                               ", found " + std::to_string(v->size()));
  array(*v, kPredictionField, row.samples);
  std::vector<double> out(row.samples);
  for (int k = 0; k < row.samples; ++k) {
    const json& e = (*v)[k];
    out[k] = e.is_null() ? std::numeric_limits<double>::quiet_NaN()
                         : magnitudeAtMost(e, std::string(kPredictionField) + "[" + std::to_string(k) + "]", kPatchMaxSample);
  }
  p.prediction = std::move(out);
}

void readPatch(const json& j, StatePatch& p) {
  if (!j.is_object()) fail("(top)", "expected an object, " + found(j));
  for (int i = 0; i < kFlagCount; ++i) {
    const FlagRow& r = kFlagRows[i];
    if (!patchable(r)) continue;
    if (const json* v = field(j, r.name)) p.flags[i] = wholeIn(*v, r.name, 0, flagValues(r) - 1, flagValues(r) == 2);
  }
  for (int i = 0; i < kNumberFieldCount; ++i) {
    const NumberField& f = kNumberFields[i];
    const json* v = f.saved() ? field(j, f.name) : nullptr;
    if (!v || (f.fitted && v->is_null())) continue;  // null: a fit that was not finite; fit it again
    if (f.kind == NumberKind::Real)
      p.numbers[i] = numberIn(*v, f.name, f.lo, f.hi);
    else
      p.numbers[i] = wholeIn(*v, f.name, static_cast<int>(f.lo), static_cast<int>(f.hi), f.lo == 0 && f.hi == 1);
  }
  // The frustum needs its far plane beyond its near one, mysiz * focal.
  const AppState& defaults = defaultState();
  const auto given = [&](const char* name) -> const std::optional<double>& {
    return p.numbers[numberFieldIndex(name)];
  };
  const auto valueOf = [&](const char* name) {
    return given(name).value_or(kNumberFields[numberFieldIndex(name)].get(defaults));
  };
  const double nearDistance = valueOf("mysiz") * valueOf("focal");
  if ((given("wfar") || given("mysiz") || given("focal")) && !(valueOf("wfar") > nearDistance))
    fail(given("wfar") ? "wfar" : given("mysiz") ? "mysiz" : "focal",
         "the far distance wfar must lie beyond the near distance mysiz * focal = " + show(nearDistance));

  for (int i = 0; i < kMatrixFieldCount; ++i)
    if (const json* v = field(j, kMatrixFields[i].name)) p.matrices[i] = matrix(*v, kMatrixFields[i].name);
  for (int i = 0; i < kShapeFieldCount; ++i) readShape(j, p.shapes[i], kShapeFields[i]);
  readPrediction(j, p);
}

// What the parser would miss or pay dearly for, found in one pass over the
// bytes before it runs: a NUL byte (the parser takes it for the end of the
// text and ignores what follows) and nesting deeper than kMaxJsonDepth
// (brackets counted outside strings). Empty when there is neither.
std::string scanProblem(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') return "a NUL byte at offset " + std::to_string(i);
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
    } else if (c == ']' || c == '}') {
      --depth;  // below zero only in text the parser refuses anyway
    }
  }
  return "";
}

constexpr std::size_t kMaxQuoted = 60;  // of an offending token: its start is enough to find it

// The parser's message without its exception prefix and with the token it
// quotes ("last read: '...'") cut to kMaxQuoted bytes: a broken string can
// run to the end of a 16 MB file.
std::string parseMessage(std::string what) {
  const std::size_t close = what.find("] ");
  if (what.rfind("[json.exception", 0) == 0 && close != std::string::npos) what = what.substr(close + 2);
  const std::string lead = "last read: '";
  const std::size_t start = what.find(lead);
  if (start == std::string::npos) return what;
  const std::size_t from = start + lead.size();
  std::size_t end = what.find("'; expected", from);
  if (end == std::string::npos) end = what.rfind('\'');
  if (end == std::string::npos || end < from || end - from <= kMaxQuoted) return what;
  std::size_t cut = from + kMaxQuoted;
  while (cut > from && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
  return what.substr(0, cut) + "..." + what.substr(end);
}

}  // namespace

bool patchFromJson(const json& j, StatePatch& p, std::string& error) {
  StatePatch out;
  try {
    readPatch(j, out);
  } catch (const FieldError& e) {
    error = e.field + ": " + e.problem;
    return false;
  }
  p = std::move(out);
  return true;
}

bool parseJsonText(std::string_view text, json& j, std::string& error) {
  // The depth is checked by scanProblem, not by a parser callback: the
  // library's callback looks through the parent container after every
  // value, which makes a long array cost the square of its length.
  if (const std::string problem = scanProblem(text); !problem.empty()) {
    error = "not valid JSON: " + problem;
    return false;
  }
  try {
    j = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    error = "not valid JSON: " + parseMessage(e.what());
    return false;
  }
  return true;
}

bool parseStateText(std::string_view text, StatePatch& p, std::string& error) {
  json j;
  if (!parseJsonText(text, j, error)) return false;
  if (!j.is_object()) {
    error = "(top): expected an object, " + found(j);
    return false;
  }
  const json* version = field(j, "version");
  const json* format = field(j, "format");
  if (!version && !format) {
    error = "version: not a vexoSkel state: it has neither a \"version\" nor a \"format\" field";
    return false;
  }
  if (version && !version->is_string()) {
    error = "version: expected a string, " + found(*version);
    return false;
  }
  if (format) {
    try {
      wholeIn(*format, "format", 1, std::numeric_limits<int>::max(), false);
    } catch (const FieldError& e) {
      error = e.field + ": " + e.problem;
      return false;
    }
    if (format->get<double>() > kStateFormat) {
      error = "format: " + show(format->get<double>()) + " is newer than this program reads (" +
              std::to_string(kStateFormat) + ")";
      return false;
    }
  }
  return patchFromJson(j, p, error);
}

namespace {

std::string tooLarge(const std::string& path) {
  return "cannot read " + path + ": larger than " + std::to_string(kMaxStateFileBytes >> 20) + " MB";
}

}  // namespace

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
  // Opened without blocking and checked through the open descriptor: a FIFO
  // put in the file's place after any earlier check cannot hold the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {  // a pipe or a device could block or never end
    error = "cannot read " + path + ": not a regular file";
    return false;
  }
  if (static_cast<std::size_t>(st.st_size) > kMaxStateFileBytes) {
    error = tooLarge(path);
    return false;
  }
  // Reads stop at the limit, then one probe of a few bytes tells whether
  // there is more, whatever the size said: a file that grows while it is
  // read is refused there, not read to its end. (The probe is 8 bytes, not
  // 1, for the files of /proc that read only in whole 8-byte entries.)
  constexpr std::size_t kChunk = 64u << 10;
  std::string all(std::min(std::max(static_cast<std::size_t>(st.st_size), kChunk), kMaxStateFileBytes), '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == all.size()) {
      if (got == kMaxStateFileBytes) {
        char probe[8];
        ssize_t n;
        while ((n = ::read(fd, probe, sizeof probe)) < 0 && errno == EINTR) {
        }
        if (n > 0) {
          error = tooLarge(path);
          return false;
        }
        if (n < 0) {
          error = "cannot read " + path + ": " + std::strerror(errno);
          return false;
        }
        break;
      }
      all.resize(std::min(2 * got, kMaxStateFileBytes));
    }
    const ssize_t n = ::read(fd, all.data() + got, all.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + path + ": " + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  all.resize(got);
  text = std::move(all);
  return true;
}

bool readStateFile(const std::string& path, StatePatch& p, std::string& error) {
  std::string text;
  return readTextFile(path, text, error) && parseStateFileText(text, path, p, error);
}

bool parseStateFileText(std::string_view text, const std::string& path, StatePatch& p, std::string& error) {
  if (text.size() > kMaxStateFileBytes) {
    error = tooLarge(path);
    return false;
  }
  if (!parseStateText(text, p, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

nlohmann::ordered_json savedStateJson(const AppState& s) {
  const nlohmann::ordered_json dump = stateJson(s);
  nlohmann::ordered_json j;
  j["version"] = dump["version"];
  j["format"] = kStateFormat;
  for (const auto& [key, value] : dump.items())
    if (key != "version") j[key] = value;
  return j;
}

bool saveNumberedState(const AppState& s, const std::string& dir, std::string& path, std::string& error) {
  return writeNumberedFile(dir, kStateFilePrefix, kStateFileSuffix, savedStateText(s), path, error);
}

std::string savedStateText(const AppState& s) { return savedStateJson(s).dump(1) + "\n"; }
