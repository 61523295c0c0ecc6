// The arithmetic behind the teaching picture, without a display: the
// theorem's agreement, the scales per curve, shadows, marker spacing, the
// reflected G and its product, where each label lands, the legend marks
// and the dump's new fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/frame_labels.h"
#include "formats/dump.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/frame_refresh.h"
#include "model/label_placement.h"
#include "model/slide.h"
#include "theorems/theorem_table.h"
#include "overlay/glyphs.h"
#include "overlay/lecture_text.h"
#include "overlay/teaching_text.h"
#include "plot/layout.h"
#include "plot/scales.h"
#include "plot/slide_panel.h"
#include "plot/spectrum_geometry.h"
#include "slate/slide_copy.h"

namespace {

AppState fresh() {
  AppState s;
  deFault(s);
  s.input.xwide = 640;
  s.input.yhigh = 480;
  refreshFrameRecord(s);  // as a frame's update leaves it
  return s;
}

// The labels of a list whose text is `text`.
int countText(const LabelList& l, const std::string& text) {
  int n = 0;
  for (int i = 0; i < l.count; ++i) n += text == l.items[i].text;
  return n;
}
const TextLabel* find(const LabelList& l, const std::string& prefix) {
  for (int i = 0; i < l.count; ++i)
    if (std::string(l.items[i].text).rfind(prefix, 0) == 0) return &l.items[i];
  return nullptr;
}

TEST(TheoremAgreement, LargestDifferenceOverLargestProductForEveryShapePair) {
  for (int pair = 0; pair < 16; ++pair) {
    AppState s = fresh();
    selectShape(s, Curve::F, pair / 4);
    selectShape(s, Curve::G, pair % 4);
    double diff = 0, peak = 0;
    for (int i = 0; i < kSamples; ++i) {
      const SpectrumTriple &l = s.an.funcFandGhat[i], &r = s.an.funcFhatGhat[i];
      diff = std::max(diff, std::sqrt((l.re - r.re) * (l.re - r.re) + (l.im - r.im) * (l.im - r.im)));
      peak = std::max(peak, std::sqrt(r.re * r.re + r.im * r.im));
    }
    EXPECT_NEAR(theoremAgreement(s.an), diff / peak, 1e-15) << pair;
    EXPECT_LT(theoremAgreement(s.an), 1e-3) << pair;  // the theorem holds on the screen
    EXPECT_GT(theoremAgreement(s.an), 0) << pair;     // but not to the last bit: sums, not integrals
  }
}

TEST(TheoremAgreement, HandMadeTables) {
  Analysis a{};
  EXPECT_EQ(theoremAgreement(a), 0);  // both sides zero
  a.funcFhatGhat[5] = {3, 4, 0};
  a.funcFandGhat[5] = {3, 4.5, 0};
  a.funcFandGhat[7] = {0.3, 0, 0};
  EXPECT_DOUBLE_EQ(theoremAgreement(a), 0.5 / 5);
  Analysis b{};
  b.funcFandGhat[3] = {1, 0, 0};
  EXPECT_EQ(theoremAgreement(b), std::numeric_limits<double>::infinity());
  char text[64];
  formatAgreement(2.3e-4, text, sizeof text);
  EXPECT_STREQ(text, "(F*G)^ = F^·G^ within 0.023 %");
}

double peakModulus(const SpectrumTriple* t) {
  double p = 0;
  for (int i = 0; i < kSamples; ++i) p = std::max(p, std::hypot(t[i].re, t[i].im));
  return p;
}

TEST(CurveScale, SharedUntilAThenEachShownCurveToTheSameHeight) {
  AppState s = fresh();
  s.flags.drawfhat = s.flags.drawghat = 1;
  for (int i = 0; i < kSpectraCount; ++i) {
    const Scale3D k = curveScale(s, i);
    EXPECT_EQ(std::memcmp(&s.scale3d, &k, sizeof k), 0) << i;
  }

  keyboard(s, 'a');
  for (int i : {kSpecFhat, kSpecGhat}) {
    const Scale3D k = curveScale(s, i);
    EXPECT_DOUBLE_EQ(k.MY_3 * peakModulus(s.an.*kSpectra[i].spectrum), 0.875) << i;
    EXPECT_EQ(k.MY_3, k.MZ_3);
    EXPECT_EQ(k.BY_3, 0);
    EXPECT_EQ(k.BZ_3, 0);
    EXPECT_EQ(k.MX_3, s.scale3d.MX_3);  // frequency stays shared
    EXPECT_EQ(k.BX_3, s.scale3d.BX_3);
  }
}

TEST(CurveScale, TheTwoSidesShareOneScaleAndHiddenCurvesSetNone) {
  AppState s = fresh();
  s.flags.scalePerCurve = 1;
  s.an.funcFhatGhat[0] = {1000, 0, -2};  // make the product's peak stand out
  s.flags.drawfghat = 1;
  const double own = 0.875 / peakModulus(s.an.funcFandGhat);
  EXPECT_DOUBLE_EQ(curveScale(s, kSpecFGhat).MY_3, own);  // F^.G^ hidden: not counted
  s.flags.drawfhatghat = 1;
  EXPECT_DOUBLE_EQ(curveScale(s, kSpecFGhat).MY_3, 0.875 / 1000);
  EXPECT_DOUBLE_EQ(curveScale(s, kSpecFhatGhat).MY_3, 0.875 / 1000);
  for (SpectrumTriple& e : s.an.funcGhat) e = {0, 0, e.freq};
  const Scale3D zero = curveScale(s, kSpecGhat);  // G^ is 0 everywhere: the shared scale
  EXPECT_EQ(std::memcmp(&s.scale3d, &zero, sizeof zero), 0);
}

TEST(Shadows, FloorKeepsFrequencyAndImaginaryPartWallKeepsFrequencyAndRealPart) {
  const float xyz[6] = {0.1f, 0.2f, 0.3f, -0.4f, -0.5f, 0.6f};
  float floorXyz[6], wallXyz[6];
  shadowVertices(xyz, 2, floorXyz, wallXyz);
  const float wantFloor[6] = {0.1f, kShadowFloorY, 0.3f, -0.4f, kShadowFloorY, 0.6f};
  const float wantWall[6] = {0.1f, 0.2f, kShadowWallZ, -0.4f, -0.5f, kShadowWallZ};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(floorXyz[i], wantFloor[i]) << i;
    EXPECT_EQ(wallXyz[i], wantWall[i]) << i;
  }
  EXPECT_LE(kShadowFloorY, -axis);  // below everything the fitted scale draws

  // All of a frame's shadows as segments: two planes per shown spectrum, of
  // a segment per step of the fine grid the curve is drawn through.
  AppState s = fresh();
  static float seg[kShadowVertices * 3], rgb[kShadowVertices * 3];
  EXPECT_EQ(shadowSegments(s, seg, rgb), 0);
  s.flags.drawghat = s.flags.drawfghat = 1;
  constexpr int kSteps = kFineFreqs - 1;  // segments per plane
  ASSERT_EQ(shadowSegments(s, seg, rgb), 2 * 2 * kSteps * 2);
  float curve[kFineFreqs * 3];
  spectrumVertices(s.an.fineGhat, kFineFreqs, s.scale3d, curve);
  EXPECT_EQ(seg[0], curve[0]);                                // G^'s floor shadow starts at its first sample
  EXPECT_EQ(seg[1], kShadowFloorY);
  EXPECT_EQ(seg[3 * (2 * kSteps - 1)], curve[3 * kSteps]);   // and ends at its last
  EXPECT_EQ(seg[3 * 2 * kSteps + 2], kShadowWallZ);          // then its wall shadow
  EXPECT_EQ(seg[3 * 2 * kSteps + 1], curve[1]);
  EXPECT_FLOAT_EQ(rgb[0], faint(inkColour(Ink::GHat, PaletteMode{}), PaletteMode{}).r);
  EXPECT_FLOAT_EQ(rgb[3 * 4 * kSteps + 1], faint(inkColour(Ink::FGHat, PaletteMode{}), PaletteMode{}).g);  // then (F*G)^'s
}

TEST(Markers, EachIsTheFirstVertexAtLeastTheGapFromThePreviousOne) {
  // 121 vertices on a horizontal line 1.5 px apart under a pixel-exact ortho view.
  const Mat4 pr = orthoMatrix(0, 640, 0, 480, -1, 1);
  float xyz[kSamples * 3];
  for (int i = 0; i < kSamples; ++i) {
    xyz[3 * i] = static_cast<float>(-20 + 1.5 * i);  // the first 14 lie left of the view
    xyz[3 * i + 1] = 100;
    xyz[3 * i + 2] = 0;
  }
  int idx[kSamples];
  const int n = thinMarkers(xyz, kSamples, pr, identity4(), {0, 0, 640, 480}, 14, idx);
  ASSERT_GT(n, 5);
  EXPECT_EQ(idx[0], 14);  // x = 1, the first one inside
  for (int k = 1; k < n; ++k) {
    const double gap = xyz[3 * idx[k]] - xyz[3 * idx[k - 1]];
    EXPECT_GE(gap, 14);
    EXPECT_LT(gap - 1.5, 14) << "a nearer vertex already had the gap";
  }
  EXPECT_EQ(n, 1 + (kSamples - 2 - 14) / 10);  // 1.5 px steps: every tenth vertex (15 px), not the last

  // All inside: the curve's end vertices carry no marker.
  for (int i = 0; i < kSamples; ++i) xyz[3 * i] = static_cast<float>(10 + 5 * i);
  const int m = thinMarkers(xyz, kSamples, pr, identity4(), {0, 0, 640, 480}, 14, idx);
  EXPECT_EQ(idx[0], 1);
  EXPECT_LT(idx[m - 1], kSamples - 1);

}

TEST(Labels, TransformViewNamesItsAxesAndShownCurvesWhereTheyLand) {
  AppState s = fresh();
  const View3D v = monoView(s.view, s.mats.aff, 640, 480);
  LabelList l;
  transformLabels(s, v, l);
  ASSERT_GT(l.count, 3);  // the three names, then their ticks' numbers
  const char* names[3] = {"Re", "ν", "Im"};
  for (int a = 0; a < 3; ++a) {
    const TextLabel* t = find(l, names[a]);
    ASSERT_NE(t, nullptr) << names[a];
    const WindowPoint w = projectToWindow(v.projection, v.modelview, v.viewport, kAxes[a].to[0], kAxes[a].to[1],
                                          kAxes[a].to[2]);
    if (a != 2) {  // the imaginary axis points at the viewer, its label lands on Re's origin and may move down
      EXPECT_NEAR(t->x, w.x + 5, 1e-9) << names[a];
      EXPECT_NEAR(t->y, w.y + 5, 1e-9) << names[a];
    }
    EXPECT_FLOAT_EQ(t->rgb.r, inkColour(kAxes[a].ink, PaletteMode{}).r);
  }

  s.flags.drawcoord = 0;
  s.flags.drawfghat = 1;
  l.count = 0;
  transformLabels(s, v, l);
  ASSERT_EQ(l.count, 1);
  EXPECT_STREQ(l.items[0].text, "(F*G)^");
  const int k = peakSample(s.an.funcFandGhat, kSamples);
  float xyz[3];
  spectrumVertices(s.an.funcFandGhat + k, 1, s.scale3d, xyz);
  const WindowPoint w = projectToWindow(v.projection, v.modelview, v.viewport, xyz[0], xyz[1], xyz[2]);
  EXPECT_NEAR(l.items[0].x, w.x + 5, 1e-9);

  // Both sides shown: one label names the line and the rings on it.
  s.flags.drawfhatghat = 1;
  l.count = 0;
  transformLabels(s, v, l);
  ASSERT_EQ(l.count, 1);
  EXPECT_STREQ(l.items[0].text, "(F*G)^ = F^·G^");
  EXPECT_FLOAT_EQ(l.items[0].rgb.g, inkColour(Ink::FGHat, PaletteMode{}).g);
  s.flags.drawfghat = 0;
  l.count = 0;
  transformLabels(s, v, l);
  ASSERT_EQ(l.count, 1);
  EXPECT_STREQ(l.items[0].text, "F^·G^");
  s.flags.drawfghat = 1;
  s.flags.drawfhatghat = 0;

  // Turning the view moves the label with the curve.
  s.mats.aff[0] = 0;
  s.mats.aff[1] = 1;
  s.mats.aff[4] = -1;
  s.mats.aff[5] = 0;  // 90 degrees about z
  l.count = 0;
  const View3D turned = monoView(s.view, s.mats.aff, 640, 480);
  transformLabels(s, turned, l);
  const WindowPoint w2 =
      projectToWindow(turned.projection, turned.modelview, turned.viewport, xyz[0], xyz[1], xyz[2]);
  EXPECT_NEAR(l.items[0].x, w2.x + 5, 1e-9);
  EXPECT_GT(std::fabs(w2.x - w.x), 10);
}

TEST(Labels, ListsCountGlyphsAlignRightSeparateAndStopWhenFull) {
  EXPECT_EQ(glyphCount("F(τ)"), 4);
  EXPECT_EQ(glyphCount("F^·G^"), 5);
  LabelList l;
  l.addRight(300, 50, inkColour(Ink::Convolution, PaletteMode{}), "t = %.1f", 2.0);
  EXPECT_DOUBLE_EQ(l.items[0].x, 300 - 7 * kLabelGlyphWidth);
  l.add(100, 100, inkColour(Ink::F, PaletteMode{}), "AB");
  l.add(105, 104, inkColour(Ink::F, PaletteMode{}), "CD");  // overlaps the one before
  l.add(300, 300, inkColour(Ink::F, PaletteMode{}), "far");
  separateLabels(l, 1);
  EXPECT_DOUBLE_EQ(l.items[2].y, 100 - kLabelGlyphHeight);
  EXPECT_DOUBLE_EQ(l.items[3].y, 300);
  for (int i = 0; i < 2 * LabelList::kMax; ++i) l.add(0, 0, inkColour(Ink::F, PaletteMode{}), "%d", i);
  EXPECT_EQ(l.count, LabelList::kMax);
}

// Magnified labels (a 1080-row window draws them twice as large): right
// alignment, line steps and separation use the larger glyphs.
TEST(Labels, MagnifiedLabelsAlignSeparateAndStepByTheirOwnSize) {
  LabelList l;
  l.scale = 2;
  EXPECT_DOUBLE_EQ(l.glyphWidth(), 18);
  EXPECT_DOUBLE_EQ(l.lineHeight(), 30);
  l.addRight(300, 50, inkColour(Ink::Convolution, PaletteMode{}), "t = %.1f", 2.0);
  EXPECT_DOUBLE_EQ(l.items[0].x, 300 - 7 * 18);
  l.add(100, 100, inkColour(Ink::F, PaletteMode{}), "AB");
  l.add(130, 120, inkColour(Ink::F, PaletteMode{}), "CD");  // apart at 9 x 15 glyphs, overlapping at 18 x 30
  separateLabels(l, 1);
  EXPECT_DOUBLE_EQ(l.items[2].y, 100 - 30);

  AppState s = fresh();
  s.input.xwide = 1920;
  s.input.yhigh = 1080;
  s.flags.msg = 1;
  s.view.creep = creepForT(4.0);
  refreshFrameRecord(s);
  frameLabels(s, l);
  EXPECT_DOUBLE_EQ(l.scale, 2);
  const TextLabel *t = nullptr, *value = nullptr;
  for (int i = 0; i < l.count; ++i) {
    if (std::strncmp(l.items[i].text, "t = ", 4) == 0) t = &l.items[i];
    if (std::strncmp(l.items[i].text, "(F*G)(t) = ", 11) == 0) value = &l.items[i];
  }
  ASSERT_TRUE(t && value);
  EXPECT_DOUBLE_EQ(t->y - value->y, 30);  // one magnified line apart
  EXPECT_DOUBLE_EQ(t->x + glyphCount(t->text) * 18, value->x + glyphCount(value->text) * 18);  // right-aligned

  // A lesson's caption bar covers the bottom: the readout moves above it.
  for (int w : {640, 1920}) {
    s.input.xwide = w;
    s.input.yhigh = w * 9 / 16;
    s.lecture.lesson = {"Smoothing", "A bell spreads every feature of F over its width, and so on for three lines "
                        "of caption in a narrow window.", 1, 5};
    frameLabels(s, l);
    LectureLayout bar;
    const double covered = lessonBarLayout(s.lecture.lesson, int(w / l.scale), int(s.input.yhigh / l.scale), bar) *
                           l.scale;
    ASSERT_GT(covered, 0);
    int readout = 0;
    for (int i = 0; i < l.count; ++i)
      if (l.items[i].role == LabelRole::Readout) {
        EXPECT_GE(l.items[i].y - kLabelGlyphDescent * l.scale, covered) << l.items[i].text << " at width " << w;
        ++readout;
      }
    EXPECT_EQ(readout, 4);  // t, (F*G)(t) and what it is, "= area under" "F(τ)·G(t-τ)"
  }
}

TEST(Glyphs, LabelTextBecomesFontCodesAndTheExtraGlyphs) {
  char out[32];
  toGlyphCodes("G(t−τ) ν F^·G^", out, sizeof out);
  const char want[] = {'G', '(', 't', '-', kExtraGlyphFirst + 1, ')', ' ', kExtraGlyphFirst, ' ',
                       'F', '^', kExtraGlyphFirst + 2, 'G', '^', 0};
  EXPECT_STREQ(out, want);
  toGlyphCodes("é\xff" "a\xe2\x82", out, sizeof out);  // other letters, stray and cut-off bytes
  EXPECT_STREQ(out, "??a?");
  toGlyphCodes("abcdef", out, 4);
  EXPECT_STREQ(out, "abc");
  for (int g = 0; g < kExtraGlyphCount; ++g)
    for (int r = 0; r < kExtraGlyphRows; ++r)
      EXPECT_EQ(std::strlen(kExtraGlyphBitmaps[g][r]), static_cast<size_t>(kExtraGlyphCols)) << g << " " << r;
}

TEST(SlideInTheSlate, ReflectedGStartsAtTMinusSixWithGsLastValue) {
  AppState s = fresh();
  selectShape(s, Curve::G, 3);  // x + 2: 4 at abscissa 2, 8 at 6
  const SlateScale k = calculatePickingScale(s.ctl, s.statics);
  float xyz[kSamples * 3];
  movingG(s.ctl, 4, k, xyz);
  EXPECT_FLOAT_EQ(xyz[0], static_cast<float>(lin(-2, k.mx, k.bx)));
  EXPECT_FLOAT_EQ(xyz[1], static_cast<float>(lin(8, k.my, k.by)));  // left end high: G(6)
  EXPECT_FLOAT_EQ(xyz[3 * 120], static_cast<float>(lin(2, k.mx, k.bx)));
  EXPECT_FLOAT_EQ(xyz[3 * 120 + 1], static_cast<float>(lin(4, k.my, k.by)));
  for (int i = 1; i < kSamples; ++i) ASSERT_GT(xyz[3 * i], xyz[3 * i - 3]);
}

TEST(SlideInTheSlate, ProductScaleKeepsEveryProductInsideTheSlate) {
  AppState s = fresh();
  selectShape(s, Curve::F, 3);
  selectShape(s, Curve::G, 3);
  SlateScale k = calculatePickingScale(s.ctl, s.statics);
  EXPECT_DOUBLE_EQ(productScale(s.ctl, k), 8.0 / 32);  // largest product 4 * 8 up to the top value 8

  // Negative values: F dips to -3, G to -1; products reach 4 * 8 and -3 * 8,
  // and the slate now runs from -3 to 8.
  s.ctl.pickF[10].value = -3;
  s.ctl.pickG[50].value = -1;
  k = calculatePickingScale(s.ctl, s.statics);
  const double c = productScale(s.ctl, k);
  for (int i = 0; i < kSamples; ++i)
    for (int j = 0; j < kSamples; ++j) {
      const double p = c * s.ctl.pickF[i].value * s.ctl.pickG[j].value;
      ASSERT_LE(p, k.maxy + 1e-12);
      ASSERT_GE(p, k.miny - 1e-12);
    }
  EXPECT_DOUBLE_EQ(c, std::min(8.0 / 32, -3.0 / -24));
}

TEST(SlideInTheSlate, ShadingRunsBetweenTheAxisAndTheScaledProduct) {
  AppState s = fresh();  // two boxes: a product nowhere below 0, so its positive part is all of it
  SlideProduct p;
  slideProduct(s.an, 1.5, p);
  const SlateScale k = calculatePickingScale(s.ctl, s.statics);
  float strip[kIntegrandShadeVertices * 3], none[kIntegrandShadeVertices * 3];
  ASSERT_EQ(integrandShade(p, k, 0.5, 1, strip), 2 * p.count);
  ASSERT_EQ(integrandShade(p, k, 0.5, -1, none), 2 * p.count);
  for (int i = 0; i < p.count; ++i) {
    EXPECT_FLOAT_EQ(strip[6 * i], static_cast<float>(lin(p.tau[i], k.mx, k.bx)));
    EXPECT_EQ(strip[6 * i], strip[6 * i + 3]);
    EXPECT_FLOAT_EQ(strip[6 * i + 1], static_cast<float>(lin(0, k.my, k.by)));
    EXPECT_FLOAT_EQ(strip[6 * i + 4], static_cast<float>(lin(0.5 * p.product[i], k.my, k.by)));
    EXPECT_EQ(none[6 * i + 4], none[6 * i + 1]);  // no negative part: flat on the axis
  }
  slideProduct(s.an, 0, p);
  EXPECT_EQ(integrandShade(p, k, 0.5, 1, strip), 0);
}

TEST(SlideInThePanel, DotSitsOnTheCurveAtTAndTheReadoutPrintsTValueAndArea) {
  AppState s = fresh();
  selectShape(s, Curve::F, 3);
  refitConvolution(s);
  setSlidePosition(s, 100 * StepWidth);
  refreshFrameRecord(s);
  float dot[3];
  slideDot(s, dot);
  EXPECT_FLOAT_EQ(dot[0], static_cast<float>(lin(s.an.funcFandG[100].abscissa, s.conv.CMX, s.conv.CBX)));
  EXPECT_FLOAT_EQ(dot[1], static_cast<float>(lin(s.an.funcFandG[100].value, s.conv.CMY, s.conv.CBY)));

  LabelList l;
  s.flags.drawcoordtopright = 0;  // the names alone, without the axes' numbers
  panelLabels(s, false, l);
  EXPECT_EQ(countText(l, "t"), 1);
  EXPECT_EQ(countText(l, "(F*G)(t)"), 1);
  EXPECT_EQ(l.count, 2);
  l.count = 0;
  panelLabels(s, true, l);
  char value[64];
  std::snprintf(value, sizeof value, "(F*G)(t) = %.6g", s.an.funcFandG[100].value);
  ASSERT_NE(find(l, "t = 3.3333"), nullptr);
  ASSERT_NE(find(l, value), nullptr);
  const TextLabel* area = find(l, "= area under");
  ASSERT_NE(area, nullptr);
  EXPECT_DOUBLE_EQ(area->x + glyphCount(area->text) * kLabelGlyphWidth, 320 - 6);  // ends left of the panel
  EXPECT_NE(find(l, "F*G traced so far"), nullptr);  // the fill says what it is
  // "t" at the right end of the baseline: the last sample's column, 6 px on.
  const TextLabel* t = find(l, "t");
  const WindowPoint end = projectToWindow(panelProjection(s), panelModelview(), {320, 0, 320, 240},
                                          lin(8, s.conv.CMX, s.conv.CBX), -10, 0);
  EXPECT_NEAR(t->x, end.x + 6, 1e-9);
  EXPECT_NEAR(end.x, 560, 1e-3);  // under tau = 6 of the slate: 20 px a unit from t = 0 at x 400
}

TEST(SlideInTheSlate, LabelsNameFAndBothGsOnlyWhileShown) {
  AppState s = fresh();
  const Mat4 pr = frustumOf({-0.01 * 4 / 3, 0.01 * 4 / 3, -0.01, 0.01, 0.02, 1000});
  const Viewport quarter{320, 240, 320, 240};
  LabelList l;
  slateLabels(s, pr, quarter, l);
  EXPECT_EQ(countText(l, "F(τ)"), 1);
  EXPECT_EQ(countText(l, "G(τ)"), 1);
  EXPECT_EQ(countText(l, "G(t-τ)"), 1);
  // F = 1: its first sample (abscissa -2, slate x -10, the top) is the highest;
  // the slate's square spans yhigh / 3 pixels, centred in the quarter.
  const TextLabel* f = find(l, "F(τ)");
  EXPECT_NEAR(f->x, 480 - 10 * 8 + 4, 1e-4);  // the slate's matrices are GL's floats
  EXPECT_NEAR(f->y, 360 + 10 * 8 - kLabelGlyphHeight, 1e-4);
  s.flags.drawg = 0;
  s.flags.drawcoordtopright = 0;  // and no axes' numbers
  l.count = 0;
  slateLabels(s, pr, quarter, l);
  EXPECT_EQ(l.count, 1);
}

TEST(Legend, LinesOfSwitchedOffFlagsAreDimmedTowardsTheBackground) {
  AppState s = fresh();
  OverlayText text;
  overlayText(1, 1, s.view, 0, text);
  OverlayText marked = text;
  markLegend(s.flags, marked);
  int dimmed = 0;
  for (int i = 0; i < text.count; ++i) {
    const std::string line = text.lines[i].text;
    const bool off = line == "F^ (4)" || line == "G^ (5)" || line == "(FG)^ (6)" || line == "(F^)(G^) (7)" ||
                     line == "Pick (8)";
    for (int c = 0; c < 3; ++c)
      EXPECT_FLOAT_EQ(marked.lines[i].rgb[c], off ? kFaintShare * text.lines[i].rgb[c] : text.lines[i].rgb[c])
          << line;
    dimmed += off;
  }
  EXPECT_EQ(dimmed, 5);
  // White, plain and with high contrast: dimmed towards white, yet no
  // further than the mode's contrast for faint things.
  s.flags.drawfhat = 1;
  s.flags.background = 0;
  for (int contrast : {0, 1}) {
    s.flags.contrast = contrast;
    const PaletteMode mode = paletteMode(s.flags);
    overlayText(1, 1, s.view, 0, text, mode);
    marked = text;
    markLegend(s.flags, marked);
    int seen = 0;
    for (int i = 0; i < text.count; ++i) {
      const std::string line = text.lines[i].text;
      const Rgb lit{text.lines[i].rgb[0], text.lines[i].rgb[1], text.lines[i].rgb[2]};
      const Rgb shown{marked.lines[i].rgb[0], marked.lines[i].rgb[1], marked.lines[i].rgb[2]};
      if (line == "F^ (4)") {
        EXPECT_EQ(shown, lit);
        ++seen;
      }
      if (line == "G^ (5)" || line == "Pick (8)") {
        EXPECT_GT(relativeLuminance(shown), relativeLuminance(lit) + 0.05) << line << " is lighter than its ink";
        EXPECT_GE(contrastRatio(shown, backgroundColour(mode)), faintContrast(mode)) << line;
        EXPECT_LT(contrastRatio(shown, backgroundColour(mode)), contrastRatio(lit, backgroundColour(mode))) << line;
        ++seen;
      }
    }
    EXPECT_EQ(seen, 3);
  }
}

TEST(FrameLabels, NoneWithoutOverlayNamesAtLevelTwoEverythingAtLevelOne) {
  AppState s = fresh();
  s.flags.drawfghat = 1;
  LabelList l;
  s.flags.msg = 0;
  frameLabels(s, l);
  EXPECT_EQ(l.count, 0);

  s.flags.msg = 2;
  frameLabels(s, l);
  EXPECT_EQ(countText(l, "Re"), 1);
  EXPECT_EQ(countText(l, "(F*G)^"), 1);
  EXPECT_EQ(countText(l, "F(τ)"), 1);
  EXPECT_EQ(countText(l, "(F*G)(t)"), 1);
  EXPECT_EQ(find(l, "= area under"), nullptr);
  EXPECT_EQ(find(l, "(F*G)^ = "), nullptr);
  const int names = l.count;

  s.flags.msg = 1;
  frameLabels(s, l);
  EXPECT_NE(find(l, "= area under"), nullptr);
  EXPECT_NE(find(l, "(F*G)^ = F^·G^ within"), nullptr);
  EXPECT_NE(find(l, "Shadows (X)"), nullptr);
  EXPECT_NE(find(l, "(S)peed"), nullptr);  // the overlay's own lines join the frame's text
  EXPECT_NE(find(l, "F (1)"), nullptr);
  int column = 0;
  for (int i = 0; i < l.count; ++i) column += l.items[i].role == LabelRole::Menu;
  // The overlay's lines but the marker, the rate (none asked) and the
  // credits, then the agreement, five switches, the shifts and playback.
  EXPECT_EQ(column, kOverlayLines - 3 + 8);
  int readout = 0;
  for (int i = 0; i < l.count; ++i) readout += l.items[i].role == LabelRole::Readout;
  EXPECT_EQ(readout, 4);
  // the names, column, readout, the fill's name and credits, less any number crowded out
  EXPECT_LE(l.count, names + column + 4 + 1 + 1);

  s.flags.binoc = 1;  // the transform view's names twice, once per eye
  frameLabels(s, l);
  EXPECT_EQ(countText(l, "Re"), 2);
  s.flags.drawfg = 0;
  frameLabels(s, l);
  EXPECT_EQ(find(l, "= area under"), nullptr);
}

// The presentation view (P) at either overlay level: the names, the
// readout, the agreement and a legend of exactly the curves shown, in the
// curves' inks; no key menu, switch, shift or playback line, and the
// overlay itself writes nothing (no marker, no rate, no credits).
TEST(FrameLabels, PresentationViewKeepsNamesReadoutAgreementAndTheShownCurvesOnly) {
  AppState s = fresh();
  s.flags.drawg = 0;
  s.flags.drawghat = 1;
  s.flags.drawfghat = 1;
  keyboard(s, 'P');
  ASSERT_EQ(s.flags.present, 1);
  const double legendX = 80 * 640 / kOverlaySpan;
  for (int msg : {1, 2}) {
    s.flags.msg = msg;
    LabelList l;
    frameLabels(s, l);
    EXPECT_NE(find(l, "= area under"), nullptr) << msg;
    EXPECT_NE(find(l, "(F*G)^ = F^·G^ within"), nullptr) << msg;
    EXPECT_EQ(countText(l, "F(τ)"), 1) << msg;
    std::vector<std::string> legend;
    for (int i = 0; i < l.count; ++i) {
      const std::string text = l.items[i].text;
      for (const char* menu : {"Shift", "(P)", "Shadows", "Presentation", "fps", "(D)raw"})
        EXPECT_EQ(text.find(menu), std::string::npos) << "msg " << msg << ": " << text;
      if (l.items[i].x == legendX && text.rfind("(F*G)^ =", 0) != 0) {
        legend.push_back(text);
        bool inked = false;
        for (const CurveRow& c : kCurveRows)
          if (text == (c.label ? c.label : c.name))  // the curve's ink, as it reads on the text's plate
            inked = l.items[i].rgb == adjustForBackground(inkColour(c.ink, s.flags),
                                                          backgroundColour(paletteMode(s.flags)), kTextContrast);
        EXPECT_TRUE(inked) << text;
      }
    }
    EXPECT_EQ(legend, (std::vector<std::string>{"F", "F*G", "G^", "(F*G)^"})) << msg;
    OverlayText text;
    overlayText(menuLevel(s.flags), s.flags.mode, s.view, 59.9f, text);
    EXPECT_EQ(text.count, 0) << msg;
  }
  s.flags.msg = 0;  // the overlay off stays off
  LabelList l;
  frameLabels(s, l);
  EXPECT_EQ(l.count, 0);
  s.flags.msg = 1;
  keyboard(s, 'P');  // and back to the key menu
  EXPECT_EQ(menuLevel(s.flags), 1);
  frameLabels(s, l);
  EXPECT_NE(find(l, "Shift"), nullptr);
}

TEST(StateDump, SlideAndAgreementFieldsFromTheDumpsOwnTables) {
  for (const char* keys : {"", "fffggg>>>>>", "fg" "pp" "mmmmmmmmmmmmmmmmmmmmm", "ff>>><", "fg4.01m", "g167m"}) {
    AppState s = fresh();
    for (const char* k = keys; *k; ++k) keyboard(s, static_cast<unsigned char>(*k));
    const auto j = stateJson(s);
    const double t = j["slideT"].get<double>();
    EXPECT_EQ(t, tForCreep(j["creep"].get<double>())) << keys;
    double diff = 0, peak = 0;
    for (int i = 0; i < kSamples; ++i) {
      const auto& l = j["funcFandGhat"][i];
      const auto& r = j["funcFhatGhat"][i];
      diff = std::max(diff, std::hypot(l[0].get<double>() - r[0].get<double>(), l[1].get<double>() - r[1].get<double>()));
      peak = std::max(peak, std::hypot(r[0].get<double>(), r[1].get<double>()));
    }
    EXPECT_NEAR(j["theoremAgreement"].get<double>(), diff / peak, 1e-9) << keys;
    const double k = t * 30;  // always a sample: area, value and the table agree
    ASSERT_NEAR(k, std::round(k), 1e-9) << keys;
    const double sample = j["funcFandG"][static_cast<int>(std::round(k))][0].get<double>();
    EXPECT_NEAR(j["slideArea"].get<double>(), sample, 1e-9) << keys;
    EXPECT_EQ(j["slideValue"].get<double>(), sample) << keys;
    EXPECT_EQ(j["slidePlaying"].get<bool>(), false);
    EXPECT_EQ(j["slideSpeed"].get<double>(), kPlaySpeedDefault);
  }
  AppState s = fresh();
  for (const char* k = "ggg>>>>>"; *k; ++k) keyboard(s, static_cast<unsigned char>(*k));
  EXPECT_EQ(stateJson(s)["slideT"].get<double>(), 5 * StepWidth);
  EXPECT_EQ(stateJson(s)["shadows"], 0);
  keyboard(s, 'x');
  keyboard(s, 'a');
  EXPECT_EQ(stateJson(s)["shadows"], 1);
  EXPECT_EQ(stateJson(s)["scalePerCurve"], 1);
}

}  // namespace
