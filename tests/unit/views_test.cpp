// The magnitude view and the three-quarter view without a display: the
// magnitude view's vertices are |X| flat in the nu-Re plane through the
// fitted scale, its labels name moduli and the shadows stay the complex
// curve's; the three-quarter matrix shows all three axes apart with their
// names in the window, and R goes there and back and is undone as a view
// reset is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "formats/dump.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/frame_refresh.h"
#include "model/standard_views.h"
#include "plot/scales.h"
#include "plot/spectrum_geometry.h"

namespace {

// A reset state in a window of w x h pixels, its frame record refreshed as a
// frame's update leaves it.
AppState inWindow(int w = 640, int h = 480) {
  AppState s;
  deFault(s);
  s.input.xwide = w;
  s.input.yhigh = h;
  refreshFrameRecord(s);
  return s;
}

// A state whose spectra have real, imaginary and helical parts: F a box at
// 0 (real sinc), G a box shifted to 4.5 (a helix), every spectrum shown.
AppState withHelices() {
  AppState s = inWindow();
  keyboard(s, ']');  // G a sample on (before the digits, which would be its amount): its spectrum winds
  for (char k : std::string("4567")) keyboard(s, k);
  return s;
}

bool sameMatrix(const float* a, const Mat4& b) {
  for (int i = 0; i < 16; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

TEST(MagnitudeView, VerticesAreTheModulusFlatInTheNuRePlaneThroughTheRealSlope) {
  const AppState s = withHelices();
  for (int i = 0; i < kSpectraCount; ++i) {
    const SpectrumTriple* fine = s.an.*kSpectra[i].fine;
    const Scale3D k = s.scale3d;
    float mag[kFineFreqs * 3], curve[kFineFreqs * 3];
    magnitudeVertices(fine, kFineFreqs, k, mag);
    spectrumVertices(fine, kFineFreqs, k, curve);
    double wound = 0;
    for (int n = 0; n < kFineFreqs; ++n) {
      const double size = std::hypot(fine[n].re, fine[n].im);
      ASSERT_EQ(mag[3 * n], curve[3 * n]) << kSpectra[i].name << " frequency " << fine[n].freq;
      ASSERT_EQ(mag[3 * n + 2], 0.0f);
      ASSERT_GE(mag[3 * n + 1], 0.0f);
      ASSERT_NEAR(mag[3 * n + 1], size * k.MY_3, 1e-6);
      // on top of the real part drawn by the same scale: |X| >= |Re X|
      ASSERT_GE(mag[3 * n + 1] + 1e-6, std::fabs(curve[3 * n + 1] - k.BY_3));
      wound = std::max(wound, std::fabs(fine[n].im));
    }
    if (i != kSpecFhat) {
      EXPECT_GT(wound, 0.1) << kSpectra[i].name << ": the case must have an imaginary part";
    }
  }
}

TEST(MagnitudeView, TheFlagSwitchesWhatTheViewDrawsAndScalePerCurveFitsThePeaks) {
  AppState s = withHelices();
  float xyz[kFineFreqs * 3], expect[kFineFreqs * 3];
  const SpectrumTriple* g = s.an.fineGhat;
  curveVertices(s, kSpecGhat, g, kFineFreqs, xyz);
  spectrumVertices(g, kFineFreqs, s.scale3d, expect);
  EXPECT_TRUE(std::equal(xyz, xyz + 3 * kFineFreqs, expect)) << "off: the curve in 3D";

  keyboard(s, '|');
  ASSERT_EQ(s.flags.magnitude, 1);
  curveVertices(s, kSpecGhat, g, kFineFreqs, xyz);
  magnitudeVertices(g, kFineFreqs, s.scale3d, expect);
  EXPECT_TRUE(std::equal(xyz, xyz + 3 * kFineFreqs, expect)) << "on: |G^| with the shared scale";

  keyboard(s, 'a');  // per curve: every shown spectrum's largest |X| at axis / 2, G^'s and F^'s alike
  for (int i : {kSpecFhat, kSpecGhat}) {
    curveVertices(s, i, s.an.*kSpectra[i].spectrum, kSamples, xyz);
    float top = 0;
    for (int n = 0; n < kSamples; ++n) top = std::max(top, xyz[3 * n + 1]);
    EXPECT_NEAR(top, 0.5 * axis, 1e-6) << kSpectra[i].name;
  }
}

TEST(MagnitudeView, LabelsNameTheModuliAndShadowsStayThoseOfTheCurveIn3D) {
  AppState s = withHelices();
  s.flags.drawcoord = 0;
  const View3D v = monoView(s.view, s.mats.aff, 640, 480);
  static float before[kShadowVertices * 3], after[kShadowVertices * 3], rgb[kShadowVertices * 3];
  s.flags.shadows = 1;
  const int n = shadowSegments(s, before, rgb);
  keyboard(s, '|');
  ASSERT_EQ(shadowSegments(s, after, rgb), n);
  EXPECT_TRUE(std::equal(before, before + 3 * n, after)) << "the wall keeps Re, the floor Im";

  LabelList l;
  transformLabels(s, v, l);
  std::vector<std::string> texts;
  for (int i = 0; i < l.count; ++i) texts.emplace_back(l.items[i].text);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"|(F*G)^| = |F^·G^|", "|F^|", "|G^|"}));

  // Each sits by its curve's peak in the flat view: on the nu-Re plane, above the axis.
  const TextLabel* g = nullptr;
  for (int i = 0; i < l.count; ++i)
    if (std::string(l.items[i].text) == "|G^|") g = &l.items[i];
  ASSERT_NE(g, nullptr);
  float peak[3];
  const int k = peakSample(s.an.funcGhat, kSamples);
  magnitudeVertices(s.an.funcGhat + k, 1, s.scale3d, peak);
  const WindowPoint w = projectToWindow(v.projection, v.modelview, v.viewport, peak[0], peak[1], peak[2]);
  EXPECT_NEAR(g->x, w.x + 5, 1e-9);
  EXPECT_LE(g->y, w.y + 5 + 1e-9);  // there, or moved down a line or two by separateLabels
  EXPECT_GT(g->y, w.y + 5 - 3 * l.lineHeight());
}

TEST(MagnitudeView, TheFlagIsDumpedResetAndSavedLikeEveryFlag) {
  AppState s = inWindow();
  EXPECT_EQ(stateJson(s)["magnitude"], 0);
  keyboard(s, '|');
  EXPECT_EQ(stateJson(s)["magnitude"], 1);
  keyboard(s, '|');
  EXPECT_EQ(s.flags.magnitude, 0);
  keyboard(s, '|');
  keyboard(s, 'z');
  EXPECT_EQ(s.flags.magnitude, 0);
  keyboard(s, 'u');  // undoing the reset brings the view back
  EXPECT_EQ(s.flags.magnitude, 1);
}

TEST(ThreeQuarterView, AllThreeAxesShowApartWithTheirNamesInsideTheWindow) {
  struct Size {
    int w, h;
  };
  // Landscape windows: a portrait one cuts the view's sides off (the start
  // view's nu axis too), so the imaginary axis's end leaves it as well.
  for (const Size size : {Size{640, 480}, Size{1024, 768}, Size{1920, 1080}, Size{844, 390}}) {
    AppState s = inWindow(size.w, size.h);
    toArray(threeQuarterAff(), s.mats.aff);
    const View3D v = monoView(s.view, s.mats.aff, size.w, size.h);
    double dx[3], dy[3], len[3];
    for (int a = 0; a < 3; ++a) {
      const WindowPoint o = projectToWindow(v.projection, v.modelview, v.viewport, 0, 0, 0);
      const WindowPoint e = projectToWindow(v.projection, v.modelview, v.viewport, kAxes[a].to[0], kAxes[a].to[1],
                                            kAxes[a].to[2]);
      ASSERT_TRUE(e.inside) << a << " at " << size.w << "x" << size.h;
      dx[a] = e.x - o.x;
      dy[a] = e.y - o.y;
      len[a] = std::hypot(dx[a], dy[a]);
    }
    const double longest = std::max({len[0], len[1], len[2]});
    for (int a = 0; a < 3; ++a) EXPECT_GT(len[a], 0.6 * longest) << "axis " << a << " foreshortened";
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b) {
        const double cosine = (dx[a] * dx[b] + dy[a] * dy[b]) / (len[a] * len[b]);
        EXPECT_LT(std::fabs(cosine), std::cos(40 * std::numbers::pi / 180)) << "axes " << a << ", " << b << " nearly overlap";
      }
    EXPECT_GT(dy[0], 0.8 * len[0]) << "the real part points up";
    EXPECT_GT(dx[1], 0.8 * len[1]) << "frequency grows to the right";

    // The three names: inside the window, apart from one another (no box meets another).
    LabelList all;
    transformLabels(s, v, all);
    LabelList l;  // the names, without the axes' numbers
    for (int i = 0; i < all.count; ++i)
      if (all.items[i].role == LabelRole::Name) l.items[l.count++] = all.items[i];
    ASSERT_EQ(l.count, 3);
    for (int i = 0; i < 3; ++i) {
      const TextLabel& t = l.items[i];
      const double right = t.x + glyphCount(t.text) * l.glyphWidth();
      EXPECT_TRUE(t.x >= 0 && right <= size.w && t.y >= 0 && t.y + l.lineHeight() <= size.h) << t.text;
      for (int j = i + 1; j < 3; ++j) {
        const TextLabel& u = l.items[j];
        const double uRight = u.x + glyphCount(u.text) * l.glyphWidth();
        const bool apart = right <= u.x || uRight <= t.x || t.y + l.lineHeight() <= u.y || u.y + l.lineHeight() <= t.y;
        EXPECT_TRUE(apart) << t.text << " meets " << u.text;
      }
    }
  }
}

TEST(ThreeQuarterView, RGoesThereAndBackAndIsUndoneAsAViewReset) {
  AppState s = inWindow();
  s.view.zoom = 3;
  keyboard(s, 'R');
  EXPECT_TRUE(sameMatrix(s.mats.aff, threeQuarterAff()));
  EXPECT_TRUE(isThreeQuarterView(s.mats.aff));
  EXPECT_EQ(s.view.zoom, 3);  // only the turn changes
  keyboard(s, 'R');
  EXPECT_TRUE(sameMatrix(s.mats.aff, startAff()));
  EXPECT_FALSE(isThreeQuarterView(s.mats.aff));

  // From a view turned by hand R goes to three quarters, and u brings the hand's turn back.
  s.mats.aff[0] = 0.8f;
  s.mats.aff[2] = 0.6f;
  s.mats.aff[8] = -0.6f;
  s.mats.aff[10] = 0.8f;
  float turned[16];
  std::copy(s.mats.aff, s.mats.aff + 16, turned);
  keyboard(s, 'R');
  EXPECT_TRUE(isThreeQuarterView(s.mats.aff));
  keyboard(s, 'u');
  EXPECT_TRUE(std::equal(turned, turned + 16, s.mats.aff));
  keyboard(s, 'U');
  EXPECT_TRUE(isThreeQuarterView(s.mats.aff));

  // A matrix written to six digits (a lesson, a saved state) counts as the three-quarter view.
  const Mat4 q = threeQuarterAff();
  for (int i = 0; i < 16; ++i) s.mats.aff[i] = static_cast<float>(std::round(q[i] * 1e6) / 1e6);
  EXPECT_TRUE(isThreeQuarterView(s.mats.aff));
  keyboard(s, 'R');
  EXPECT_TRUE(sameMatrix(s.mats.aff, startAff()));
  s.mats.aff[5] = std::nanf("");
  EXPECT_FALSE(isThreeQuarterView(s.mats.aff));
}
