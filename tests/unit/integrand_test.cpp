// The integrand F(tau) G(t - tau) the slate draws at the slide position:
// its samples against the analysis tables read directly, its area against
// the readout's number and the convolution's value, its drawing's signed
// shading and the dashes of the reflected G, its labels, and its flag
// through the key, saved states, links and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/frame_labels.h"
#include "formats/dump.h"
#include "formats/state_file.h"
#include "formats/state_link.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/curves.h"
#include "model/frame_refresh.h"
#include "model/slide.h"
#include "plot/slide_panel.h"
#include "slate/slide_copy.h"
#include "theorems/theorem_table.h"

namespace {

std::unique_ptr<AppState> fresh() {
  auto s = std::make_unique<AppState>();
  deFault(*s);
  s->input.xwide = 640;
  s->input.yhigh = 480;
  refreshFrameRecord(*s);
  return s;
}

// A sampled function joined by straight lines, 0 outside: written here
// from the tables, apart from the program's own interpolation.
double linear(const SamplePair* p, double x) {
  const double u = (x - p[0].abscissa) * 30;
  if (u < -1e-9 || u > kSamples - 1 + 1e-9) return 0;
  const int i = std::min(static_cast<int>(std::floor(std::max(u, 0.0))), kSamples - 2);
  const double w = std::clamp(u - i, 0.0, 1.0);
  return p[i].value + w * (p[i + 1].value - p[i].value);
}

// A shaking hand's stroke over the whole of F.
void drawRoughF(AppState& s) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> value(-1.5, 2);
  beginStroke(s, Curve::F);
  for (int k = 0; k < kSamples; ++k) strokePoint(s, -2 + k / 30.0, value(rng));
  endStroke(s);
}

struct StateCase {
  const char* name;
  std::function<void(AppState&)> make;
};

const StateCase kStates[] = {
    {"defaults (two boxes)", [](AppState&) {}},
    {"x+2 with a bell", [](AppState& s) { selectShape(s, Curve::F, 3); selectShape(s, Curve::G, 1); }},
    {"every pair's last: 2 with 3", [](AppState& s) { selectShape(s, Curve::F, 2); selectShape(s, Curve::G, 3); }},
    {"shifted F and G", [](AppState& s) {
       selectShape(s, Curve::F, 1);
       shiftEdit(s, Curve::F, -17);
       shiftEdit(s, Curve::G, 23);
     }},
    {"F drawn rough (signs change)", drawRoughF},
    {"correlation, G a ramp", [](AppState& s) { selectShape(s, Curve::G, 3); stepTheorem(s, 1); }},
    {"correlation, F drawn rough", [](AppState& s) { drawRoughF(s); stepTheorem(s, 1); }},
};

// Slide positions: both ends (where the supports touch at one point), a
// sample in, the middle, odd samples.
const double kTs[] = {0, 1 / 30.0, 1.5, 2, 4, 4.5 + 1 / 30.0, 6, 7.9, kSlideEnd};

}  // namespace

TEST(Integrand, SamplesAreFTimesTheMovingGAndTheAreaIsTheReadoutsNumber) {
  for (const StateCase& c : kStates) {
    auto s = fresh();
    c.make(*s);
    const TheoremRow& th = theoremRow(s->flags.theorem);
    double largest = 0;
    for (int k = 0; k < kConvSamples; ++k) largest = std::max(largest, std::fabs(s->an.funcFandG[k].value));
    for (double t : kTs) {
      setSlidePosition(*s, t);
      refreshFrameRecord(*s);
      const std::string at = std::string(c.name) + " at t = " + std::to_string(t);
      const SlideProduct& p = s->frame.product;
      ASSERT_EQ(s->frame.t, nearestSample(t)) << at;
      // The overlap of F's support with the moving G's, every point in it, rising.
      const double g0 = th.gLandsAt(s->frame.t, 2), g1 = th.gLandsAt(s->frame.t, 6);
      const double lo = std::max(-2.0, std::min(g0, g1)), hi = std::min(2.0, std::max(g0, g1));
      ASSERT_GE(p.count, 1) << at;
      EXPECT_NEAR(p.tau[0], lo, 1e-9) << at;
      EXPECT_NEAR(p.tau[p.count - 1], hi, 1e-9) << at;
      for (int k = 0; k < p.count; ++k) {
        if (k > 0) {
          ASSERT_GT(p.tau[k], p.tau[k - 1]) << at;
        }
        const double want = linear(s->an.funcF, p.tau[k]) * linear(s->an.funcG, th.gArgument(s->frame.t, p.tau[k]));
        ASSERT_NEAR(p.product[k], want, 1e-9 * (1 + std::fabs(want))) << at << " tau " << p.tau[k];
      }
      // Its area is the number the readout prints and the convolution's value at t.
      EXPECT_NEAR(p.area, s->frame.slideValue, 1e-9 * largest + 1e-12) << at;
      EXPECT_NEAR(p.area, s->an.funcFandG[static_cast<int>(std::lround(s->frame.t * 30))].value,
                  1e-9 * largest + 1e-12)
          << at;
      char value[64];
      std::snprintf(value, sizeof value, "%s = %.6g", th.combinedAt, s->frame.slideValue);
      LabelList l;
      panelLabels(*s, true, l);
      int printed = -1, explained = -1, named = -1;  // the lines' places in the list, in reading order
      for (int i = 0; i < l.count; ++i) {
        const std::string text = l.items[i].text;
        if (text == value) printed = i;
        if (text == "= area under") explained = i;
        if (text == th.integrand) named = i;
      }
      ASSERT_GE(printed, 0) << at;
      EXPECT_EQ(explained, printed + 1) << at;
      EXPECT_EQ(named, printed + 2) << at;
    }
  }
}

TEST(Integrand, OffTheGridAndOutsideTheSupportsThereIsNothingToShade) {
  auto s = fresh();
  SlideProduct p;
  for (double t : {-0.5, 8.5, std::nan("")}) {
    slideProduct(s->an, t, p);
    EXPECT_LE(p.count, 1) << t;
    EXPECT_EQ(p.area, 0) << t;
    float xyz[kIntegrandShadeVertices * 3];
    EXPECT_EQ(integrandCurve(p, s->frame.slate, 1, xyz), 0) << t;
    EXPECT_EQ(integrandShade(p, s->frame.slate, 1, 1, xyz), 0) << t;
  }
}

// The area of a triangle strip's quads between the axis and the curve, in
// slate units, taken back to product units: the shading's signed area.
double shadedArea(const float* strip, int n, const SlateScale& k, double scale) {
  double a = 0;
  for (int i = 2; i + 1 < n; i += 2) {
    const float* l = strip + 3 * (i - 2);
    const float* r = strip + 3 * i;
    a += (r[0] - l[0]) * ((l[4] - l[1]) + (r[4] - r[1])) * 0.5;
  }
  return a / (k.mx * k.my * scale);
}

TEST(Integrand, PositiveAndNegativeShadesSplitAtTheAxisAndAddUpToTheArea) {
  for (const StateCase& c : kStates) {
    auto s = fresh();
    c.make(*s);
    for (double t : kTs) {
      setSlidePosition(*s, t);
      refreshFrameRecord(*s);
      const std::string at = std::string(c.name) + " at t = " + std::to_string(t);
      const SlideProduct& p = s->frame.product;
      const SlateScale& k = s->frame.slate;
      const double scale = integrandScale(s->ctl, k);
      const float axis = static_cast<float>(lin(0, k.my, k.by));
      float up[kIntegrandShadeVertices * 3], down[kIntegrandShadeVertices * 3];
      const int nu = integrandShade(p, k, scale, 1, up), nd = integrandShade(p, k, scale, -1, down);
      ASSERT_EQ(nu, nd) << at;  // the same points, crossings included
      if (p.count < 2) {
        EXPECT_EQ(nu, 0) << at;
        continue;
      }
      for (int i = 0; i < nu; i += 2) {
        ASSERT_EQ(up[3 * i + 1], axis) << at;
        ASSERT_GE(up[3 * i + 4], axis) << at;  // the positive part never goes under the axis
        ASSERT_LE(down[3 * i + 4], axis) << at;
        ASSERT_EQ(up[3 * i], down[3 * i]) << at;
      }
      double positive = 0, negative = 0;  // the polygon's own parts, with their crossings
      for (int i = 0; i + 1 < p.count; ++i) {
        const double a = p.product[i], b = p.product[i + 1], w = p.tau[i + 1] - p.tau[i];
        if (a * b >= 0) {
          (a + b >= 0 ? positive : negative) += w * (a + b) / 2;
        } else {
          const double z = w * a / (a - b);
          (a > 0 ? positive : negative) += z * a / 2;
          (b > 0 ? positive : negative) += (w - z) * b / 2;
        }
      }
      const double tol = 1e-5 * (std::fabs(positive) + std::fabs(negative)) + 1e-6;
      EXPECT_NEAR(shadedArea(up, nu, k, scale), positive, tol) << at;
      EXPECT_NEAR(shadedArea(down, nd, k, scale), negative, tol) << at;
      EXPECT_NEAR(positive + negative, p.area, 1e-9 * (1 + std::fabs(p.area))) << at;
      // The curve: from the axis up through every point and back down to the axis.
      float line[kIntegrandCurveVertices * 3];
      ASSERT_EQ(integrandCurve(p, k, scale, line), p.count + 2) << at;
      EXPECT_EQ(line[1], axis);
      EXPECT_EQ(line[3 * (p.count + 1) + 1], axis);
      for (int i = 0; i < p.count; ++i)
        ASSERT_FLOAT_EQ(line[3 * (i + 1) + 1], static_cast<float>(lin(scale * p.product[i], k.my, k.by))) << at;
    }
  }
}

TEST(Integrand, TheRoughFChangesSignSoBothPartsAreShaded) {
  auto s = fresh();
  drawRoughF(*s);
  setSlidePosition(*s, 4);
  refreshFrameRecord(*s);
  const SlideProduct& p = s->frame.product;
  const SlateScale& k = s->frame.slate;
  float up[kIntegrandShadeVertices * 3], down[kIntegrandShadeVertices * 3];
  const double scale = integrandScale(s->ctl, k);
  const int n = integrandShade(p, k, scale, 1, up);
  integrandShade(p, k, scale, -1, down);
  EXPECT_GT(shadedArea(up, n, k, scale), 0.1);
  EXPECT_LT(shadedArea(down, n, k, scale), -0.1);
  EXPECT_GT(n, 2 * p.count);  // crossings were put in
}

TEST(Integrand, ItsScaleKeepsItUnderTheTopOfTheSlate) {
  auto s = fresh();  // two boxes of one height: F, the moving G and the product all reach the top
  setSlidePosition(*s, 4);
  refreshFrameRecord(*s);
  const SlateScale& k = s->frame.slate;
  float line[kIntegrandCurveVertices * 3];
  const int n = integrandCurve(s->frame.product, k, integrandScale(s->ctl, k), line);
  const float top = static_cast<float>(lin(k.maxy, k.my, k.by));
  for (int i = 0; i < n; ++i) ASSERT_LT(line[3 * i + 1], top - 0.05f * (top - line[1])) << i;
}

TEST(ReflectedG, DashesLieOnTheLineAndCoverItsShareOfTheLength) {
  // An L of length 3 + 4: the dashes run on round the corner.
  const float xyz[9] = {0, 0, 0, 3, 0, 0, 3, 4, 0};
  const std::vector<float> d = dashedLine(xyz, 3, 0.7f, 0.45f);
  ASSERT_EQ(d.size() % 6, 0u);
  double drawn = 0;
  for (std::size_t i = 0; i < d.size(); i += 6) {
    const float *a = &d[i], *b = &d[i + 3];
    const bool horizontal = a[1] == 0 && b[1] == 0, vertical = a[0] == 3 && b[0] == 3;
    ASSERT_TRUE(horizontal || vertical) << i;  // each dash on one leg: split at the corner
    drawn += std::hypot(b[0] - a[0], b[1] - a[1]);
  }
  // 7 / 1.15 = 6 whole periods (6.9) and 0.1 of a dash.
  EXPECT_NEAR(drawn, 6 * 0.7 + 0.1, 1e-5);
  EXPECT_EQ(d[0], 0);  // it starts with a dash
  EXPECT_TRUE(dashedLine(xyz, 1, 0.7f, 0.45f).empty());
}

TEST(ReflectedG, TheSlateDrawsTheMovingCopyDashedFromAxisToAxis) {
  auto s = fresh();
  setSlidePosition(*s, 4.5);
  refreshFrameRecord(*s);
  const SlateScale& k = s->frame.slate;
  const float* g = s->frame.reflected;
  const float y0 = static_cast<float>(lin(0, k.my, k.by));
  float line[(kSamples + 2) * 3] = {g[0], y0, 0};
  std::copy(g, g + 3 * kSamples, line + 3);
  line[3 * (kSamples + 1)] = g[3 * kSamples - 3];
  line[3 * (kSamples + 1) + 1] = y0;
  line[3 * (kSamples + 1) + 2] = 0;
  const std::vector<float> d = dashedLine(line, kSamples + 2, kDashOn, kDashOff);
  // Its top, over F's top for two boxes of one height, is broken: gaps let F's line show.
  double top = 0, length = 0;
  for (int i = 1; i < kSamples; ++i) length += line[3 * (i + 1)] - line[3 * i];
  for (std::size_t i = 0; i < d.size(); i += 6)
    if (d[i + 1] == g[1] && d[i + 4] == g[1]) top += d[i + 3] - d[i];
  const double share = kDashOn / (kDashOn + kDashOff);
  EXPECT_GT(top, (share - 0.1) * length);
  EXPECT_LT(top, (share + 0.1) * length);
}

TEST(Integrand, LabelledInTheSlateAndTheLegendAsTheTheoremNamesIt) {
  auto s = fresh();
  setSlidePosition(*s, 4);
  const Mat4 pr = frustumOf({-0.01 * 4 / 3, 0.01 * 4 / 3, -0.01, 0.01, 0.02, 1000});
  const Viewport quarter{320, 240, 320, 240};
  const auto count = [&](const char* text) {
    refreshFrameRecord(*s);
    LabelList l;
    slateLabels(*s, pr, quarter, l);
    int n = 0;
    for (int i = 0; i < l.count; ++i) n += std::string(l.items[i].text) == text;
    return n;
  };
  EXPECT_EQ(count("F(τ)·G(t-τ)"), 1);
  EXPECT_STREQ(curveLegend(curveRow(CurveId::Integrand), theoremRow(s->flags.theorem)), "F(τ)·G(t-τ) (y)");
  keyboard(*s, 'y');
  EXPECT_EQ(count("F(τ)·G(t-τ)"), 0);
  keyboard(*s, 'y');
  s->flags.drawf = 0;  // the product needs both
  EXPECT_EQ(count("F(τ)·G(t-τ)"), 0);
  EXPECT_FALSE(curveShown(s->flags, curveRow(CurveId::Integrand)));
  s->flags.drawf = 1;
  stepTheorem(*s, 1);
  EXPECT_EQ(count("F(τ)·G(τ+t)"), 1);
  EXPECT_STREQ(curveLegend(curveRow(CurveId::Integrand), theoremRow(s->flags.theorem)), "F(τ)·G(τ+t) (y)");
  LabelList l;
  panelLabels(*s, true, l);
  int named = 0;
  for (int i = 0; i < l.count; ++i) named += std::string(l.items[i].text) == "F(τ)·G(τ+t)";
  EXPECT_EQ(named, 1);
}

TEST(Integrand, TheFlagIsKeptBySavedStatesLinksAndUndo) {
  auto s = fresh();
  EXPECT_EQ(s->flags.drawintegrand, 1);  // a newcomer sees it
  EXPECT_EQ(stateJson(*s)["drawintegrand"], 1);
  keyboard(*s, 'y');
  ASSERT_EQ(s->flags.drawintegrand, 0);
  EXPECT_EQ(stateJson(*s)["drawintegrand"], 0);

  StatePatch p;  // a saved state
  std::string error;
  ASSERT_TRUE(parseStateText(savedStateText(*s), p, error)) << error;
  auto loaded = fresh();
  applyPatch(*loaded, p);
  EXPECT_EQ(loaded->flags.drawintegrand, 0);

  const std::string link = stateLink(*s, "");  // a link
  EXPECT_NE(link.find("drawintegrand=0"), std::string::npos) << link;
  LinkedState linked;
  ASSERT_TRUE(parseStateLink(link, linked, error)) << error;
  auto opened = fresh();
  std::optional<LessonSession> session;
  ASSERT_TRUE(applyLinkedState(*opened, session, linked, error)) << error;
  EXPECT_EQ(opened->flags.drawintegrand, 0);
  EXPECT_EQ(stateLink(*fresh(), "").find("drawintegrand"), std::string::npos);  // the default is left out

  keyboard(*s, 'z');  // a reset shows it again, and u brings the switch back
  EXPECT_EQ(s->flags.drawintegrand, 1);
  keyboard(*s, 'u');
  EXPECT_EQ(s->flags.drawintegrand, 0);
}
