// Whole frames on a real GL context: what each panel shows for the flags
// that drive it, read back from the back buffer before any swap.
#include <gtest/gtest.h>

#include <cstring>

#include "model/label_placement.h"

#include <cmath>
#include <cstdlib>

#include "app/frame.h"
#include "model/commands.h"
#include "model/state.h"
#include "tests/gl/frame_fixture.h"
#include "tests/gl/gl_harness.h"

namespace {

using RGB = std::array<int, 3>;
constexpr RGB kBlack{0, 0, 0}, kWhite{255, 255, 255};
constexpr RGB kCyan{0, 255, 255}, kViolet{153, 51, 255}, kYellow{255, 255, 0};
constexpr RGB kMagenta{255, 0, 255}, kOrange{255, 128, 0}, kYellowGreen{128, 255, 0};
constexpr RGB kConvBlue{0, 128, 255}, kSlideRed{255, 77, 77};

// A pixel rectangle of the 640 x 480 window, origin bottom left.
struct Rect {
  int x, y, w, h;
};
constexpr Rect kLeftHalf{0, 0, 320, 480};
constexpr Rect kBottomRight{320, 0, 320, 240};
constexpr Rect kBottomLeft{0, 0, 320, 240};
constexpr Rect kTopLeft{0, 240, 320, 240};

// Frames without the star field or, unless a test wants it, the overlay.
class FramePicture : public FrameFixture {
 protected:
  int count(const Rect& r, RGB rgb, int tol = 8) { return countColour(r.x, r.y, r.w, r.h, rgb, tol); }
};

// Turns the transform view 30 degrees about x and about y, so the z axis
// and the imaginary parts no longer collapse onto the screen's line of sight.
void tilt(float aff[16]) {
  const float c = std::cos(0.5236f), n = std::sin(0.5236f);
  // Rx * Ry in column order, translation kept.
  const float m[16] = {c, n * n, -c * n, 0, 0, c, n, 0, n, -n * c, c * c, 0, 0, 0, -4.2f, 1};
  for (int i = 0; i < 16; ++i) aff[i] = m[i];
}

TEST_F(FramePicture, BackgroundFollowsTheFlagInTheSameFrame) {
  frame();
  EXPECT_EQ(pixelAt(100, 400), kBlack);
  s.flags.background = 0;
  frame();
  EXPECT_EQ(pixelAt(100, 400), kWhite);
  s.flags.background = 7;  // anything but 1 is white
  frame();
  EXPECT_EQ(pixelAt(100, 400), kWhite);
}

TEST_F(FramePicture, AxesShowInTheirColoursOnlyWhileSwitchedOn) {
  tilt(s.mats.aff);
  frame();
  EXPECT_GT(count(kLeftHalf, kCyan), 100);
  EXPECT_GT(count(kLeftHalf, kViolet), 100);
  EXPECT_GT(count(kLeftHalf, kYellow), 30);
  s.flags.drawcoord = 0;
  frame();
  EXPECT_EQ(count(kLeftHalf, kCyan), 0);
  EXPECT_EQ(count(kLeftHalf, kViolet), 0);
  EXPECT_EQ(count(kLeftHalf, kYellow), 0);
}

TEST_F(FramePicture, EachSpectrumShowsInItsColourOnlyWhileItsFlagIsOn) {
  tilt(s.mats.aff);
  s.flags.drawcoord = 0;
  struct Spectrum { int Flags::*flag; RGB rgb; } spectra[] = {
      {&Flags::drawfhat, kWhite}, {&Flags::drawghat, kMagenta},
      {&Flags::drawfhatghat, kOrange}, {&Flags::drawfghat, kYellowGreen}};
  frame();
  for (const Spectrum& sp : spectra) EXPECT_EQ(count(kLeftHalf, sp.rgb, 12), 0);
  for (const Spectrum& on : spectra) {
    for (const Spectrum& sp : spectra) s.flags.*sp.flag = 0;
    s.flags.*on.flag = 1;
    frame();
    for (const Spectrum& sp : spectra) {
      const int n = count(kLeftHalf, sp.rgb, 12);
      if (&sp == &on) {
          EXPECT_GT(n, 150) << "spectrum on";
        } else {
          EXPECT_EQ(n, 0) << "spectrum off";
        }
    }
  }
}

TEST_F(FramePicture, ConvolutionCurveOnlyInTheBottomRightQuarterWhileShown) {
  frame();
  EXPECT_GT(count(kBottomRight, kConvBlue), 300);
  EXPECT_EQ(count(kLeftHalf, kConvBlue), 0);
  s.flags.drawfg = 0;
  frame();
  EXPECT_EQ(count(kBottomRight, kConvBlue), 0);
}

// Columns of the bottom-right quarter that hold a slide line pixel.
std::pair<int, int> slideColumns() {
  const auto px = readPixels(320, 0, 320, 240);
  int lo = 10000, hi = -1;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const unsigned char* p = &px[(y * 320 + x) * 3];
      if (std::abs(p[0] - 255) <= 8 && std::abs(p[1] - 77) <= 8 && std::abs(p[2] - 77) <= 8) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
  return {lo, hi};
}

TEST_F(FramePicture, SlideLinesFillTheConvolutionFromTheLeft) {
  frame();
  EXPECT_EQ(count(kBottomRight, kSlideRed), 0);
  // The curve spans t 0 .. 8 at the slate's 20 px a unit, t = 0 under
  // tau = -2 of the slate (window x 400): columns 80 .. 240.
  s.view.creep = -1.0;  // 72 of 241 samples: up to abscissa 2.37, column about 127
  frame();
  auto [lo, hi] = slideColumns();
  EXPECT_NEAR(lo, 80, 3);
  EXPECT_NEAR(hi, 127, 3);
  s.view.creep = -3.34;
  frame();
  std::tie(lo, hi) = slideColumns();
  EXPECT_NEAR(hi, 240, 3);
  s.view.creep = -40;  // far past the end: every sample, none beyond
  frame();
  EXPECT_EQ(slideColumns(), std::make_pair(lo, hi));
}

TEST_F(FramePicture, OverlayLevelOneWritesTheLeftPartLevelTwoOnlyMarkerAndRate) {
  s.flags.drawcoord = 0;
  const Rect legend{0, 100, 240, 380};  // every label line, above the rate line
  const Rect rate{0, 20, 120, 30};
  const Rect marker{315, 235, 20, 25};
  s.flags.msg = 1;
  frame();
  EXPECT_GT(count(legend, kMagenta), 500);
  EXPECT_GT(count(rate, kMagenta), 20);
  EXPECT_GT(count(marker, kMagenta), 5);
  EXPECT_GT(count({0, 0, 640, 10}, kYellow), 50);  // credits at the bottom edge
  s.flags.msg = 2;
  frame();
  EXPECT_EQ(count(legend, kMagenta), 0);
  EXPECT_EQ(count(legend, kWhite), 0);
  EXPECT_GT(count(rate, kMagenta), 20);
  EXPECT_GT(count(marker, kMagenta), 5);
  EXPECT_EQ(count({0, 0, 640, 10}, kYellow), 0);
  s.flags.mode = 0;  // fly mode: the marker and rate turn yellow
  frame();
  EXPECT_EQ(count(rate, kMagenta), 0);
  EXPECT_GT(count(rate, kYellow), 20);
}

TEST_F(FramePicture, HiddenOverlayFreezesTheRateMeter) {
  s.flags.msg = 1;
  frame();
  frame();
  const int calls = s.meter.ii;
  EXPECT_EQ(calls, 2);
  s.flags.msg = 0;
  frame();
  EXPECT_EQ(s.meter.ii, calls);
}

TEST_F(FramePicture, BinocularViewsShareTheMiddleBandLookingFromEitherSide) {
  s.flags.binoc = 1;
  s.flags.drawfg = 0;
  s.view.nose = 0.6;  // a wide nose makes the two eye positions easy to tell apart
  frame();
  const Rect leftBand{0, 120, 320, 240}, rightLowerBand{320, 120, 320, 120};
  EXPECT_GT(count(leftBand, kCyan), 100);
  EXPECT_GT(count(rightLowerBand, kCyan), 50);
  EXPECT_EQ(count({0, 0, 640, 118}, kCyan), 0);
  EXPECT_EQ(count({0, 362, 320, 118}, kCyan), 0);

  // The real-part axis (vertical, through the scene origin) of each eye:
  // the left eye sits left of the scene, so the origin appears right of
  // its view's centre, and the other way round for the right eye.
  auto axisColumn = [](int x0) {
    const auto px = readPixels(x0, 150, 320, 1);
    long sum = 0, n = 0;
    for (int x = 0; x < 320; ++x)
      if (px[3 * x] == 0 && px[3 * x + 1] == 255 && px[3 * x + 2] == 255) sum += x, ++n;
    return n ? static_cast<double>(sum) / n : -1.0;
  };
  const double left = axisColumn(0), right = axisColumn(320);
  EXPECT_GT(left, 165);  // view centre at 160
  EXPECT_LT(right, 155);
  EXPECT_NEAR(left - 160, 160 - right, 1.5);
}

TEST_F(FramePicture, MonoLayoutLeavesTheTopAndBottomBandsToTheThreeDView) {
  frame();
  EXPECT_GT(count({0, 0, 320, 118}, kCyan), 50);  // the real-part axis runs below the band
}

// Width in pixels of the vertical real-part axis on a row away from the others.
int axisWidth() {
  const auto px = readPixels(200, 400, 120, 1);
  int n = 0;
  for (int x = 0; x < 120; ++x) n += px[3 * x] == 0 && px[3 * x + 1] == 255 && px[3 * x + 2] == 255;
  return n;
}

TEST_F(FramePicture, LinesAreOneMoreThanTheLineWidthSettingWide) {
  for (int lw : {0, 1, 2, 3, 4, 5, 6, 7}) {  // 1 to 8 pixels
    s.flags.linewidth = lw;
    frame();
    EXPECT_EQ(axisWidth(), lw + 1) << "linewidth " << lw;
  }
}

// The frame-rate counter stands at the bottom left of a window's frame
// only: a figure (FrameResources::figure, which e, E, --snapshot and
// --animate set) leaves it out, and so does the presentation view (P),
// which leaves out the key menu's lines too. Both are in the marker's
// colour (magenta in turn mode, the start-up mode).
TEST_F(FramePicture, TheRateShowsInTheWindowOnlyAndThePresentationViewDropsTheMenu) {
  constexpr Rect kMenuEnd{330, 446, 300, 24};  // the first line's right half, above the slate
  // The rate's box in a window's frame: the placement puts it where there is room.
  const auto rateLabel = [this]() -> const TextLabel* {
    for (int i = 0; i < res.labels.count; ++i)
      if (std::strstr(res.labels.items[i].text, " fps") != nullptr) return &res.labels.items[i];
    return nullptr;
  };
  s.flags.msg = 1;
  frame();
  const TextLabel* rate = rateLabel();
  ASSERT_NE(rate, nullptr) << "the window's frame places the rate";
  const PixelBox b = labelBox(res.labels, *rate);
  const Rect kRate{int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0)};
  EXPECT_GT(count(kRate, kMagenta), 20) << "the window's frame shows the rate";
  EXPECT_GT(count(kMenuEnd, kMagenta), 50) << "and the key menu's first line";
  res.figure = true;
  frame();
  EXPECT_EQ(rateLabel(), nullptr);
  EXPECT_EQ(count(kRate, kMagenta), 0) << "a figure has no rate";
  EXPECT_GT(count(kMenuEnd, kMagenta), 50) << "but keeps the menu";
  res.figure = false;
  s.flags.present = 1;
  frame();
  EXPECT_EQ(rateLabel(), nullptr) << "the presentation view has no rate";
  EXPECT_EQ(count(kMenuEnd, kMagenta), 0) << "nor the key menu";
  EXPECT_GT(count(kBottomRight, kConvBlue), 100) << "the panel still shows";
}

TEST_F(FramePicture, CollapsedWindowOnlyClears) {
  for (auto [w, h] : {std::pair{640, 0}, std::pair{0, 480}}) {
    s.flags.msg = 1;
    reshaped(s, w, h);
    frame();
    EXPECT_EQ(count({0, 0, 640, 480}, kBlack, 0), 640 * 480) << w << "x" << h;
  }
}

TEST_F(FramePicture, ZoomWithoutABoxSkipsOnlyTheThreeDView) {
  for (double zoom : {0.0, 100.0}) {
    s.view.zoom = zoom;
    frame();
    EXPECT_EQ(count(kLeftHalf, kCyan), 0);
    EXPECT_GT(count(kBottomRight, kConvBlue), 300);
  }
}

TEST_F(FramePicture, ZeroConvolutionDrawsAFlatLineAtTheBottomWithoutAnyFitYet) {
  for (SamplePair& p : s.an.funcFandG) p.value = 0;
  frame();
  // 0 maps to the bottom edge of the drawing range: box y -5 of -7 .. 6, row 37.
  EXPECT_GT(count({320, 34, 320, 7}, kConvBlue), 150);  // t 0 .. 8 takes 160 columns
  EXPECT_EQ(count({320, 47, 320, 193}, kConvBlue), 0);
}

}  // namespace
