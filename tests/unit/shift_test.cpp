// Shifting F and G by whole samples: the shift theorem as the analysis
// computes it, exact return on shifting back, control points acting on the
// unshifted function, the keys with their typed amounts, and the shift kept
// by undo, the dump and saved states.
#include "formats/dump.h"
#include "formats/state_file.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "overlay/teaching_text.h"
#include "slate/picking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using ojson = nlohmann::ordered_json;

std::unique_ptr<AppState> freshState() {
  auto s = std::make_unique<AppState>();  // some 100 kB: not on the stack
  deFault(*s);
  return s;
}

// G's samples as shown, as the dump writes them.
std::vector<double> shownG(const AppState& s) {
  std::vector<double> v;
  for (const SamplePair& p : s.an.funcG) v.push_back(p.value);
  return v;
}

// A lopsided bump on G's samples 35..85 and zeros elsewhere, so that a
// shift of up to 30 samples either way moves no nonzero sample out of the
// grid or onto its ends (where the trapezoid weighs a sample half).
void lopsidedG(AppState& s) {
  StatePatch p;
  ShapePatch g;
  g.values.emplace();
  for (int k = 0; k < kSamples; ++k) {
    const double u = (k - 35) / 50.0;
    (*g.values)[k] = k > 35 && k < 85 ? u * (1 - u) * (1 - u) * (3 + std::sin(9 * u)) : 0.0;
  }
  p.shapes[static_cast<int>(Curve::G)] = g;
  applyPatch(s, p);
}

double largest(const SpectrumTriple* t, int n) {
  double m = 0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::hypot(t[i].re, t[i].im));
  return m;
}

TEST(Shift, GHatTurnsByThePhaseOfTheShiftAndFStarGMovesByIt) {
  for (const int n : {1, 7, -13, 30, -30}) {
    auto s = freshState();
    selectShape(*s, Curve::F, 1);  // the bell: every product differs
    lopsidedG(*s);
    std::vector<SpectrumTriple> ghat(s->an.funcGhat, s->an.funcGhat + kSamples);
    std::vector<SamplePair> conv(s->an.funcFandG, s->an.funcFandG + kConvSamples);
    ASSERT_TRUE(shiftFunction(*s, Curve::G, n)) << n;
    ASSERT_EQ(s->ctl.shiftG, n);

    const double top = largest(ghat.data(), kSamples);
    for (int j = 0; j < kSamples; ++j) {
      const double nu = ghat[j].freq;
      const std::complex<double> turned =
          std::complex<double>(ghat[j].re, ghat[j].im) * std::polar(1.0, -2 * PI * nu * n * StepWidth);
      EXPECT_NEAR(s->an.funcGhat[j].re, turned.real(), 1e-12 * top) << "shift " << n << ", frequency " << nu;
      EXPECT_NEAR(s->an.funcGhat[j].im, turned.imag(), 1e-12 * top) << "shift " << n << ", frequency " << nu;
    }
    double convTop = 0;
    for (const SamplePair& c : conv) convTop = std::max(convTop, std::fabs(c.value));
    ASSERT_GT(convTop, 0);
    for (int k = 0; k < kConvSamples; ++k) {
      const int from = k - n;
      const double expected = from >= 0 && from < kConvSamples ? conv[from].value : 0.0;
      EXPECT_NEAR(s->an.funcFandG[k].value, expected, 1e-12 * convTop) << "shift " << n << ", sample " << k;
      EXPECT_EQ(s->an.funcFandG[k].abscissa, conv[k].abscissa);  // the grid stays; the values move
    }
  }
}

// The state a shift may touch, byte for byte.
struct Shapes {
  std::vector<unsigned char> bytes;
  explicit Shapes(const AppState& s) {
    const auto add = [&](const void* p, std::size_t n) {
      const auto* b = static_cast<const unsigned char*>(p);
      bytes.insert(bytes.end(), b, b + n);
    };
    add(&s.an, sizeof s.an);
    add(&s.ctl, sizeof s.ctl);
  }
  bool operator==(const Shapes&) const = default;
};

TEST(Shift, ShiftingBackRestoresEverythingExactlyEvenPastTheLimit) {
  auto s = freshState();
  selectShape(*s, Curve::G, 1);  // nonzero up to its ends: those samples leave the grid
  const Shapes before(*s);
  const int outward[][2] = {{17, -17}, {-45, 45}, {500, -kMaxShownShift}};  // 500 stops at the limit
  for (const auto& [there, back] : outward) {
    shiftFunction(*s, Curve::G, there);
    EXPECT_FALSE(Shapes(*s) == before) << there;
    shiftFunction(*s, Curve::G, back);
    EXPECT_TRUE(Shapes(*s) == before) << there;
  }
  EXPECT_TRUE(shiftFunction(*s, Curve::G, kMaxShift));
  EXPECT_EQ(s->ctl.shiftG, kMaxShownShift);
  EXPECT_FALSE(shiftFunction(*s, Curve::G, 1)) << "past the limit nothing moves";
  for (int k = 0; k < kSamples; ++k)  // one sample of G stays in the window, its first
    EXPECT_EQ(s->an.funcG[k].value, k == kSamples - 1 ? s->ctl.baseG[0] : 0.0) << k;
  EXPECT_NE(s->ctl.baseG[0], 0.0);
}

// A sideways drag gives the shift from the press at every move
// (input/gestures.h): past the limit the function stops at its window's
// end, and the way back brings it to where the pointer says, so dragging
// back to the press restores it; the drag is one undo step.
TEST(Shift, ADragPastTheLimitAndBackRestoresTheFunction) {
  auto s = freshState();
  selectShape(*s, Curve::G, 1);
  shiftEdit(*s, Curve::G, 10);  // the drag starts from a shifted G
  const Shapes before(*s);
  const std::size_t steps = s->history.undo.size();
  struct Move { int fromPress, shiftG; };
  const Move moves[] = {{30, 40}, {200, kMaxShownShift}, {300, kMaxShownShift}, {100, 110}, {-400, -kMaxShownShift}, {0, 10}};
  for (const Move& m : moves) {
    dragShift(*s, Curve::G, m.fromPress);
    EXPECT_EQ(s->ctl.shiftG, m.shiftG) << m.fromPress;
    dragtrack(*s, 0, 0, 0, 0);  // the frames between the moves run the drag step, with no cube held
  }
  EXPECT_TRUE(Shapes(*s) == before);
  EXPECT_EQ(s->history.undo.size(), steps + 1);
  endDragEdit(*s);
  dragShift(*s, Curve::G, -5);  // the next drag starts where this one ended
  EXPECT_EQ(s->ctl.shiftG, 5);
  EXPECT_EQ(s->history.undo.size(), steps + 2);
}

TEST(Shift, ShownSamplesAreTheBaseMovedWithZerosWhereNothingWas) {
  auto s = freshState();
  selectShape(*s, Curve::G, 1);
  const std::vector<double> base = shownG(*s);
  shiftFunction(*s, Curve::G, 10);
  for (int k = 0; k < kSamples; ++k) {
    EXPECT_EQ(s->an.funcG[k].value, k < 10 ? 0.0 : base[k - 10]) << k;
    EXPECT_EQ(s->ctl.pickG[k].value, s->an.funcG[k].value) << "the slate draws what the analysis uses";
    EXPECT_EQ(s->an.funcG[k].abscissa, 2.0 + k * StepWidth);
  }
  for (const SamplePair& p : s->an.funcF) EXPECT_EQ(p.value, 1.0) << "F stays where it is";
}

TEST(Shift, CubesMoveWithTheCurveAndEditTheUnshiftedFunction) {
  auto shifted = freshState();
  auto plain = freshState();
  shiftFunction(*shifted, Curve::G, 15);
  EXPECT_DOUBLE_EQ(shiftOffset(shifted->ctl, Curve::G), 0.5);
  EXPECT_EQ(shiftOffset(shifted->ctl, Curve::F), 0.0);
  for (int i = 0; i < kControlPoints; ++i)
    EXPECT_EQ(shifted->ctl.controlG[i].abscissa, plain->ctl.controlG[i].abscissa) << "the points keep their grid";
  editControlPoint(*shifted, 2, 5, 0.75f);
  editControlPoint(*plain, 2, 5, 0.75f);
  for (int k = 15; k < kSamples; ++k) EXPECT_EQ(shifted->an.funcG[k].value, plain->an.funcG[k - 15].value) << k;
  shiftFunction(*shifted, Curve::G, -15);
  EXPECT_TRUE(Shapes(*shifted) == Shapes(*plain));
}

TEST(Shift, ANewShapeKeepsTheShiftsAndAResetClearsThem) {
  auto s = freshState();
  shiftFunction(*s, Curve::F, -4);
  shiftFunction(*s, Curve::G, 9);
  keyboard(*s, 'g');  // the bell, shown moved by G's shift
  auto bell = freshState();
  selectShape(*bell, Curve::G, 1);
  EXPECT_EQ(s->ctl.shiftG, 9);
  EXPECT_EQ(s->ctl.shiftF, -4);
  for (int k = 9; k < kSamples; ++k) EXPECT_EQ(s->an.funcG[k].value, bell->an.funcG[k - 9].value) << k;
  EXPECT_EQ(s->an.funcF[kSamples - 1].value, 0.0) << "F still shifted left";
  keyboard(*s, 'z');
  EXPECT_EQ(s->ctl.shiftF, 0);
  EXPECT_EQ(s->ctl.shiftG, 0);
  EXPECT_TRUE(Shapes(*s) == Shapes(*freshState()));
}

// Keys typed in order, the shifts they leave and the undo steps they record.
TEST(Shift, KeysShiftBySamplesOrByATypedAmountInUnits) {
  struct Case {
    const char* keys;
    int shiftF, shiftG, steps;
  } cases[] = {
      {"]", 0, 1, 1},        {"[", 0, -1, 1},     {"}", 1, 0, 1},       {"{", -1, 0, 1},
      {"]]]", 0, 3, 3},      {"0.5]", 0, 15, 1},  {"0.5[", 0, -15, 1},  {"-0.5]", 0, -15, 1},
      {"2}", 60, 0, 1},      {"0.5]]", 0, 16, 2},  // the amount is used once
      {"0.01]", 0, 0, 0},    {"0]", 0, 0, 0},     // less than half a sample, or none: no move, no step
      {"4]", 0, kMaxShownShift, 1}, {"4]]", 0, kMaxShownShift, 1},  // one more step would leave nothing
      {"9]", 0, 0, 0},       {"9][", 0, -1, 1},  {"4567]", 0, 0, 0},  // out of the window: refused whole
      {"-4.1}", 0, 0, 0},    {"3]2]", 0, 90, 1},  {"}s{", 0, 0, 2},
  };
  for (const Case& c : cases) {
    auto s = freshState();
    for (const char* k = c.keys; *k; ++k) keyboard(*s, static_cast<unsigned char>(*k));
    EXPECT_EQ(s->ctl.shiftF, c.shiftF) << c.keys;
    EXPECT_EQ(s->ctl.shiftG, c.shiftG) << c.keys;
    EXPECT_EQ(s->history.undo.size(), static_cast<std::size_t>(c.steps)) << c.keys;
  }
}

// A shift that would take a function out of its window moves nothing and
// says so, naming the amount typed.
TEST(Shift, ACountThatWouldTakeAFunctionOutOfItsWindowIsRefusedWithANotice) {
  const struct {
    const char* keys;
    const char* notice;
  } cases[] = {
      {"4567]", "G not moved: a shift by 4567 would take it out of its window (its shift stays within -4 .. 4)"},
      {"4.1[", "G not moved: a shift by 4.1 would take it out of its window (its shift stays within -4 .. 4)"},
      {"-5}", "F not moved: a shift by -5 would take it out of its window (its shift stays within -4 .. 4)"},
      {"4]]", "G not moved: one more step would take it out of its window (its shift stays within -4 .. 4)"},
  };
  for (const auto& c : cases) {
    auto s = freshState();
    for (const char* k = c.keys; *k; ++k) keyboard(*s, static_cast<unsigned char>(*k));
    EXPECT_EQ(s->lecture.notice.text, c.notice) << c.keys;
    EXPECT_FALSE(s->prefix.hasnumber) << c.keys << ": the count is used up";
    bool anyShown = false;
    for (const SamplePair& p : s->an.funcG) anyShown = anyShown || p.value != 0;
    EXPECT_TRUE(anyShown) << c.keys;
  }
}

TEST(Shift, UndoRedoTheDumpAndSavedStatesKeepIt) {
  auto s = freshState();
  selectShape(*s, Curve::G, 1);
  const Shapes unshifted(*s);
  for (const char* k = "0.5]"; *k; ++k) keyboard(*s, static_cast<unsigned char>(*k));
  const Shapes shifted(*s);

  keyboard(*s, 'u');
  EXPECT_TRUE(Shapes(*s) == unshifted);
  keyboard(*s, 'U');
  EXPECT_TRUE(Shapes(*s) == shifted);

  const ojson dump = stateJson(*s);
  EXPECT_EQ(dump["shiftG"], 15);
  EXPECT_EQ(dump["shiftF"], 0);
  EXPECT_EQ(dump["funcG"][14][0], 0.0) << "the dump's samples are the function as shown";

  // A saved state brings back the shown function and, through the base it
  // carries, the part shifted out of sight: shifting back is exact there too.
  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(dump.dump(), p, error)) << error;
  auto loaded = freshState();
  applyPatch(*loaded, p);
  EXPECT_TRUE(Shapes(*loaded) == shifted);
  shiftFunction(*loaded, Curve::G, -15);
  EXPECT_TRUE(Shapes(*loaded) == unshifted);
}

TEST(Shift, ASavedStateWithoutTheBaseTakesItFromTheShownSamples) {
  auto s = freshState();
  selectShape(*s, Curve::G, 1);
  shiftFunction(*s, Curve::G, 15);
  ojson j = stateJson(*s);
  j.erase("baseG");
  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(j.dump(), p, error)) << error;
  auto loaded = freshState();
  applyPatch(*loaded, p);
  EXPECT_EQ(shownG(*loaded), shownG(*s));
  EXPECT_EQ(loaded->ctl.shiftG, 15);
  shiftFunction(*loaded, Curve::G, -15);
  for (int k = 0; k < kSamples; ++k)  // what was out of sight was not saved: zeros there
    EXPECT_EQ(loaded->an.funcG[k].value, k >= kSamples - 15 ? 0.0 : s->ctl.baseG[k]) << k;
}

TEST(Shift, AShiftAloneInAPatchMovesTheFunctionTheStateHas) {
  auto s = freshState();
  selectShape(*s, Curve::G, 1);
  const std::vector<double> base = shownG(*s);
  std::string error;
  StatePatch p;
  ASSERT_TRUE(parseStateText(R"({"version": "x", "shiftG": -20})", p, error)) << error;
  applyPatch(*s, p);
  EXPECT_EQ(s->ctl.shiftG, -20);
  for (int k = 0; k < kSamples; ++k) EXPECT_EQ(s->an.funcG[k].value, k + 20 < kSamples ? base[k + 20] : 0.0) << k;
  for (const char* bad : {R"({"version": "x", "shiftG": 122})", R"({"version": "x", "shiftF": 2.5})"})
    EXPECT_FALSE(parseStateText(bad, p, error)) << bad;
}

}  // namespace

namespace {

TEST(Shift, TheOverlayShowsBothShiftsWithTheirKeys) {
  auto s = freshState();
  const auto shiftLine = [&] {
    LabelList labels;
    teachingLines(*s, 3000, 3000, labels);
    for (int i = 0; i < labels.count; ++i)
      if (std::strncmp(labels.items[i].text, "Shift", 5) == 0) return std::string(labels.items[i].text);
    return std::string();
  };
  EXPECT_EQ(shiftLine(), "Shift ({}) F +0  ([]) G +0 samples");
  for (const char* k = "{{{{0.5]"; *k; ++k) keyboard(*s, static_cast<unsigned char>(*k));
  EXPECT_EQ(shiftLine(), "Shift ({}) F -4  ([]) G +15 samples");
}

}  // namespace
