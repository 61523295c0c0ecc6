// Writing and reading the state as a link.
#include "formats/state_link.h"

#include "formats/link_codec.h"
#include "formats/state_file.h"
#include "model/commands.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

using json = nlohmann::json;

namespace {

// Ends a link. The leading comma belongs to the constant, so what stands before it is exactly the
// text linkCheck covers, tag included.
constexpr std::string_view kCheckItem = ",check=";
constexpr int kMatrixEntries = 16;

// Item values use the base64url alphabet, which already covers digits and '-'. '+' is let through
// because readDecimal takes a signed exponent, although decimal strips it when writing.
bool linkCharacter(char c) { return base64urlValue(c) >= 0 || c == '.' || c == ',' || c == '=' || c == '+'; }

// Fixed width with leading zeros, because readLink compares checks as text: 0x1a2b becomes
// 00001a2b.
std::string hex8(std::uint32_t v) {
  char out[9];
  std::snprintf(out, sizeof out, "%08x", static_cast<unsigned>(v));
  return out;
}

// The shortest decimal that reads back as v; a whole number as one.
std::string decimal(double v) {
  char out[32];
  // Doubles this small hold whole numbers exactly, so %.0f loses nothing. From 1e15 on the loop
  // below finds the shorter exponent form.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(out, sizeof out, "%.0f", v);
    return out;
  }
  // 17 significant digits bring back any finite double, so the loop ends with an exact text: 0.1
  // stops at precision 1, a third at 16 digits.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(out, sizeof out, "%.*g", precision, v);
    if (std::strtod(out, nullptr) == v) break;
  }
  std::string text = out;
  text.erase(std::remove(text.begin(), text.end(), '+'), text.end());  // 1e20, not 1e+20: a query reads + as a space
  return text;
}

// The baseline for both directions: stateLink leaves out what equals it and readLink fills the
// gaps from it. A changed default therefore changes what existing links mean. It is built once, on
// the heap, and must not be modified.
const AppState& defaults() {
  static const std::unique_ptr<AppState> d = [] {
    auto s = std::make_unique<AppState>();
    deFault(*s);
    return s;
  }();
  return *d;
}

// How much of a function's shape group a link carries.
enum class ShapeLevel { Select, Controls, Base, Whole };

// Compares without a tolerance, so a lower level is accepted only when it gives back the very same
// numbers.
bool sameShape(const ShapePatch& a, const ShapePatch& b) {
  return a.select == b.select && a.values == b.values && a.controls == b.controls && a.base == b.base;
}

// Controls and Base are alternatives, not steps: Base leaves the control points out. Fields left
// empty are for applyPatch to rebuild from those that are present.
ShapePatch shapeAt(const ShapePatch& full, ShapeLevel level) {
  ShapePatch p;
  p.select = full.select;
  if (level == ShapeLevel::Controls || level == ShapeLevel::Whole) p.controls = full.controls;
  if (level == ShapeLevel::Base || level == ShapeLevel::Whole) p.base = full.base;
  if (level == ShapeLevel::Whole) p.values = full.values;
  return p;
}

// For each function the least level that rebuilds its group exactly, found
// by applying the candidates to the defaults as a reader will.
std::array<ShapeLevel, kShapeFieldCount> shapeLevels(const StatePatch& all) {
  // Has no initial values; an entry is set either in the trial loop or by the Whole fallback after
  // it.
  std::array<ShapeLevel, kShapeFieldCount> chosen;
  std::array<bool, kShapeFieldCount> found{};
  // Tried from shortest to longest: the index alone, then 13 control points, then 121 base
  // samples. The found flag keeps the first level that works. Whole needs no trial because it
  // carries everything.
  for (const ShapeLevel level : {ShapeLevel::Select, ShapeLevel::Controls, ShapeLevel::Base}) {
    // Starts from the full patch, so flags and numbers such as the shifts are the sender's while
    // the shape is rebuilt; only the shape groups are thinned.
    StatePatch candidate = all;
    for (int i = 0; i < kShapeFieldCount; ++i) candidate.shapes[i] = shapeAt(*all.shapes[i], level);
    // A fresh copy of the defaults for each level, so nothing left by the previous trial can make
    // this one match.
    auto t = std::make_unique<AppState>(defaults());
    applyPatch(*t, candidate);
    const StatePatch back = patchOf(*t);
    for (int i = 0; i < kShapeFieldCount; ++i)
      if (!found[i] && sameShape(*back.shapes[i], *all.shapes[i])) {
        found[i] = true;
        chosen[i] = level;
      }
  }
  for (int i = 0; i < kShapeFieldCount; ++i)
    if (!found[i]) chosen[i] = ShapeLevel::Whole;  // values and control points that do not follow each other
  return chosen;
}

// What a reader takes for a field the link leaves out: the defaults, and
// each function's default shape by its index alone (so it shows under any
// shift the link gives).
StatePatch defaultFill() {
  StatePatch p = patchOf(defaults());
  for (auto& shape : p.shapes) {
    ShapePatch index;
    // Only the index is kept. Default samples left in here would be merged under a link's own
    // index and reach applyPatch as if the link had given them.
    index.select = shape->select;
    shape = index;
  }
  return p;
}

// s with the scales a reader fits to its functions: a link names a scale
// only where the sender's differs (a drag keeps the 3D view's, and the
// panel keeps its own while its refit is off). A convolution that is 0
// everywhere fits nothing (the panel keeps what the reader had), so then
// the panel's scale is always carried.
std::unique_ptr<AppState> refitted(const AppState& s) {
  auto t = std::make_unique<AppState>(s);
  compute3DScale(t->scale3d, t->an);
  const bool flat = std::all_of(std::begin(s.an.funcFandG), std::end(s.an.funcFandG),
                                [](const SamplePair& p) { return p.value == 0; });
  // Cleared before the refit so the result does not lean on the sender's present scale.
  t->conv = ConvScale{};
  refitConvolution(*t);
  if (flat) t->conv.CMX = t->conv.CBX = t->conv.CMY = t->conv.CBY = std::nan("");  // never equal: always carried
  return t;
}

// ---- reading ----

// "vexo" and a digit.
bool startsWithTag(std::string_view text) {
  // The length test comes first because text[tag] is read after it. The digit keeps a file name
  // such as vexo.json from passing as a link.
  const std::size_t tag = std::strlen(kLinkTag);
  return text.size() > tag && text.substr(0, tag) == kLinkTag && text[tag] >= '0' && text[tag] <= '9';
}

struct LinkError {
  std::string message;
};

// Leaves readLink from any depth; parseStateLink catches the error and puts "link: " before the
// message.
[[noreturn]] void refuse(std::string message) { throw LinkError{std::move(message)}; }

// Called only after readLink has checked the characters, so a cut at 40 bytes cannot split a
// multi-byte letter.
std::string quoted(std::string_view text) {
  constexpr std::size_t kMaxShown = 40;
  if (text.size() <= kMaxShown) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, kMaxShown)) + "...'";
}

// A decimal number as stateLink writes it: sign, digits, point, exponent.
double readDecimal(std::string_view field, std::string_view text) {
  // The grammar is checked by hand because strtod alone would also take "inf", "nan", hexadecimal,
  // leading spaces and trailing text. "-.5" and "5." pass; "." and "1e" do not.
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  bool ok = mantissa > 0;
  if (ok && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    ok = digits() > 0;
  }
  if (!ok || i != text.size()) refuse(std::string(field) + ": expected a number, found " + quoted(text));
  return std::strtod(std::string(text).c_str(), nullptr);  // beyond a double: infinite, which the check refuses
}

// A matrix: count floats as a JSON array.
json readFloats(std::string_view field, std::string_view text, int count) {
  // Only the encoding and the count are checked here; patchFromJson checks the range. Widening to
  // double is exact, so the matrix gets the same floats back.
  std::vector<float> values;
  std::string problem;
  if (!decodeFloats(text, count, values, problem)) refuse(std::string(field) + ": " + problem);
  json out = json::array();
  for (const float f : values) out.push_back(static_cast<double>(f));
  return out;
}

// Samples or control points in runs (encodeDoubles): count doubles as a JSON array.
json readDoubles(std::string_view field, std::string_view text, int count) {
  // Non-finite values pass through. patchFromJson refuses them in a shape, and readLink turns them
  // into null in a prediction.
  std::vector<double> values;
  std::string problem;
  if (!decodeDoubles(text, count, values, problem)) refuse(std::string(field) + ": " + problem);
  json out = json::array();
  for (const double d : values) out.push_back(d);
  return out;
}

// Applied at both ends: linkLessonName gives up a name that fails here, and readLink refuses it.
bool validLessonName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return base64urlValue(c) >= 0;  // letters, digits, '-' and '_': a name, never a path
  });
}

// The item's JSON value for the state-file reader, or false when the name
// belongs to no field a link carries.
bool readItem(std::string_view name, std::string_view value, json& j) {
  // Searches the same tables that stateLink writes from, so names stay in step. Values are only
  // converted here; ranges and whole numbers are left to patchFromJson.
  const std::string key(name);
  // The two shape indices are accepted whatever patchable says of them, because stateLink writes
  // them with the shape groups under their flag names.
  for (const FlagRow& r : kFlagRows)
    if (key == r.name && (patchable(r) || r.member == &Flags::selectF || r.member == &Flags::selectG)) {
      j[key] = readDecimal(name, value);
      return true;
    }
  for (const NumberField& f : kNumberFields)
    if (key == f.name && f.saved()) {
      j[key] = readDecimal(name, value);
      return true;
    }
  for (const MatrixField& m : kMatrixFields)
    if (key == m.name) {
      j[key] = readFloats(name, value, kMatrixEntries);
      return true;
    }
  for (const ShapeField& f : kShapeFields) {
    if (key == f.samples || key == f.base) {
      j[key] = readDoubles(name, value, kSamples);
      return true;
    }
    if (key == f.controls) {
      j[key] = readDoubles(name, value, kControlPoints);
      return true;
    }
  }
  return false;
}

// Works from the outside in: length, tag, format, characters, check, then the items, gathered into
// a JSON object that patchFromJson checks by the rules for state files. Lesson, step and
// prediction depend on other items and are settled after the loop.
void readLink(std::string_view argument, LinkedState& out) {
  const std::string_view text = linkText(argument);
  if (text.size() > kMaxLinkLength)
    refuse("longer than " + std::to_string(kMaxLinkLength) + " characters: not a link this program writes");
  if (!startsWithTag(text)) refuse("it does not start with " + std::string(kLinkTag) + std::to_string(kLinkFormat));
  std::size_t at = std::strlen(kLinkTag);
  // Reading stops once the value reaches 1000, so a long run of digits cannot overflow the int:
  // 99999 is read as 9999 and refused as newer.
  int format = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && format < 1000) format = format * 10 + (text[at++] - '0');
  // Decided before the characters and the check are looked at, so a link of another format is
  // reported as such even if its alphabet or check differs.
  if (format != kLinkFormat) {
    if (format > kLinkFormat)
      refuse("made by a newer vexoSkel (link format " + std::to_string(format) + "; this one reads " +
             std::to_string(kLinkFormat) + ")");
    refuse("link format " + std::to_string(format) + " is not one this program reads");
  }
  // Runs before the check so the message can name the character and its place, counted from 1
  // after any '#', instead of a bare mismatch.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!linkCharacter(text[i])) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      char shown[16];
      // A space or control character would be invisible in the message, so it is given by number:
      // a space shows as byte 32.
      std::snprintf(shown, sizeof shown, c > 32 && c < 127 ? "'%c'" : "byte %u", c > 32 && c < 127 ? c : unsigned{c});
      refuse(std::string("the character ") + shown + " at position " + std::to_string(i + 1) +
             " cannot be in a link (was it changed or cut?)");
    }
  // The last occurrence counts, and all that follows it is compared, so text added after the check
  // fails too.
  const std::size_t checkAt = text.rfind(kCheckItem);
  if (checkAt == std::string_view::npos) refuse("it is cut short: its check at the end is missing");
  const std::string_view check = text.substr(checkAt + kCheckItem.size());
  const std::string_view body = text.substr(0, checkAt);
  if (check != linkCheck(body))
    refuse("it is cut short or was changed: its check does not match");
  // Here at stands just past the format digits. A body that ends there has no items and means the
  // defaults.
  if (at != body.size() && body[at] != ',') refuse("expected ',' after " + std::string(body.substr(0, at)));

  json j = json::object();
  j["format"] = kStateFormat;
  std::optional<std::string_view> lessonStep, prediction;
  // On entry at is on a comma, and it moves to the next comma or the end. A trailing comma yields
  // an empty item, which is refused for lacking '='.
  while (at < body.size()) {
    const std::size_t from = at + 1;
    std::size_t end = body.find(',', from);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view item = body.substr(from, end - from);
    at = end;
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos || eq == 0) refuse("expected NAME=VALUE, found " + quoted(item));
    const std::string_view name = item.substr(0, eq), value = item.substr(eq + 1);
    if (name == "format") refuse("format: not a field a link carries (the tag gives it)");
    // Lesson and step never enter j, so they need their own tests. An accepted lesson name is
    // never empty, which lets empty mean not yet given.
    if (j.contains(std::string(name)) || (name == "lesson" && !out.lesson.empty()) ||
        (name == "step" && lessonStep))
      refuse(std::string(name) + ": given twice");
    if (name == "lesson") {
      if (!validLessonName(value)) refuse("lesson: " + quoted(value) + " is not a lesson's name");
      out.lesson = value;
    } else if (name == "step") {
      // Kept as text until the loop ends, since the lesson may follow it.
      lessonStep = value;
    } else if (name == kPredictionField) {
      prediction = value;  // its length follows the exercise, which may come later
      j[kPredictionField] = nullptr;  // taken: a second one is "given twice"
    } else if (!readItem(name, value, j)) {
      refuse(std::string(name) + ": not a field a link carries");
    }
  }
  if (lessonStep) {
    if (out.lesson.empty()) refuse("step: given without a lesson");
    const double step = readDecimal("step", *lessonStep);
    // Only the general limit; applyLinkedState compares the step with the lesson's real length.
    if (step != std::floor(step) || step < 1 || step > kMaxSteps)
      refuse("step: " + std::string(*lessonStep) + " is out of range 1 .. " + std::to_string(kMaxSteps));
    out.step = static_cast<int>(step);
  } else if (!out.lesson.empty()) {
    out.step = 1;
  }

  if (prediction) {
    const json* kind = j.contains("exercise") ? &j["exercise"] : nullptr;
    const double k = kind && kind->is_number() ? kind->get<double>() : 0;
    // The exercise has not been checked yet. The cast is made only for a whole number inside the
    // table, since converting an out-of-range double to int is undefined; anything else uses row
    // 0.
    const int samples = exerciseRow(k == std::floor(k) && k > 0 && k < kExerciseKinds ? static_cast<int>(k) : 0).samples;
    if (samples == 0) refuse("prediction: given without an exercise");
    json values = readDoubles(kPredictionField, *prediction, samples);
    // patchFromJson refuses non-finite numbers but reads null as not drawn.
    for (json& v : values)
      if (!std::isfinite(v.get<double>())) v = nullptr;  // a sample not drawn
    j[kPredictionField] = std::move(values);
  }

  StatePatch read;
  std::string error;
  if (!patchFromJson(j, read, error)) refuse(error);
  // The defaults go in first and the link's fields over them, so applying the result does not
  // depend on what the reader had before.
  out.patch = defaultFill();
  mergePatch(out.patch, read);
}

}  // namespace

// Writes the tag, then only what a reader could not work out alone, then the check. A lesson name
// must satisfy validLessonName, as linkLessonName ensures, or the link will be refused when read.
std::string stateLink(const AppState& s, const std::string& lesson) {
  const AppState& d = defaults();
  const StatePatch all = patchOf(s);
  std::string text = kLinkTag + std::to_string(kLinkFormat);
  const auto item = [&](std::string_view name, const std::string& value) {
    text.append(",").append(name).append("=").append(value);
  };
  for (const FlagRow& r : kFlagRows)
    if (patchable(r) && s.flags.*r.member != d.flags.*r.member) item(r.name, std::to_string(s.flags.*r.member));
  const std::unique_ptr<AppState> fit = refitted(s);
  // Fitted scales are compared with a fresh fit, the rest with the defaults. A scale far from its
  // default is still left out if refitting gives it.
  for (const NumberField& f : kNumberFields)
    if (f.saved() && f.get(s) != f.get(f.fitted ? *fit : d)) item(f.name, decimal(f.get(s)));
  // One differing entry sends all 16.
  for (const MatrixField& m : kMatrixFields)
    if (!std::equal(m.in(s.mats), m.in(s.mats) + kMatrixEntries, m.in(d.mats)))
      item(m.name, encodeFloats(m.in(s.mats), kMatrixEntries));
  const std::array<ShapeLevel, kShapeFieldCount> levels = shapeLevels(all);
  const StatePatch fill = defaultFill();
  for (int i = 0; i < kShapeFieldCount; ++i) {
    const ShapeField& f = kShapeFields[i];
    const ShapePatch p = shapeAt(*all.shapes[i], levels[i]);
    // Skipped only when the index alone suffices. A default shape with edited control points still
    // writes its index along with them.
    if (levels[i] == ShapeLevel::Select && p.select == fill.shapes[i]->select) continue;  // the default shape
    item(flagRow(f.selectMember)->name, std::to_string(*p.select));
    if (p.values) item(f.samples, encodeDoubles(p.values->data(), kSamples));
    if (p.controls) item(f.controls, encodeDoubles(p.controls->data(), kControlPoints));
    if (p.base) item(f.base, encodeDoubles(p.base->data(), kSamples));
  }
  // With no samples in the exercise the range is empty and no prediction is written.
  const int drawn = exerciseRow(s.exercise.kind).samples;
  if (std::any_of(s.exercise.prediction, s.exercise.prediction + drawn, [](double v) { return std::isfinite(v); }))
    item(kPredictionField, encodeDoubles(s.exercise.prediction, drawn));  // NaN, not drawn, kept bit for bit
  // Counted from 0, negative when there is no step to name. Links count from 1, so 2 is written as
  // 3, and applyLinkedState subtracts 1 again.
  const int step = shownStep(s);
  if (!lesson.empty() && step >= 0) {
    item("lesson", lesson);
    item("step", std::to_string(step + 1));
  }
  // Taken before the check item is appended, because the reader removes that item before computing
  // its own.
  const std::string check = linkCheck(text);
  text.append(kCheckItem).append(check);
  return text;
}

std::string linkCheck(std::string_view body) { return hex8(linkCrc32(body)); }

std::string linkLessonName(const std::optional<LessonSession>& session) {
  if (!session) return "";
  const std::string name = std::filesystem::path(session->path).stem().string();
  // The name must lead back to the same path. A lesson opened from elsewhere with the same file
  // name would otherwise open a different file for the reader, so it is left out.
  if (!validLessonName(name) || lessonPath(name) != session->path) return "";
  return name;
}

// Accepts a whole address or the bare link. The result points into argument and must not outlive
// it.
std::string_view linkText(std::string_view argument) {
  const std::size_t hash = argument.find('#');
  return hash == std::string_view::npos ? argument : argument.substr(hash + 1);
}

// Looks at the tag only; parseStateLink may still refuse the text.
bool isStateLink(std::string_view argument) { return startsWithTag(linkText(argument)); }

bool parseStateLink(std::string_view argument, LinkedState& out, std::string& error) {
  // Filled separately, so out keeps its old value when the link is refused.
  LinkedState read;
  try {
    readLink(argument, read);
  } catch (const LinkError& e) {
    error = "link: " + e.message;
    return false;
  }
  out = std::move(read);
  return true;
}

bool applyLinkedState(AppState& s, std::optional<LessonSession>& session, const LinkedState& link,
                      std::string& error) {
  if (!link.lesson.empty()) {
    // The name must be among the shipped lessons before any path is made from it.
    const std::vector<std::string> names = shippedLessons();
    if (std::find(names.begin(), names.end(), link.lesson) == names.end()) {
      error = "link: lesson: no shipped lesson is called '" + link.lesson + "'";
      return false;
    }
    // Read here for its number of steps, so a step beyond the end is refused before openLesson
    // gets s.
    Lesson lesson;
    if (!readLessonFile(lessonPath(link.lesson), lesson, error)) return false;
    if (link.step > static_cast<int>(lesson.steps.size())) {
      error = "link: step: " + std::to_string(link.step) + " is beyond the lesson's " +
              std::to_string(lesson.steps.size()) + " steps";
      return false;
    }
    // The caller's session is replaced only once the lesson has opened.
    LessonSession opened;
    if (!openLesson(opened, link.lesson, s, error, link.step - 1)) return false;
    session = std::move(opened);
  } else {  // the state the link holds has no lesson open
    session.reset();
    s.lecture.lesson = LessonBar{};
  }
  // Comes after openLesson so that the link's values win over those the lesson step sets.
  applyPatch(s, link.patch);
  return true;
}
