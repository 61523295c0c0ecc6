// The state as a link: every kind of state comes back field for field;
// a cut, changed or out-of-range link is refused with a message and
// changes nothing; the sizes stay within what an address holds; a lesson's
// step comes back with its caption bar.
#include "app/lecture_keys.h"
#include "app/user_state.h"
#include "formats/dump.h"
#include "formats/state_file.h"
#include "formats/state_link.h"
#include "model/commands.h"
#include "model/standard_views.h"
#include "theorems/theorem_table.h"
#include "tests/unit/state_sessions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using ojson = nlohmann::ordered_json;

// Gives the caller sole ownership of a state just set by deFault. Both sides of a comparison start
// here: a link of an unchanged state is only its tag and check, so a field it leaves out comes
// back right only if the loading side starts from the same defaults.
std::unique_ptr<AppState> freshState() {
  auto s = std::make_unique<AppState>();
  deFault(*s);
  return s;
}

// A rough hand drawing over the whole of F or G: every sample a value of
// its own, as a shaking hand gives.
void drawRough(AppState& s, Curve c, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> value(-1.7, 2.3);
  const double start = c == Curve::F ? -2.0 : 2.0;
  beginStroke(s, c);
  // The jitter is 0.004 times 0 to 4, at most 0.016. That is under half the sample step of 1/30
  // (about 0.0167), so the x of point k stays nearer to k/30 than to its neighbours and the stroke
  // always moves to the right.
  for (int k = 0; k < kSamples; ++k) strokePoint(s, start + k / 30.0 + 0.004 * (rng() % 5), value(rng));
  endStroke(s);
}

// Every patchable flag away from its default, every saved number at an
// odd value, every matrix turned: the most a link of built-in shapes says.
void everythingChanged(AppState& s) {
  // Each flag moves up by one and wraps at its number of values: a two-valued flag goes 0 to 1 or
  // 1 to 0. Rows with fewer than two values are skipped because the wrap would bring them back to
  // the same place.
  for (const FlagRow& r : kFlagRows)
    if (patchable(r) && r.values >= 2) s.flags.*r.member = (s.flags.*r.member + 1) % r.values;
  // SizesStayWithinWhatAnAddressHolds looks for this number in the link as 1.25e-07, so a change
  // here must be made there too.
  s.view.speed = 1.25e-7;
  s.view.torq = -1.98765432109876;
  s.view.zoom = 3.14159265358979;
  s.view.creep = 2.718281828459045;
  // The shifts are written straight into ctl, not through shiftEdit. The two showShifted calls and
  // computeAll at the end must therefore follow, so that the samples and what is computed from
  // them agree with the new shifts.
  s.ctl.shiftF = -kMaxShift;
  s.ctl.shiftG = 17;
  s.play.speed = kPlaySpeedMax / 3;
  // The index and the first letter of the matrix's name both enter the sine, so a transposed
  // matrix, or two swapped ones whose names start with different letters, shows up as a
  // difference.
  for (const MatrixField& m : kMatrixFields)
    for (int i = 0; i < 16; ++i) m.in(s.mats)[i] = std::sin(1.234567f * (i + 1) + m.name[0]);
  showShifted(s.ctl, s.an, Curve::F);
  showShifted(s.ctl, s.an, Curve::G);
  computeAll(s.an);
}

// One way to reach a state. The name appears in the failure messages, and make is handed a state
// fresh from the defaults, so no case depends on the ones before it.
struct LinkCase {
  const char* name;
  std::function<void(AppState&)> make;
};

const LinkCase kCases[] = {
    {"defaults", [](AppState&) {}},
    {"shapes 3 and 5", [](AppState& s) { selectShape(s, Curve::F, 3); selectShape(s, Curve::G, 5); }},
    {"shifted", [](AppState& s) { selectShape(s, Curve::F, 2); shiftEdit(s, Curve::F, -40); shiftEdit(s, Curve::G, 55); }},
    {"flags, numbers, matrices", everythingChanged},
    {"three-quarter view, zoomed", [](AppState& s) { toggleThreeQuarterView(s); s.view.zoom = 0.5; }},
    {"control points dragged", [](AppState& s) {
       // 0.8125 is exact as a float and -1.3 is not, so both an exact and a rounded control value
       // have to survive the link.
       editControlPoint(s, 1, 4, 0.8125f);
       editControlPoint(s, 2, 9, -1.3f);
       shiftEdit(s, Curve::G, -12);
     }},
    {"drawn, then a control point dragged", [](AppState& s) { drawRough(s, Curve::G, 7); editControlPoint(s, 2, 3, 0.5f); }},
    {"both drawn rough and shifted", [](AppState& s) {
       drawRough(s, Curve::F, 1);
       drawRough(s, Curve::G, 2);
       shiftEdit(s, Curve::F, 30);
       // This must run after the strokes and has the last word on the shifts: it sets shiftF to
       // -kMaxShift and shiftG to 17, whatever the shiftEdit above left there.
       everythingChanged(s);
     }},
    {"samples and control points that do not follow each other", [](AppState& s) {
       StatePatch p;
       ShapePatch g;
       // The optionals start empty and must be given their arrays before the loops below
       // dereference them.
       g.values.emplace();
       g.controls.emplace();
       // Samples follow a cosine while the control points rise in a straight line, so neither can
       // be worked out from the other and the link has to carry both.
       for (int i = 0; i < kSamples; ++i) (*g.values)[i] = std::cos(i * 0.37);
       for (int i = 0; i < kControlPoints; ++i) (*g.controls)[i] = 0.1 * i;
       p.shapes[1] = g;
       applyPatch(s, p);
     }},
    {"random session 1", [](AppState& s) { randomSession(s, 1); }},
    {"random session 42", [](AppState& s) { randomSession(s, 42); }},
};

// The state a link gives, applied to the defaults as --load applies it.
std::unique_ptr<AppState> loadedFrom(const std::string& link) {
  // Failures are recorded with EXPECT because the ASSERT macros need a function that returns void.
  // After a refusal the run goes on and returns t as it then stands. The lesson session is local,
  // so an opened lesson is dropped on return.
  auto t = freshState();
  LinkedState ls;
  std::string error;
  EXPECT_TRUE(parseStateLink(link, ls, error)) << error;
  std::optional<LessonSession> session;
  EXPECT_TRUE(applyLinkedState(*t, session, ls, error)) << error;
  return t;
}

// Walks the fields of s in its saved form and looks each up in the full dump of t. Fields found
// only in the dump of t are not compared. Values must be exactly equal, with no tolerance, so a
// number that loses a digit in the link fails.
void expectSameState(const AppState& s, const AppState& t, const std::string& what) {
  const ojson want = savedStateJson(s), got = stateJson(t);
  for (const auto& [key, value] : want.items()) {
    if (key == "format" || !restored(key)) continue;
    // Must come before the lookup below: got is const, and indexing a const JSON object with a
    // missing key is undefined behaviour. A failure here leaves this function only; the calling
    // test goes on.
    ASSERT_TRUE(got.contains(key)) << key;
    EXPECT_EQ(got[key], value) << what << ", field " << key;
  }
}

TEST(StateLink, EveryKindOfStateComesBackFieldForField) {
  for (const LinkCase& c : kCases) {
    auto s = freshState();
    c.make(*s);
    const std::string link = stateLink(*s, "");
    expectSameState(*s, *loadedFrom(link), c.name);
    // the whole address works as the part after '#'
    expectSameState(*s, *loadedFrom("https://example.org/vexoskel.html?keys=4#" + link), c.name);
  }
}

// A state such as a class reaches: a random session, then shifts, strokes,
// the panel's refit switched off before an edit, an exercise with a drawn
// (and perhaps checked) prediction, all picked by the seed.
void classroomState(AppState& s, unsigned seed) {
  // A generator separate from the one inside randomSession, so the picks below stay the same for a
  // seed however many numbers the session draws.
  std::mt19937 rng(seed);
  randomSession(s, seed);
  // The shift runs from -100 to 99. The cast comes before the subtraction because the generator's
  // numbers are unsigned and would wrap round instead of going negative.
  if (rng() % 2) shiftEdit(s, rng() % 2 ? Curve::F : Curve::G, static_cast<int>(rng() % 200) - 100);
  if (rng() % 3 == 0) drawRough(s, rng() % 2 ? Curve::F : Curve::G, seed);
  if (rng() % 3 == 0) {  // c, then an edit the panel does not refit to
    s.flags.scaleconvolution = 0;
    editControlPoint(s, 1 + static_cast<int>(rng() % 2), static_cast<int>(rng() % kControlPoints), 0.75f);
  }
  if (rng() % 2) {
    StatePatch p;
    // Picks a kind from 1 to kExerciseKinds - 1, leaving out 0. The patch must be applied before
    // beginPrediction and before the row is read, since the row is chosen by the state's exercise
    // kind.
    p.numbers[numberFieldIndex("exercise")] = 1 + rng() % (kExerciseKinds - 1);
    applyPatch(s, p);
    beginPrediction(s);
    const ExerciseRow& row = exerciseRow(s.exercise.kind);
    // The stroke ends 40 to 119 samples after its start, but never past the row's last sample.
    // With 121 samples and from = 100, to becomes 120 and the loop gives the 7 points 100, 103 ..
    // 118; a start at the last sample gives a single point.
    const int from = static_cast<int>(rng() % row.samples), to = std::min(row.samples - 1, from + 40 + static_cast<int>(rng() % 80));
    for (int k = from; k <= to; k += 3) predictionPoint(s, row.x0 + k / 30.0, 0.01 * static_cast<int>(rng() % 300));
    endPrediction(s);
    if (rng() % 2) checkExercise(s);
  }
}

TEST(StateLink, AHundredClassroomStatesComeBackWithTheirScalesAndPredictions) {
  // These counters keep the test from passing emptily: if the seeds stopped reaching a kind of
  // state, its count would fall below the bound at the end. The commas and equals signs in the
  // searches make them match whole field names.
  int withPrediction = 0, withOwnScale = 0, withOwnPanel = 0;
  for (unsigned seed = 0; seed < 100; ++seed) {
    auto s = freshState();
    classroomState(*s, seed);
    const std::string link = stateLink(*s, "");
    // The reader refuses anything longer than kMaxLinkLength, so a longer link could never be
    // loaded again.
    ASSERT_LE(link.size(), kMaxLinkLength) << "seed " << seed;
    expectSameState(*s, *loadedFrom(link), "seed " + std::to_string(seed));
    withPrediction += link.find(",prediction=") != std::string::npos;
    withOwnScale += link.find(",MY_3=") != std::string::npos;
    withOwnPanel += link.find(",CMY=") != std::string::npos;
  }
  // The table reaches every kind of state it is meant to.
  EXPECT_GT(withPrediction, 10);
  EXPECT_GT(withOwnScale, 10);
  EXPECT_GT(withOwnPanel, 5);
}

TEST(StateLink, AShiftedOutFunctionGivesAFiniteViewThatComesBack) {
  auto s = freshState();
  s->flags.drawfhat = s->flags.drawghat = 1;
  s->ctl.shiftG = kMaxShift;  // as a saved state may hold it: G all 0, every imaginary part 0
  // The shift was set directly, so each stage is run by hand, and in this order: the shifted
  // samples, then the analysis of them, then the 3D scale, which is fitted to that analysis.
  showShifted(s->ctl, s->an, Curve::G);
  computeAll(s->an);
  compute3DScale(s->scale3d, s->an);
  for (const double v : {s->scale3d.MX_3, s->scale3d.BX_3, s->scale3d.MY_3, s->scale3d.BY_3, s->scale3d.MZ_3,
                         s->scale3d.BZ_3})
    EXPECT_TRUE(std::isfinite(v)) << v;
  const ojson dump = stateJson(*s);
  EXPECT_TRUE(dump["MZ_3"].is_number_float()) << dump["MZ_3"];
  expectSameState(*s, *loadedFrom(stateLink(*s, "")), "G shifted out");
}

// Takes a good link with an exercise and a prediction, cuts out the exercise field and signs the
// rest again. The check then matches, so the refusal has to come from the missing exercise and not
// from the altered text.
TEST(StateLink, ALinkWithAPredictionButNoExerciseIsRefused) {
  auto s = freshState();
  StatePatch p;
  p.numbers[numberFieldIndex("exercise")] = kExerciseFG;
  applyPatch(*s, p);
  beginPrediction(*s);
  predictionPoint(*s, 1.0, 0.5);
  predictionPoint(*s, 3.0, 0.5);
  endPrediction(*s);
  std::string link = stateLink(*s, "");
  const std::size_t at = link.find(",exercise=1");
  ASSERT_NE(at, std::string::npos) << link;
  std::string body = link.substr(0, link.rfind(",check="));
  // The position was found in the whole link but holds for the body too, because the body is the
  // link's beginning with only the check taken off.
  body.erase(at, std::string(",exercise=1").size());
  LinkedState ls;
  std::string error;
  EXPECT_FALSE(parseStateLink(body + ",check=" + linkCheck(body), ls, error));
  EXPECT_NE(error.find("prediction"), std::string::npos) << error;
}

TEST(StateLink, EveryPairOfBuiltInShapesComesBack) {
  for (int f = 0; f < shapeCount(); ++f)
    for (int g = 0; g < shapeCount(); ++g) {
      // A new state for each pair, so that nothing left by the previous choice can reach this
      // link.
      auto s = freshState();
      selectShape(*s, Curve::F, f);
      selectShape(*s, Curve::G, g);
      const std::string link = stateLink(*s, "");
      EXPECT_EQ(link.find("controlF"), std::string::npos) << "a built-in shape needs only its index";
      expectSameState(*s, *loadedFrom(link), "shapes " + std::to_string(f) + ", " + std::to_string(g));
    }
}

TEST(StateLink, SizesStayWithinWhatAnAddressHolds) {
  auto builtIn = freshState();
  everythingChanged(*builtIn);
  // The highest index has the longest decimal text, which makes this the costliest choice among
  // the built-in shapes.
  selectShape(*builtIn, Curve::F, shapeCount() - 1);
  auto controls = freshState();
  everythingChanged(*controls);
  for (int k = 0; k < kControlPoints; ++k) {
    editControlPoint(*controls, 1, k, 0.1f * k + 0.0123f);
    editControlPoint(*controls, 2, k, -0.07f * k - 0.0456f);
  }
  auto drawn = freshState();
  everythingChanged(*drawn);
  drawRough(*drawn, Curve::F, 11);
  drawRough(*drawn, Curve::G, 12);
  shiftEdit(*drawn, Curve::G, 25);  // the base then differs from what shows
  // the most a link carries: both groups whole (samples, control points and
  // a base that do not follow each other), as only a hand-written file gives
  auto whole = freshState();
  everythingChanged(*whole);
  StatePatch p;
  // The loop takes a reference because the finished group is assigned back into the patch; with a
  // copy the patch would stay empty.
  for (auto& group : p.shapes) {
    ShapePatch g;
    g.values.emplace();
    g.base.emplace();
    g.controls.emplace();
    // Samples and base use different frequencies and scales, so neither is a shifted copy of the
    // other, and the divisions give values with long fractions.
    for (int i = 0; i < kSamples; ++i) (*g.values)[i] = std::sin(i * 1.37) / 3, (*g.base)[i] = std::cos(i * 2.1) / 7;
    for (int i = 0; i < kControlPoints; ++i) (*g.controls)[i] = 0.1 * i + 1 / 3.0;
    group = g;
  }
  applyPatch(*whole, p);
  const std::string wholeLink = stateLink(*whole, "box-triangle");
  // Makes sure the samples really are in the link; without them the size limit below would say
  // little.
  EXPECT_NE(wholeLink.find(",funcG="), std::string::npos);
  EXPECT_LE(wholeLink.size(), 8000u);
  expectSameState(*whole, *loadedFrom(wholeLink), "whole groups");
  // The lesson's name is passed in so that its text counts towards the sizes.
  const std::size_t builtInSize = stateLink(*builtIn, "box-triangle").size();
  const std::size_t controlSize = stateLink(*controls, "box-triangle").size();
  const std::size_t drawnSize = stateLink(*drawn, "box-triangle").size();
  EXPECT_LE(builtInSize, 2000u);
  EXPECT_LE(controlSize, 2000u);
  EXPECT_LE(drawnSize, 8000u);
  EXPECT_EQ(stateLink(*freshState(), ""), "vexo1,check=" + linkCheck("vexo1")) << "the defaults are the tag alone";
  const std::string link = stateLink(*builtIn, "");
  EXPECT_NE(link.find(",speed=1.25e-07,"), std::string::npos) << link;
  EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.,="), std::string::npos)
      << "only characters an address's query and a shell keep as they are";
  // Recorded properties go into the test report and decide nothing; they let the sizes be followed
  // as the format changes.
  RecordProperty("built_in_chars", static_cast<int>(builtInSize));
  RecordProperty("control_chars", static_cast<int>(controlSize));
  RecordProperty("drawn_chars", static_cast<int>(drawnSize));
  RecordProperty("whole_chars", static_cast<int>(wholeLink.size()));
}

std::string refusal(const std::string& link) {
  LinkedState ls;
  // A step in a link must lie in 1 .. 200, so -7 cannot come from parsing. If the reader wrote a
  // step before refusing the link, the comparison below would show it.
  ls.step = -7;
  std::string error;
  EXPECT_FALSE(parseStateLink(link, ls, error)) << link;
  EXPECT_EQ(ls.step, -7) << "a refused link leaves the output as it was";
  return error;
}

TEST(StateLink, ACutLinkIsRefusedAtEveryLength) {
  auto small = freshState();
  selectShape(*small, Curve::F, 2);
  small->flags.drawfhat = 1;
  auto drawn = freshState();
  drawRough(*drawn, Curve::F, 3);
  toggleThreeQuarterView(*drawn);
  // One short link and one that carries a drawn curve, so the cuts fall inside plain numbers as
  // well as inside encoded samples.
  for (const AppState* s : {small.get(), drawn.get()}) {
    const std::string link = stateLink(*s, "");
    // Starts at the empty text and stops one short of the full length, since the whole link is
    // valid.
    for (std::size_t n = 0; n < link.size(); ++n) {
      const std::string error = refusal(link.substr(0, n));
      EXPECT_EQ(error.rfind("link: ", 0), 0u) << n << ": " << error;
    }
  }
  const std::string link = stateLink(*small, "");
  // The ending is ",check=" and eight characters, 15 in all. Cutting 20 takes it away whole along
  // with 5 characters of the body, while cutting 1 leaves the marker with a shortened value; hence
  // the two different messages.
  EXPECT_EQ(refusal(link.substr(0, link.size() - 20)), "link: it is cut short: its check at the end is missing");
  EXPECT_EQ(refusal(link.substr(0, link.size() - 1)), "link: it is cut short or was changed: its check does not match");
}

// A link whose check is right for a body written by hand: what a reader
// sees when the text is well formed but its values are not.
std::string signedLink(const std::string& body) { return body + ",check=" + linkCheck(body); }

TEST(StateLink, BadValuesAndCharactersAreRefusedNamingTheField) {
  // Writing a state with a NaN still gives a link; it is the reader that refuses it, naming the
  // element by its index from 0.
  const std::string nanAff = [] {
    auto s = freshState();
    s->mats.aff[5] = std::numeric_limits<float>::quiet_NaN();
    return stateLink(*s, "");
  }();
  // Messages are compared whole, so rewording one means changing it here. Positions count from 1:
  // in "vexo1,zoom=2 " the space is character 13. The tests also fix an order: a forbidden
  // character is reported even though the check 00000000 is wrong, and a wrong check is reported
  // before any field is read. For aff, 4 base64 characters hold 24 bits, or 3 bytes, against 16
  // floats of 4 bytes.
  const struct {
    std::string link;
    std::string error;
  } cases[] = {
      {signedLink("vexo1,zoom=500"), "link: zoom: 500 is out of range 0.001 .. 99"},
      {signedLink("vexo1,shiftF=2.5"), "link: shiftF: 2.5 is not a whole number"},
      {signedLink("vexo1,selectF=" + std::to_string(shapeCount())),
       "link: selectF: " + std::to_string(shapeCount()) + " is out of range 0 .. " + std::to_string(shapeCount() - 1)},
      {signedLink("vexo1,drawfhat=2"), "link: drawfhat: 2 is out of range 0 .. 1"},
      {signedLink("vexo1,wfar=0.01"), "link: wfar: the far distance wfar must lie beyond the near distance mysiz * focal = 0.02"},
      {signedLink("vexo1,speed=1e999"), "link: speed: the number is too large"},
      {signedLink("vexo1,speed=0x10"), "link: speed: expected a number, found '0x10'"},
      {signedLink("vexo1,speed="), "link: speed: expected a number, found ''"},
      {nanAff, "link: aff[5]: the number is too large"},
      {signedLink("vexo1,aff=AAAA"), "link: aff: expected 16 numbers (64 bytes), found 3 bytes"},
      {signedLink("vexo1,controlF=AAB"), "link: controlF: the base64url text does not end on a whole byte"},
      {signedLink("vexo1,controlF=fwAAAAAAAAAA"), "link: controlF: expected 13 numbers, found more"},  // a run of 128
      {signedLink("vexo1,baseG=gAAAAAA"), "link: baseG: expected 121 numbers: the text ends inside a value"},
      {signedLink("vexo1,funcF=AQAAAAAAAAAA"), "link: funcF: expected 121 numbers, found 2"},
      {signedLink("vexo1,xwide=100"), "link: xwide: not a field a link carries"},
      {signedLink("vexo1,dragmode=1"), "link: dragmode: not a field a link carries"},
      {signedLink("vexo1,format=1"), "link: format: not a field a link carries (the tag gives it)"},
      {signedLink("vexo1,zoom=2,zoom=3"), "link: zoom: given twice"},
      {signedLink("vexo1,zoom"), "link: expected NAME=VALUE, found 'zoom'"},
      {signedLink("vexo1,step=2"), "link: step: given without a lesson"},
      {signedLink("vexo1,lesson=box-triangle,step="), "link: step: expected a number, found ''"},
      {signedLink("vexo1,lesson=box-triangle,step=2,step=2"), "link: step: given twice"},
      {signedLink("vexo1,lesson=box-triangle,step=0"), "link: step: 0 is out of range 1 .. 200"},
      {signedLink("vexo1,lesson="), "link: lesson: '' is not a lesson's name"},
      {signedLink("vexo1,lesson=" + std::string(65, 'a')), "link: lesson: '" + std::string(40, 'a') + "...' is not a lesson's name"},
      {signedLink("vexo1,lesson=../etc"), "link: the character '/' at position 16 cannot be in a link (was it changed or cut?)"},
      {signedLink("vexo2,zoom=2"), "link: made by a newer vexoSkel (link format 2; this one reads 1)"},
      {signedLink("vexo0,zoom=2"), "link: link format 0 is not one this program reads"},
      {"vexo1,zoom=2 ,check=00000000", "link: the character byte 32 at position 13 cannot be in a link (was it changed or cut?)"},
      {"vexo1,zoom=2;check=00000000", "link: the character ';' at position 13 cannot be in a link (was it changed or cut?)"},
      {signedLink("vexo1,zoom=2").replace(10, 1, "3"), "link: it is cut short or was changed: its check does not match"},
      {"state.json", "link: it does not start with vexo1"},
      {"", "link: it does not start with vexo1"},
      {"vexo1" + std::string(kMaxLinkLength, 'A'), "link: longer than 16384 characters: not a link this program writes"},
  };
  // The printed text is cut to 80 characters because one of the links is longer than
  // kMaxLinkLength.
  for (const auto& c : cases) EXPECT_EQ(refusal(c.link), c.error) << c.link.substr(0, 80);
}

TEST(StateLink, WhatLooksLikeALink) {
  EXPECT_TRUE(isStateLink("vexo1,check=12345678"));
  EXPECT_TRUE(isStateLink("http://127.0.0.1:8080/vexoskel.html#vexo1,zoom=2"));
  EXPECT_TRUE(isStateLink("vexo7"));  // a later format: read as a link, refused as one
  // Starts with the same four letters as the tag but has no digit after them, so it stays a file
  // name.
  EXPECT_FALSE(isStateLink("vexoskel-state-001.json"));
  EXPECT_FALSE(isStateLink("saved/state.json"));
  EXPECT_FALSE(isStateLink("http://127.0.0.1:8080/vexoskel.html#top"));
  // The text is split at the first '#', and a later one stays in the link for the reader to judge.
  EXPECT_EQ(linkText("a/b.html#vexo1,x#y"), "vexo1,x#y");
}

TEST(StateLink, ALessonStepComesBackWithItsCaptionBar) {
  auto s = freshState();
  std::optional<LessonSession> session;
  LessonSession ls;
  std::string error;
  ASSERT_TRUE(openLesson(ls, "box-triangle", *s, error)) << error;
  // goToStep counts from 0 while the link and the caption bar count from 1, so index 2 here is
  // step=3 below.
  ASSERT_TRUE(goToStep(ls, *s, 2, StepFrom::Current, error)) << error;
  session = ls;
  s->flags.shadows = 1 - s->flags.shadows;  // the user's own change on top of the step
  const std::string name = linkLessonName(session);
  EXPECT_EQ(name, "box-triangle");
  const std::string link = stateLink(*s, name);
  EXPECT_NE(link.find(",lesson=box-triangle,step=3,"), std::string::npos) << link;

  auto t = freshState();
  std::optional<LessonSession> opened;
  LinkedState linked;
  ASSERT_TRUE(parseStateLink(link, linked, error)) << error;
  ASSERT_TRUE(applyLinkedState(*t, opened, linked, error)) << error;
  expectSameState(*s, *t, "lesson step 3");
  EXPECT_EQ(t->lecture.lesson.step, 3);
  EXPECT_EQ(t->lecture.lesson.caption, s->lecture.lesson.caption);
  EXPECT_EQ(t->lecture.lesson.title, s->lecture.lesson.title);
  ASSERT_TRUE(opened.has_value());
  EXPECT_TRUE(t->history.undo.empty()) << "opening a link is where the session starts";
  Lecture lecture;
  lecture.lesson = opened;
  // The session taken over from the link has to be a working one: the key moves it from step 3 to
  // step 4.
  lectureKey(*t, lecture, 'n');  // n goes on from the linked step
  EXPECT_EQ(t->lecture.lesson.step, 4);

  // a link without a lesson closes the one open
  std::string error2;
  ASSERT_TRUE(loadLinkText(*t, lecture.lesson, stateLink(*freshState(), ""), error2)) << error2;
  EXPECT_FALSE(lecture.lesson.has_value());
  EXPECT_EQ(t->lecture.lesson.steps, 0);

  // a lesson from a file of one's own is not named: another computer lacks it
  LessonSession own = ls;
  // Only the path changes and the lesson's own name stays, so the empty result shows that the path
  // decides whether a lesson is named.
  own.path = "/tmp/mine/box-triangle.json";
  EXPECT_EQ(linkLessonName(own), "");
  EXPECT_EQ(linkLessonName(std::nullopt), "");
}

TEST(StateLink, AnUnknownLessonOrAStepBeyondItChangesNothing) {
  // Both bodies are well formed and pass parsing, as 200 is the highest step the reader accepts;
  // they fail only when the lesson is looked up. The zoom=2 in front would show if fields were
  // applied before the lesson was known to be good. The pair type is spelled out once so that the
  // list's element type can be deduced.
  for (const auto& [body, error] : {
           std::pair<std::string, std::string>{"vexo1,zoom=2,lesson=no-such-lesson,step=1",
                                               "link: lesson: no shipped lesson is called 'no-such-lesson'"},
           {"vexo1,zoom=2,lesson=box-triangle,step=200", "link: step: 200 is beyond the lesson's"},
       }) {
    auto s = freshState();
    std::optional<LessonSession> session;
    std::string why;
    EXPECT_FALSE(loadLinkText(*s, session, signedLink(body), why));
    // Only the beginning is compared, because the message goes on after these words in the second
    // case.
    EXPECT_EQ(why.rfind(error, 0), 0u) << why;
    EXPECT_EQ(s->lecture.notice.text, why);
    EXPECT_FALSE(session.has_value());
    EXPECT_EQ(s->view.zoom, freshState()->view.zoom);
    EXPECT_EQ(s->lecture.lesson.steps, 0);
    EXPECT_TRUE(s->history.undo.empty());
  }
}

TEST(StateLink, LoadingALinkWhileRunningIsOneUndoStep) {
  auto s = freshState();
  selectShape(*s, Curve::G, 4);
  s->flags.drawfghat = 1;
  const std::string link = stateLink(*s, "");
  auto t = freshState();
  std::optional<LessonSession> session;
  std::string error;
  ASSERT_TRUE(loadLinkText(*t, session, link, error)) << error;
  EXPECT_EQ(t->lecture.notice.text, "loaded the state from the link");
  expectSameState(*s, *t, "loaded");
  // The link changed both a shape and a flag, and a single undo has to take back the two together.
  ASSERT_TRUE(undoEdit(*t));
  expectSameState(*freshState(), *t, "undone");
}

}  // namespace
