// The palette: WCAG luminance and contrast, and the inks on each background
// with and without high contrast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/commands.h"
#include "model/palette.h"
#include "overlay/overlay_text.h"

namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{1, 1, 1};
constexpr PaletteMode kBlackPlain{false, false}, kWhitePlain{true, false};
constexpr PaletteMode kBlackHigh{false, true}, kWhiteHigh{true, true};

Rgb bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

// HSV hue in degrees; -1 for a grey.
double hue(Rgb c) {
  const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  if (d <= 0) return -1;
  double h;
  if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0);
  else if (mx == c.g) h = (c.b - c.r) / d + 2;
  else h = (c.r - c.g) / d + 4;
  h *= 60;
  return h < 0 ? h + 360 : h;
}

bool wholeBytes(Rgb c) {
  for (float v : {c.r, c.g, c.b})
    if (std::fabs(v * 255 - std::round(v * 255)) > 1e-3) return false;
  return true;
}

TEST(PaletteContrast, MatchesTheWcagFormulaAtKnownPoints) {
  EXPECT_DOUBLE_EQ(relativeLuminance(kBlack), 0.0);
  EXPECT_NEAR(relativeLuminance(kWhite), 1.0, 1e-12);
  EXPECT_NEAR(contrastRatio(kWhite, kBlack), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21.0, 1e-9);  // either order
  EXPECT_DOUBLE_EQ(contrastRatio(kInkRows[1].rgb, kInkRows[1].rgb), 1.0);
  // #767676 is the lightest grey that passes 4.5:1 on white; #777777 fails.
  EXPECT_NEAR(contrastRatio(bytes(0x76, 0x76, 0x76), kWhite), 4.54, 0.01);
  EXPECT_LT(contrastRatio(bytes(0x77, 0x77, 0x77), kWhite), 4.5);
  // Pure primaries against white: red 4.0, green 1.37, blue 8.59.
  EXPECT_NEAR(contrastRatio({1, 0, 0}, kWhite), 4.00, 0.01);
  EXPECT_NEAR(contrastRatio({0, 1, 0}, kWhite), 1.37, 0.01);
  EXPECT_NEAR(contrastRatio({0, 0, 1}, kWhite), 8.59, 0.01);
  // The low end of the sRGB curve is linear: 10/255 is below the knee.
  EXPECT_NEAR(relativeLuminance(bytes(10, 10, 10)), 10 / 255.0 / 12.92, 1e-9);  // float channels
}

TEST(PaletteInks, BlackBackgroundWithoutHighContrastKeepsEveryTableColour) {
  for (const InkRow& r : kInkRows) EXPECT_EQ(inkColour(r.ink, kBlackPlain), r.rgb) << r.name;
  EXPECT_EQ(backgroundColour(kBlackPlain), kBlack);
  EXPECT_EQ(backgroundColour(kWhitePlain), kWhite);
  EXPECT_EQ(backgroundColour(kWhiteHigh), kWhite);
}

TEST(PaletteInks, EveryInkReachesTheModesContrastAsStoredInAFramebuffer) {
  for (PaletteMode mode : {kWhitePlain, kBlackHigh, kWhiteHigh})
    for (const InkRow& r : kInkRows) EXPECT_TRUE(wholeBytes(inkColour(r.ink, mode))) << r.name;
  const struct { PaletteMode mode; double target; } modes[] = {
      {kWhitePlain, 4.5}, {kBlackHigh, 7.0}, {kWhiteHigh, 7.0}};
  for (const auto& m : modes) {
    EXPECT_EQ(minimumContrast(m.mode), m.target);
    const Rgb bg = backgroundColour(m.mode);
    for (const InkRow& r : kInkRows) {
      const Rgb c = inkColour(r.ink, m.mode);
      EXPECT_GE(contrastRatio(quantised(c), bg), m.target)
          << r.name << " white " << m.mode.whiteBackground << " high " << m.mode.highContrast;
    }
  }
}

TEST(PaletteInks, WhiteBecomesBlackOnTheWhiteBackground) {
  for (Ink ink : {Ink::F, Ink::FHat}) {
    EXPECT_EQ(inkColour(ink, kWhitePlain), kBlack);
    EXPECT_EQ(inkColour(ink, kWhiteHigh), kBlack);
  }
}

// A replaced colour keeps its hue, moves only toward the background's
// opposite, is made of whole bytes, and goes no further than it must: one
// step less would miss the target.
TEST(PaletteInks, ReplacedColoursKeepTheirHueAndStopAtTheTarget) {
  int replaced = 0;
  for (PaletteMode mode : {kWhitePlain, kBlackHigh, kWhiteHigh}) {
    const Rgb bg = backgroundColour(mode);
    for (const InkRow& r : kInkRows) {
      const Rgb c = inkColour(r.ink, mode);
      if (c == quantised(r.rgb) || r.rgb == kWhite) continue;
      ++replaced;
      SCOPED_TRACE(r.name);
      EXPECT_TRUE(wholeBytes(c));
      if (hue(r.rgb) >= 0) {
        EXPECT_NEAR(hue(c), hue(r.rgb), 4.0);
      }
      if (mode.whiteBackground) {
        EXPECT_LE(c.r, r.rgb.r);
        EXPECT_LE(c.g, r.rgb.g);
        EXPECT_LE(c.b, r.rgb.b);
      } else {
        EXPECT_GE(c.r, r.rgb.r);
        EXPECT_GE(c.g, r.rgb.g);
        EXPECT_GE(c.b, r.rgb.b);
      }
      EXPECT_LT(contrastRatio(c, bg), minimumContrast(mode) * 1.15) << "darker or lighter than needed";
    }
  }
  EXPECT_GE(replaced, 10);  // magenta, orange, blue, yellow-green, cyan, yellow, ... all move
}

TEST(PaletteInks, ColoursThatAlreadyPassAreLeftAlone) {
  // The violet frequency axis (4.9:1) and the grey slate axes (8.5:1) pass on white.
  // They keep their colour, rounded to the byte a framebuffer stores.
  EXPECT_EQ(inkColour(Ink::AxisFrequency, kWhitePlain), quantised(kInkRows[int(Ink::AxisFrequency)].rgb));
  EXPECT_EQ(inkColour(Ink::SlateAxes, kWhitePlain), bytes(76, 76, 76));  // 0.3 * 255 = 76.5, to even
  // Yellow on black is 19.6:1: high contrast keeps it.
  EXPECT_EQ(inkColour(Ink::AxisImaginary, kBlackHigh), kInkRows[int(Ink::AxisImaginary)].rgb);
  // The dim grey slate axes (2.5:1 on black) are lightened by high contrast.
  EXPECT_NE(inkColour(Ink::SlateAxes, kBlackHigh), kInkRows[int(Ink::SlateAxes)].rgb);
}

TEST(PaletteInks, AdjustingHandlesTheExtremes) {
  EXPECT_EQ(adjustForBackground(kBlack, kWhite, 21), kBlack);
  EXPECT_EQ(adjustForBackground(kWhite, kBlack, 21), kWhite);
  const Rgb lifted = adjustForBackground(kBlack, kBlack, 7);  // black on black: a grey of 7:1
  EXPECT_EQ(lifted.r, lifted.g);
  EXPECT_EQ(lifted.g, lifted.b);
  EXPECT_GE(contrastRatio(lifted, kBlack), 7.0);
  EXPECT_LT(contrastRatio(lifted, kBlack), 7.2);
  EXPECT_EQ(adjustForBackground({0.2f, 0.2f, 0.2f}, kWhite, 21), kBlack);
}

TEST(PaletteModes, FollowsTheBackgroundAndContrastFlags) {
  AppState s;
  deFault(s);
  EXPECT_EQ(paletteMode(s.flags), kBlackPlain);
  s.flags.background = 0;
  EXPECT_EQ(paletteMode(s.flags), kWhitePlain);
  s.flags.background = 7;  // anything but 1 is white
  s.flags.contrast = 1;
  EXPECT_EQ(paletteMode(s.flags), kWhiteHigh);
  s.flags.background = 1;
  EXPECT_EQ(paletteMode(s.flags), kBlackHigh);
}

// The overlay's lines in every mode: readable against the background, and
// each curve's legend line in its curve's colour.
TEST(PaletteOverlay, EveryOverlayLineReachesTheModesContrast) {
  for (PaletteMode mode : {kBlackPlain, kWhitePlain, kBlackHigh, kWhiteHigh})
    for (int navMode : {0, 1}) {
      OverlayText text;
      overlayText(1, navMode, ViewParams{}, 60, text, mode);
      ASSERT_EQ(text.count, kOverlayLines);
      for (int i = 0; i < text.count; ++i) {
        const OverlayLine& l = text.lines[i];
        const Rgb c{l.rgb[0], l.rgb[1], l.rgb[2]};
        EXPECT_GE(contrastRatio(quantised(c), backgroundColour(mode)), minimumContrast(mode)) << l.text;
      }
      EXPECT_EQ((Rgb{text.lines[14].rgb[0], text.lines[14].rgb[1], text.lines[14].rgb[2]}),
                inkColour(Ink::FHat, mode)) << text.lines[14].text;
      EXPECT_EQ((Rgb{text.lines[13].rgb[0], text.lines[13].rgb[1], text.lines[13].rgb[2]}),
                inkColour(Ink::Integrand, mode)) << text.lines[13].text;
      EXPECT_EQ((Rgb{text.lines[12].rgb[0], text.lines[12].rgb[1], text.lines[12].rgb[2]}),
                inkColour(Ink::Convolution, mode)) << text.lines[12].text;
    }
}

}  // namespace
