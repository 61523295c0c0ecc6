// The state's names, ranges and constants as JSON (--describe-state).
#include "formats/describe_state.h"

#include "model/exercise.h"

#include "analysis/analysis.h"
#include "formats/state_file.h"
#include "model/curves.h"
#include "model/flags.h"
#include "model/geometry.h"
#include "model/slide.h"
#include "model/standard_views.h"
#include "model/device_words.h"
#include "model/state_fields.h"
#include "model/state_patch.h"
#include "model/version.h"

using json = nlohmann::ordered_json;

namespace {

// The switch has no default, so a compiler that checks enum switches can report a kind added
// without a name; the return after it serves only values outside the enum's list.
const char* kindName(NumberKind k) {
  switch (k) {
    case NumberKind::Real: return "real";
    case NumberKind::Whole: return "whole";
    case NumberKind::Boolean: return "boolean";
  }
  return "";
}

}  // namespace

// Fills one object section by section from the tables the program itself uses, so a row added to a
// table appears here without an edit. The ordered json type prints keys in the order they are
// assigned, so moving a section moves it in the output.
json describeState() {
  json j;
  j["version"] = kVersionText;
  j["stateFormat"] = kStateFormat;

  json flags = json::array();
  for (const FlagRow& r : kFlagRows)
    flags.push_back({{"name", r.name}, {"default", r.initial}, {"values", flagValues(r)}, {"saved", patchable(r)}});
  j["flags"] = std::move(flags);

  json fields = json::array();
  for (const NumberField& f : kNumberFields) {
    json row = {{"name", f.name}, {"kind", kindName(f.kind)}, {"saved", f.saved()}};
    // Rows that are not saved carry no min or max, so a reader has to look at "saved" before
    // asking for the range.
    if (f.saved()) {
      row["min"] = f.lo;
      row["max"] = f.hi;
      // The key is present only when true; its absence means not fitted.
      if (f.fitted) row["fitted"] = true;  // derived; a file may carry the sender's
    }
    fields.push_back(std::move(row));
  }
  j["fields"] = std::move(fields);

  // A default-constructed set supplies the defaults; it has to outlive the loop, which reads the
  // entries through pointers into it.
  const Matrices defaults;
  json matrices = json::array();
  for (const MatrixField& m : kMatrixFields) {
    const float* v = m.in(defaults);
    json entries = json::array();
    // Widening keeps the float's exact value, so an entry of 0.1f would print as
    // 0.10000000149011612.
    for (int i = 0; i < 16; ++i) entries.push_back(static_cast<double>(v[i]));
    matrices.push_back({{"name", m.name}, {"default", std::move(entries)}});
  }
  j["matrices"] = std::move(matrices);

  json threeQuarter = json::array();  // the aff R turns the view to (model/standard_views.h)
  for (float v : threeQuarterAff()) threeQuarter.push_back(static_cast<double>(v));
  j["views"] = {{"threeQuarter", std::move(threeQuarter)}};

  json shapes = json::array();
  // The lookup's result is dereferenced at once, so every selectMember needs its row in the flag
  // table.
  for (const ShapeField& r : kShapeFields)
    shapes.push_back({{"select", flagRow(r.selectMember)->name},
                      {"samples", r.samples},
                      {"controls", r.controls},
                      {"base", r.base},
                      {"start", r.start},
                      {"builtIn", shapeCount()}});
  j["shapes"] = std::move(shapes);

  json spectra = json::array();
  for (const CurveRow& sp : kSpectra) spectra.push_back({{"name", sp.label}, {"flag", flagRow(sp.flag)->name}});
  j["spectra"] = std::move(spectra);
  json exercises = json::array();  // the curves an exercise can hide, by their kind (the field "exercise")
  // The kind is the row's index, so inserting a row renumbers those after it.
  for (int k = 0; k < kExerciseKinds; ++k) exercises.push_back({{"kind", k}, {"name", kExerciseRows[k].name}, {"samples", kExerciseRows[k].samples}});
  j["exercises"] = std::move(exercises);
  json placeholders = json::array();  // the words of captions filled per device (model/device_words.h)
  for (const DeviceWordsRow& r : kDeviceWords) placeholders.push_back(r.name);
  j["placeholders"] = std::move(placeholders);
  // An array, so it stands apart from the field rows, which hold one number each.
  j["prediction"] = {{"name", kPredictionField}, {"saved", true}};  // its length follows "exercise"

  j["constants"] = {{"samples", kSamples},         {"step", StepWidth},         {"controlPoints", kControlPoints},
                    {"maxSample", kPatchMaxSample}, {"creepFull", kCreepFull}, {"slideEnd", kSlideEnd}};
  return j;
}
