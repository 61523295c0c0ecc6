// The table of the state's fields: the dump writes them where it always
// did, the state-file reader reads exactly the saved ones within their
// ranges, patches carry them back, and --describe-state names the same
// fields the reader reads.
#include "formats/describe_state.h"
#include "formats/dump.h"
#include "formats/state_file.h"
#include "model/commands.h"
#include "model/curves.h"
#include "model/flags.h"
#include "model/state_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

std::unique_ptr<AppState> freshState() {
  auto s = std::make_unique<AppState>();  // some 50 kB: not on the stack
  deFault(*s);
  return s;
}

// Parses {"version": "x", name: value}; error empty when accepted.
std::string readOne(const std::string& name, const json& value, StatePatch& p) {
  json j = {{"version", "x"}};
  j[name] = value;
  std::string error;
  p = StatePatch{};
  return parseStateText(j.dump(), p, error) ? "" : error;
}

TEST(StateFields, TheDumpKeepsItsFieldsTheirOrderAndTheirTypes) {
  const auto s = freshState();
  const nlohmann::ordered_json j = stateJson(*s);
  std::vector<std::string> expected = {"version", "win", "numfunctions", "axis", "pickxmin", "pickxmax",
                                       "pickymin", "pickymax", "splineF", "splineG"};
  for (const FlagRow& r : kFlagRows) expected.push_back(r.name);
  for (const char* name :
       {"speed", "torq", "zoom", "nose", "mysiz", "focal", "wfar", "creep", "shiftF", "shiftG", "aff", "starmat", "slatemat",
        "pickedcube", "xwide", "yhigh", "PAW", "XX", "YY", "SHIF", "clefs0", "number", "decimal", "sign",
        "hasnumber", "mousePosition", "funcF", "funcG", "funcFhat", "funcGhat", "funcFandG", "funcFandGhat",
        "funcFhatGhat", "controlF", "controlG", "pickF", "pickG", "baseF", "baseG", "MX_3", "BX_3", "MY_3", "BY_3", "MZ_3",
        "BZ_3", "CMX", "CBX", "CMY", "CBY", "ff", "smoothrate", "sum", "weight", "lastdeltat", "lnow", "lthen",
        "netdt", "rate", "ii", "torus", "slideT", "slideValue", "slideArea", "slideIntegrand",
        "theoremAgreement",
        "slidePlaying", "slideSpeed", "exercise", "exerciseChecked", "exerciseScore", "exerciseHints",
        "prediction", "welcome"})
    expected.push_back(name);
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  EXPECT_EQ(keys, expected);
  // Whole numbers stay whole (1, not 1.0) and the playback stays true/false.
  for (const char* whole : {"xwide", "PAW", "clefs0", "hasnumber", "ff"})
    EXPECT_TRUE(j[whole].is_number_integer()) << whole;
  EXPECT_TRUE(j["slidePlaying"].is_boolean());
  EXPECT_TRUE(j["zoom"].is_number_float());
}

TEST(StateFields, EverySavedNumberIsReadInRangeAppliedAndDumped) {
  for (int i = 0; i < kNumberFieldCount; ++i) {
    const NumberField& f = kNumberFields[i];
    auto s = freshState();
    StatePatch p;
    const double old = f.get(*s);
    if (!f.saved()) {  // dumped only: a state file's value is ignored
      EXPECT_EQ(readOne(f.name, old + 1, p), "") << f.name;
      EXPECT_TRUE(emptyPatch(p)) << f.name;
      continue;
    }
    // A value other than the default, inside the range (and keeping the
    // frustum's far plane beyond its near one).
    const double value = f.kind == NumberKind::Real ? old + (old == 0 ? 1 : old / 2) : 1 - old;
    ASSERT_TRUE(value >= f.lo && value <= f.hi) << f.name;
    const json given = f.kind == NumberKind::Boolean ? json(value != 0) : json(value);
    ASSERT_EQ(readOne(f.name, given, p), "") << f.name;
    applyPatch(*s, p);
    EXPECT_EQ(f.get(*s), value) << f.name;
    EXPECT_EQ(stateJson(*s)[f.name], given) << f.name;
    if (f.fitted)  // derived: applyPatch fits it, a file's value replaces the fit
      EXPECT_FALSE(patchOf(*s).numbers[i].has_value()) << f.name;
    else
      EXPECT_EQ(patchOf(*s).numbers[i], value) << f.name;  // undo and lessons carry it back

    // Just outside the range: refused, naming the field and the range.
    const bool whole = f.kind != NumberKind::Real;
    const double below = whole ? f.lo - 1 : std::nextafter(f.lo, -INFINITY);
    const double above = whole ? f.hi + 1 : std::nextafter(f.hi, INFINITY);
    for (double bad : {below, above}) {
      const std::string error = readOne(f.name, bad, p);
      EXPECT_EQ(error.rfind(std::string(f.name) + ": ", 0), 0u) << f.name << " " << bad << ": " << error;
      EXPECT_NE(error.find("out of range"), std::string::npos) << f.name << ": " << error;
    }
  }
}

TEST(StateFields, MatricesAreReadAppliedAndCarriedInPatches) {
  for (int i = 0; i < kMatrixFieldCount; ++i) {
    const MatrixField& m = kMatrixFields[i];
    auto s = freshState();
    json given = json::array();
    for (int k = 0; k < 16; ++k) given.push_back(k + 0.5);
    StatePatch p;
    ASSERT_EQ(readOne(m.name, given, p), "") << m.name;
    applyPatch(*s, p);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m.in(s->mats)[k], k + 0.5f) << m.name << "[" << k << "]";
    const Matrices defaults;
    for (int other = 0; other < kMatrixFieldCount; ++other) {  // the others keep their defaults
      if (other == i) continue;
      const float* kept = kMatrixFields[other].in(s->mats);
      EXPECT_TRUE(std::equal(kept, kept + 16, kMatrixFields[other].in(defaults))) << kMatrixFields[other].name;
    }
    EXPECT_EQ(stateJson(*s)[m.name], given) << m.name;
    EXPECT_EQ((*patchOf(*s).matrices[i])[3], 3.5f) << m.name;
    given[5] = 1e39;  // beyond float
    EXPECT_EQ(readOne(m.name, given, p).rfind(std::string(m.name) + "[5]: ", 0), 0u) << m.name;
  }
}

// Every name --describe-state calls saved, and no other field of the dump,
// changes the state when a state file gives it.
TEST(StateFields, TheDescriptionNamesExactlyTheFieldsTheReaderReads) {
  const nlohmann::ordered_json d = describeState();
  std::set<std::string> saved;
  for (const auto& r : d["flags"])
    if (r["saved"]) saved.insert(r["name"]);
  for (const auto& r : d["fields"])
    if (r["saved"]) saved.insert(r["name"]);
  for (const auto& m : d["matrices"]) saved.insert(m["name"]);
  for (const auto& sh : d["shapes"])
    for (const char* k : {"select", "samples", "controls", "base"}) saved.insert(sh[k]);
  saved.insert(d["prediction"]["name"]);
  ASSERT_EQ(d["fields"].size(), static_cast<std::size_t>(kNumberFieldCount));

  const auto s = freshState();
  const nlohmann::ordered_json dump = stateJson(*s);
  std::set<std::string> read;
  for (const auto& [key, value] : dump.items()) {
    StatePatch p;
    ASSERT_EQ(readOne(key, value, p), "") << key;  // a dump's own values are all acceptable
    if (!emptyPatch(p)) read.insert(key);
  }
  EXPECT_EQ(read, saved);

  // The constants lessons are built with.
  EXPECT_EQ(d["constants"]["samples"], kSamples);
  EXPECT_EQ(d["constants"]["step"], StepWidth);
  EXPECT_EQ(d["shapes"][0]["start"], s->an.funcF[0].abscissa);
  EXPECT_EQ(d["shapes"][1]["start"], s->an.funcG[0].abscissa);
  EXPECT_EQ(d["stateFormat"], kStateFormat);
  // Every spectrum of the curve table, by the name of its flag.
  std::set<std::string> spectrumFlags, tableFlags;
  for (const auto& sp : d["spectra"]) spectrumFlags.insert(sp["flag"]);
  for (const CurveRow& sp : kSpectra) tableFlags.insert(flagRow(sp.flag)->name);
  EXPECT_EQ(spectrumFlags, tableFlags);
  EXPECT_EQ(spectrumFlags.size(), std::size(kSpectra)) << "one flag per spectrum";
}

}  // namespace
