// The teaching picture on real frames: the reflected G and the shaded
// product in the slate, the dot on the convolution, markers of F^.G^ on
// (F*G)^, shadows, labels where the views put them, and the extra glyphs.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/frame.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/exercise.h"
#include "model/frame_refresh.h"
#include "model/palette.h"
#include "model/slide.h"
#include "model/state_fields.h"
#include "model/state_patch.h"
#include "overlay/glyphs.h"
#include "plot/layout.h"
#include "plot/slide_panel.h"
#include "plot/spectrum_geometry.h"
#include "slate/slide_copy.h"
#include "tests/gl/frame_fixture.h"
#include "tests/gl/gl_harness.h"

namespace {

using RGB = std::array<int, 3>;
constexpr RGB kMagenta{255, 0, 255}, kOrange{255, 128, 0}, kYellowGreen{128, 255, 0};
constexpr RGB kCyan{0, 255, 255}, kViolet{153, 51, 255}, kYellow{255, 255, 0};
constexpr RGB kConvBlue{0, 128, 255}, kSlideRed{255, 77, 77};

RGB rgbOf(Rgb c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

// Window pixels of one colour (within tol) in a rectangle, origin bottom left.
std::vector<std::pair<int, int>> pixelsOf(int x0, int y0, int w, int h, RGB rgb, int tol = 8) {
  const auto px = readPixels(x0, y0, w, h);
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      if (std::abs(p[0] - rgb[0]) <= tol && std::abs(p[1] - rgb[1]) <= tol && std::abs(p[2] - rgb[2]) <= tol)
        out.push_back({x0 + x, y0 + y});
    }
  return out;
}

// Topmost row of a colour in one window column, or -1.
int topRow(int x, RGB rgb) {
  int top = -1;
  for (auto [px, py] : pixelsOf(x, 0, 1, 480, rgb)) top = std::max(top, py);
  return top;
}

// Turns the transform view 30 degrees about x and about y (translation kept).
void tilt(float aff[16]) {
  const float c = std::cos(0.5236f), n = std::sin(0.5236f);
  const float m[16] = {c, n * n, -c * n, 0, 0, c, n, 0, n, -n * c, c * c, 0, 0, 0, -4.2f, 1};
  for (int i = 0; i < 16; ++i) aff[i] = m[i];
}

class TeachingPicture : public FrameFixture {
 protected:
  void type(const std::string& keys) {
    for (char k : keys) keyboard(s, static_cast<unsigned char>(k));
  }
};

TEST_F(TeachingPicture, HalfWayTheReflectedGFallsWhereFRisesAndTheDotSitsOnTheCurveAtTheFillsEdge) {
  s.flags.drawcoord = 0;
  type("fffggg4m");  // F = G = the line x + 2; the slide half-way
  frame();
  // The copy covers tau -2 .. 2 (window columns 400 .. 480): G(t - tau) = 6 - tau,
  // high at the left end, low at the right, while F = tau + 2 rises.
  // The copy is dashed: the highest of a few columns finds a dash.
  const auto topNear = [](int x0, RGB rgb) {
    int top = -1;
    for (int x = x0; x < x0 + 6; ++x) top = std::max(top, topRow(x, rgb));
    return top;
  };
  const int left = topNear(400, kMagenta), right = topNear(472, kMagenta);
  ASSERT_GT(left, 0);
  ASSERT_GT(right, 0);
  EXPECT_GT(left, right + 50);
  EXPECT_GT(topRow(476, RGB{255, 255, 255}), topRow(404, RGB{255, 255, 255}) + 50);  // F rises
  // The integrand (tau + 2)(6 - tau) over its area, which it shades in its ink made faint.
  const PaletteMode m{};
  EXPECT_GT(pixelsOf(320, 240, 320, 240, rgbOf(faint(inkColour(Ink::Integrand, m), m)), 4).size(), 1000u);

  // The dot: its centre where the panel puts (t, (F*G)(t)), on the curve, at the fill's edge.
  const auto dot = pixelsOf(320, 0, 320, 240, kYellow);
  ASSERT_GT(dot.size(), 20u);
  double cx = 0, cy = 0;
  for (auto [x, y] : dot) cx += x, cy += y;
  cx /= dot.size();
  cy /= dot.size();
  float at[3];
  slideDot(s, at);
  const WindowPoint w = projectToWindow(panelProjection(s), panelModelview(), convolutionView(640, 480), at[0], at[1], 0);
  EXPECT_NEAR(cx, w.x, 1.0);
  EXPECT_NEAR(cy, w.y, 1.0);
  int fillEdge = -1;
  for (auto [x, y] : pixelsOf(320, 0, 320, 240, kSlideRed)) fillEdge = std::max(fillEdge, x);
  EXPECT_NEAR(fillEdge, cx, 4);
  EXPECT_FALSE(pixelsOf(static_cast<int>(cx) - 8, static_cast<int>(cy) - 8, 17, 17, kConvBlue).empty())
      << "the curve runs through the dot";
}

// Marker pixels (orange) with no line pixel (yellow-green) within 2 px, in
// the left half; each one is reported with the 7 x 7 pixels around it.
int markerPixelsOffTheLine(std::size_t* markerCount) {
  const auto markers = pixelsOf(0, 0, 320, 480, kOrange, 12);
  const auto line = pixelsOf(0, 0, 320, 480, kYellowGreen, 12);
  *markerCount = markers.size();
  std::vector<char> onLine(640 * 480, 0);
  for (auto [x, y] : line) onLine[y * 640 + x] = 1;
  int far = 0;
  for (auto [x, y] : markers) {
    bool near = false;
    for (int dy = -2; dy <= 2 && !near; ++dy)
      for (int dx = -2; dx <= 2 && !near; ++dx)
        if (dx * dx + dy * dy <= 4 && x + dx >= 0 && y + dy >= 0 && x + dx < 640 && y + dy < 480)
          near = onLine[(y + dy) * 640 + x + dx];
    if (near) continue;
    ++far;
    std::string around;
    for (int dy = 3; dy >= -3; --dy, around += "\n")
      for (int dx = -3; dx <= 3; ++dx) {
        const bool in = x + dx >= 0 && y + dy >= 0 && x + dx < 640 && y + dy < 480;
        around += !in ? ' ' : pixelAt(x + dx, y + dy) == kOrange ? 'O' : onLine[(y + dy) * 640 + x + dx] ? 'L' : '.';
      }
    ADD_FAILURE() << "marker pixel " << x << "," << y << " is off the line:\n" << around;
  }
  return far;
}

// F drawn +1 on the left half and -1 on the right, G the box of 1: at t = 4
// the integrand is F itself, its area shaded in the positive ink left of
// tau = 0 and in the negative ink right of it, and the curve in its own ink
// at +-(its scale) there. The moving copy of G is dashed: its top, over
// F's own at the slate's top, shows F's white in its gaps.
TEST_F(TeachingPicture, TheIntegrandsCurveAndItsTwoShadesStandWhereItsSignSays) {
  s.flags.drawcoord = 0;
  s.flags.drawcoordtopright = 0;
  beginStroke(s, Curve::F);
  for (int k = 0; k < kSamples; ++k) strokePoint(s, -2 + k / 30.0, k <= 60 ? 1.0 : -1.0);
  endStroke(s);
  setSlidePosition(s, 4);
  frame();
  const FrameLayout lay = frameLayout(s);
  const Mat4 pr = frustumOf(lay.slatePerspective), mv = slateModelview(s);
  const SlateScale& k = s.frame.slate;
  const auto pixel = [&](double tau, double v) {
    return projectToWindow(pr, mv, lay.panels.slate, lin(tau, k.mx, k.bx), lin(v, k.my, k.by), 0);
  };
  const PaletteMode m{};
  const RGB curve = rgbOf(inkColour(Ink::Integrand, m));
  const RGB up = rgbOf(faint(inkColour(Ink::Integrand, m), m)), down = rgbOf(faint(inkColour(Ink::IntegrandNegative, m), m));
  const double c = integrandScale(s.ctl, k);
  for (double tau : {-1.5, -0.5, 0.5, 1.5}) {
    const WindowPoint axis = pixel(tau, 0), at = pixel(tau, tau < 0 ? c : -c);
    const int x = static_cast<int>(axis.x);
    const int lo = static_cast<int>(std::min(axis.y, at.y)), hi = static_cast<int>(std::max(axis.y, at.y));
    ASSERT_GT(hi - lo, 20) << tau;
    // Between the axis and the curve, the part's shade; beyond the curve none of it.
    EXPECT_GT(pixelsOf(x, lo + 3, 1, hi - lo - 6, tau < 0 ? up : down, 4).size(), static_cast<size_t>(hi - lo - 10))
        << tau;
    EXPECT_TRUE(pixelsOf(x, lo + 3, 1, hi - lo - 6, tau < 0 ? down : up, 4).empty()) << tau;
    // The curve crosses the column at the scaled product, within the line's width.
    const auto line = pixelsOf(x, static_cast<int>(at.y) - 4, 1, 9, curve, 4);
    EXPECT_FALSE(line.empty()) << tau;
  }
  // The reflected G's top over F's top (both 1 on -2 .. 2 at t = 4): dashes
  // of magenta with F's white between them.
  const WindowPoint left = pixel(-1.8, 1), right = pixel(1.8, 1);
  int magenta = 0, white = 0;
  for (int x = static_cast<int>(left.x); x <= static_cast<int>(right.x); ++x) {
    magenta += !pixelsOf(x, static_cast<int>(left.y) - 2, 1, 5, kMagenta).empty();
    white += !pixelsOf(x, static_cast<int>(left.y) - 2, 1, 5, RGB{255, 255, 255}).empty();
  }
  const int span = static_cast<int>(right.x) - static_cast<int>(left.x) + 1;
  EXPECT_GT(magenta, span / 3);
  EXPECT_GT(white, span / 5);
  // With its flag off (key y) the curve and both shades are gone.
  keyboard(s, 'y');
  frame();
  EXPECT_TRUE(pixelsOf(lay.panels.slate.x, lay.panels.slate.y, lay.panels.slate.w, lay.panels.slate.h, up, 4).empty());
  EXPECT_TRUE(pixelsOf(lay.panels.slate.x, lay.panels.slate.y, lay.panels.slate.w, lay.panels.slate.h, down, 4).empty());
  EXPECT_TRUE(pixelsOf(lay.panels.slate.x, lay.panels.slate.y, lay.panels.slate.w, lay.panels.slate.h, curve, 4).empty());
}

TEST_F(TeachingPicture, BothSidesShownPutTheProductsMarkersOnTheLineAloneEachIsALine) {
  tilt(s.mats.aff);
  s.flags.drawcoord = 0;
  s.flags.drawfg = 0;
  type("67");
  for (int lw : {0, 1, 2, 3}) {
    s.flags.linewidth = lw;
    frame();
    std::size_t markers = 0;
    EXPECT_EQ(markerPixelsOffTheLine(&markers), 0) << "line width " << lw + 1;
    EXPECT_GT(markers, 40u) << "line width " << lw + 1;
    EXPECT_GT(pixelsOf(0, 0, 320, 480, kYellowGreen, 12).size(), 150u);
  }
  s.flags.linewidth = 2;
  frame();
  const std::size_t markers = pixelsOf(0, 0, 320, 480, kOrange, 12).size();
  type("6");  // F^.G^ alone: a line again, no gaps between markers
  frame();
  EXPECT_GT(pixelsOf(0, 0, 320, 480, kOrange, 12).size(), markers + 50);
  EXPECT_TRUE(pixelsOf(0, 0, 320, 480, kYellowGreen, 12).empty());
}

TEST_F(TeachingPicture, ShadowsShowFaintlyOnlyWhileSwitchedOn) {
  tilt(s.mats.aff);
  s.flags.drawcoord = 0;
  s.flags.drawfg = 0;
  s.flags.drawghat = 1;
  const RGB shadow = rgbOf(faint(inkColour(Ink::GHat, PaletteMode{}), PaletteMode{}));
  frame();
  EXPECT_TRUE(pixelsOf(0, 0, 320, 480, shadow, 4).empty());
  type("x");
  frame();
  const auto shadows = pixelsOf(0, 0, 320, 480, shadow, 4);
  EXPECT_GT(shadows.size(), 200u);
  // The floor's shadow lies below every point of the curve it belongs to.
  int lowestShadow = 480;
  for (auto [x, y] : shadows) lowestShadow = std::min(lowestShadow, y);
  int lowestCurve = 480;
  for (auto [x, y] : pixelsOf(0, 0, 320, 480, kMagenta)) lowestCurve = std::min(lowestCurve, y);
  EXPECT_LT(lowestShadow, lowestCurve - 20);
}

TEST_F(TeachingPicture, LabelsLandWhereTheViewPutsTheirAnchorsAndFollowTheOverlayLevel) {
  tilt(s.mats.aff);
  s.flags.drawfg = 1;
  const View3D v = monoView(s.view, s.mats.aff, 640, 480);
  const WindowPoint re = projectToWindow(v.projection, v.modelview, v.viewport, 0, axis, 0);
  const WindowPoint nu = projectToWindow(v.projection, v.modelview, v.viewport, axis, 0, 0);
  const auto reLabel = [&] { return pixelsOf(int(re.x) + 5, int(re.y) + 4, 20, 14, kCyan).size(); };
  const auto nuLabel = [&] { return pixelsOf(int(nu.x) + 5, int(nu.y) + 4, 11, 14, kViolet).size(); };
  const auto readout = [&] { return pixelsOf(140, 30, 178, 70, kConvBlue).size(); };
  for (int level : {0, 2, 1}) {
    s.flags.msg = level;
    frame();
    if (level == 0) {
      EXPECT_EQ(reLabel(), 0u);
      EXPECT_EQ(nuLabel(), 0u);
    } else {
      EXPECT_GT(reLabel(), 15u) << level;
      EXPECT_GT(nuLabel(), 8u) << level;  // the nu glyph: 16 pixels of its bitmap
    }
    if (level == 1) {
      EXPECT_GT(readout(), 100u);
    } else {
      EXPECT_EQ(readout(), 0u) << level;
    }
  }
}

// Every extra glyph lights exactly the pixels of its bitmap.
TEST_F(TeachingPicture, ExtraGlyphsDrawTheirBitmaps) {
  ASSERT_TRUE(prepareOverlayFont(res.font, 640, 480));
  const char* texts[kExtraGlyphCount] = {"ν", "τ", "·"};
  for (int g = 0; g < kExtraGlyphCount; ++g) {
    int lit = 0;
    for (int r = 0; r < kExtraGlyphRows; ++r)
      for (const char* c = kExtraGlyphBitmaps[g][r]; *c; ++c) lit += *c == 'X';
    glViewport(0, 0, 640, 480);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    LabelList l;
    l.add(100, 100, {1, 1, 1}, "%s", texts[g]);
    drawLabels(res.font, l, 640, 480);
    EXPECT_EQ(countColour(80, 80, 40, 40, {255, 255, 255}, 0), lit) << texts[g];
    EXPECT_EQ(countColour(0, 0, 640, 480, {255, 255, 255}, 0), lit) << texts[g];
  }
  EXPECT_EQ(glErrors(), "");
}

}  // namespace

namespace {

// A checked prediction lying under the true curve is drawn over the fill,
// whose lines lie in the same plane: it shows along the whole panel.
TEST_F(TeachingPicture, ACheckedPredictionUnderTheCurveShowsOverTheFill) {
  s.flags.drawcoordtopright = 0;
  StatePatch p;
  p.numbers[numberFieldIndex("exercise")] = kExerciseFG;
  applyPatch(s, p);
  const std::vector<double> truth = hiddenCurve(s);
  for (int k = 0; k < kConvSamples; ++k) s.exercise.prediction[k] = 0.5 * truth[k];
  ASSERT_TRUE(checkExercise(s));
  setSlidePosition(s, 8.0);  // the whole fill drawn
  ASSERT_DOUBLE_EQ(tForCreep(s.view.creep), 8.0);
  frame();
  const Viewport vp = convolutionView(s);
  const RGB pen = rgbOf(inkColour(Ink::SlideDot, PaletteMode{}));
  // Columns of the panel where the pen shows: the prediction runs where the
  // box-box triangle is nonzero, t = 2 .. 6, half of the panel's 0 .. 8.
  std::vector<bool> column(vp.w, false);
  for (auto [x, y] : pixelsOf(vp.x, vp.y, vp.w, vp.h, pen)) column[x - vp.x] = true;
  int shown = 0;
  for (bool c : column) shown += c;
  EXPECT_GT(shown, vp.w / 3) << "the prediction shows in " << shown << " of " << vp.w << " columns";
}

}  // namespace
