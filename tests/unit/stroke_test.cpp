// Drawing F and G by hand: a stroke sets the samples along the pointer's
// path with no gaps, is one undo step, derives the control points as a
// built-in shape does, leaves the analysis to run once per frame, and
// survives a saved state.
#include "formats/dump.h"
#include "formats/state_file.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "theorems/theorem_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<AppState> freshState() {
  auto s = std::make_unique<AppState>();  // some 100 kB: not on the stack
  deFault(*s);
  return s;
}

// Abscissa of sample k of G.
double onG(double k) { return 2.0 + k * StepWidth; }

// The analysis and the control points, byte for byte.
bool sameShapes(const AppState& a, const AppState& b) {
  return std::memcmp(&a.an, &b.an, sizeof a.an) == 0 && std::memcmp(&a.ctl, &b.ctl, sizeof a.ctl) == 0;
}

// Strokes given as points (x, value) and the samples they must leave: each
// point after the first joins the previous one by a straight line, however
// far apart, in either direction, and the grid's ends cut it.
TEST(Stroke, EverySampleAlongThePathTakesTheLineBetweenPoints) {
  struct Point {
    double x, value;
  };
  struct Case {
    const char* name;
    std::vector<Point> points;
    double (*expected)(int k);  // NaN: the sample keeps the constant shape's 1
  } cases[] = {
      {"one jump across the whole grid", {{onG(0), 1}, {onG(120), 3}}, [](int k) { return 1 + 2 * k / 120.0; }},
      {"right to left", {{onG(90), -2}, {onG(30), 2}},
       [](int k) { return k < 30 || k > 90 ? NAN : 2 - 4 * (k - 30) / 60.0; }},
      {"a single point sets the nearest sample", {{onG(40.3), 5}}, [](int k) { return k == 40 ? 5.0 : NAN; }},
      {"three points, a corner in the middle", {{onG(0), 0}, {onG(60), 6}, {onG(120), 0}},
       [](int k) { return k <= 60 ? k / 10.0 : (120 - k) / 10.0; }},
      {"from outside the grid", {{onG(-60), 0}, {onG(60), 6}},  // the line reaches sample 0 at 3
       [](int k) { return k > 60 ? NAN : 3 + 3 * k / 60.0; }},
      {"wholly outside", {{1.0, 9}, {1.5, 9}}, [](int) { return static_cast<double>(NAN); }},
  };
  for (const Case& c : cases) {
    auto s = freshState();
    beginStroke(*s, Curve::G);
    for (const Point& p : c.points) strokePoint(*s, p.x, p.value);
    endStroke(*s);
    for (int k = 0; k < kSamples; ++k) {
      const double want = c.expected(k);
      EXPECT_NEAR(s->an.funcG[k].value, std::isnan(want) ? 1.0 : want, 1e-12) << c.name << ", sample " << k;
      EXPECT_EQ(s->ctl.pickG[k].value, s->an.funcG[k].value);
    }
    for (const SamplePair& f : s->an.funcF) EXPECT_EQ(f.value, 1.0) << c.name << ": F is not drawn";
  }
}

TEST(Stroke, PointsWithoutAStrokeOrNotFiniteChangeNothing) {
  auto s = freshState();
  auto untouched = freshState();
  strokePoint(*s, onG(10), 4);  // no stroke under way
  endStroke(*s);
  EXPECT_TRUE(sameShapes(*s, *untouched));
  EXPECT_TRUE(s->history.undo.empty());
  beginStroke(*s, Curve::F);
  strokePoint(*s, NAN, 4);
  strokePoint(*s, 0.0, std::numeric_limits<double>::infinity());
  endStroke(*s);
  EXPECT_TRUE(sameShapes(*s, *untouched));
  beginStroke(*s, Curve::F);
  strokePoint(*s, 0.0, 1e300);  // kept within what a saved state takes back
  endStroke(*s);
  EXPECT_EQ(s->an.funcF[60].value, kPatchMaxSample);
}

TEST(Stroke, AStrokeIsOneUndoStepAndUndoBringsBackTheFunctionBeforeIt) {
  auto s = freshState();
  selectShape(*s, Curve::F, 1);
  auto before = freshState();
  selectShape(*before, Curve::F, 1);
  beginStroke(*s, Curve::F);
  for (int i = 0; i <= 40; ++i) strokePoint(*s, -2 + i * 0.1, std::sin(i * 0.3));
  endStroke(*s);
  ASSERT_FALSE(sameShapes(*s, *before));
  AppState drawn = *s;
  EXPECT_EQ(s->history.undo.size(), 1u);
  keyboard(*s, 'u');
  EXPECT_TRUE(sameShapes(*s, *before));
  keyboard(*s, 'U');
  EXPECT_TRUE(sameShapes(*s, drawn));
  beginStroke(*s, Curve::G);  // each stroke its own step
  strokePoint(*s, 3, 2);
  endStroke(*s);
  EXPECT_EQ(s->history.undo.size(), 2u);
}

TEST(Stroke, UndoDuringAStrokeEndsIt) {
  auto s = freshState();
  beginStroke(*s, Curve::G);
  strokePoint(*s, 3, 2);
  keyboard(*s, 'u');
  EXPECT_FALSE(s->stroke.open);
  strokePoint(*s, 4, 2);  // the release's last motion, after the undo
  EXPECT_TRUE(sameShapes(*s, *freshState()));
}

TEST(Stroke, ControlPointsComeFromTheDrawnSamplesAsForABuiltInShape) {
  auto s = freshState();
  beginStroke(*s, Curve::G);
  for (int k = 0; k <= 120; k += 7) strokePoint(*s, onG(k), std::cos(k * 0.1) + 0.01 * k);
  endStroke(*s);
  Analysis a{};
  std::copy(s->an.funcF, s->an.funcF + kSamples, a.funcF);
  std::copy(s->an.funcG, s->an.funcG + kSamples, a.funcG);
  Controls derived{};
  initpoints(derived, a);  // what a built-in shape with these samples gets
  EXPECT_EQ(std::memcmp(derived.controlG, s->ctl.controlG, sizeof derived.controlG), 0);
  EXPECT_EQ(std::memcmp(derived.baseG, s->ctl.baseG, sizeof derived.baseG), 0);
  EXPECT_EQ(s->ctl.controlG[6].value, s->an.funcG[60].value);
}

TEST(Stroke, TheAnalysisWaitsForTheFrameAndRunsOnceThere) {
  auto s = freshState();
  const SpectrumTriple before = s->an.funcGhat[70];
  beginStroke(*s, Curve::G);
  for (int i = 0; i < 200; ++i) strokePoint(*s, onG(i * 0.6), 1 + (i % 7) * 0.25);  // a frame's worth and more
  EXPECT_EQ(std::memcmp(&s->an.funcGhat[70], &before, sizeof before), 0) << "no point ran the analysis";
  EXPECT_TRUE(s->stroke.analysisStale);
  EXPECT_TRUE(refreshAnalysis(*s));
  EXPECT_FALSE(refreshAnalysis(*s)) << "a second frame without points runs nothing";
  Analysis a = s->an;
  computeAll(a);
  EXPECT_EQ(std::memcmp(&a, &s->an, sizeof a), 0) << "the frame's run is the whole analysis of the drawn samples";
  strokePoint(*s, onG(100), -1);
  endStroke(*s);  // the release runs what the last frame did not
  EXPECT_FALSE(s->stroke.analysisStale);
  a = s->an;
  computeAll(a);
  EXPECT_EQ(std::memcmp(&a, &s->an, sizeof a), 0);
}

TEST(Stroke, AShiftedFunctionIsDrawnWhereItIsShown) {
  auto s = freshState();
  shiftFunction(*s, Curve::G, 30);  // samples 0..29 show nothing
  std::vector<double> values;
  for (const SamplePair& p : s->an.funcG) values.push_back(p.value);
  beginStroke(*s, Curve::G);
  EXPECT_EQ(s->ctl.shiftG, 0) << "what is shown became the base";
  for (int k = 0; k < kSamples; ++k) EXPECT_EQ(s->an.funcG[k].value, values[k]) << k;
  EXPECT_EQ(shiftOffset(s->ctl, Curve::G), 0.0);
  strokePoint(*s, onG(0), 2);
  strokePoint(*s, onG(10), 2);
  endStroke(*s);
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(s->an.funcG[k].value, 2.0) << k;
  EXPECT_EQ(s->an.funcG[20].value, 0.0);
  keyboard(*s, 'u');
  EXPECT_EQ(s->ctl.shiftG, 30) << "undo brings back the shift with the function";
}

TEST(Stroke, ADrawnFunctionComesBackFromASavedState) {
  auto s = freshState();
  beginStroke(*s, Curve::F);
  strokePoint(*s, -2, 0);
  strokePoint(*s, -1.13, 3.7);
  strokePoint(*s, 2, -0.4);
  endStroke(*s);
  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(stateJson(*s).dump(), p, error)) << error;
  auto loaded = freshState();
  applyPatch(*loaded, p);
  EXPECT_TRUE(sameShapes(*loaded, *s));
}

TEST(Stroke, DrawModeIsAFlagOnKeyD) {
  auto s = freshState();
  EXPECT_EQ(s->flags.drawmode, 0);
  keyboard(*s, 'D');
  EXPECT_EQ(s->flags.drawmode, 1);
  EXPECT_EQ(stateJson(*s)["drawmode"], 1);
  keyboard(*s, 'D');
  EXPECT_EQ(s->flags.drawmode, 0);
}

}  // namespace
