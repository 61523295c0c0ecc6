// The palette on screen: on the white background and with high contrast,
// every curve, axis, cube, slide line and overlay line shows in its ink,
// and no pixel that is not background falls under the mode's contrast.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "model/curves.h"
#include "model/label_placement.h"
#include "model/palette.h"
#include "tests/gl/frame_fixture.h"
#include "tests/gl/gl_harness.h"

namespace {

using RGB = std::array<int, 3>;

struct Rect {
  int x, y, w, h;
  bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
constexpr Rect kWhole{0, 0, 640, 480}, kLeftHalf{0, 0, 320, 480};
constexpr Rect kSlate{320, 240, 320, 240}, kPanel{320, 0, 320, 240};

RGB bytesOf(Rgb c) {
  const Rgb q = quantised(c);
  return {int(std::lround(q.r * 255)), int(std::lround(q.g * 255)), int(std::lround(q.b * 255))};
}
Rgb rgbOf(RGB b) { return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f}; }

// Every colour of a frame with its pixel count, per region asked for.
class Census {
 public:
  Census() : px_(readPixels(0, 0, 640, 480)) {}
  int count(const Rect& r, RGB rgb) const {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) n += at(x, y) == rgb;
    return n;
  }
  // Distinct colours of the whole frame with their counts.
  std::map<RGB, int> colours() const {
    std::map<RGB, int> m;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) ++m[at(x, y)];
    return m;
  }

 private:
  RGB at(int x, int y) const {
    const unsigned char* p = &px_[3 * (static_cast<size_t>(y) * 640 + x)];
    return {p[0], p[1], p[2]};
  }
  std::vector<unsigned char> px_;
};

class PalettePicture : public FrameFixture, public ::testing::WithParamInterface<PaletteMode> {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    const PaletteMode m = GetParam();
    s.flags.background = m.whiteBackground ? 0 : 1;
    s.flags.contrast = m.highContrast ? 1 : 0;
    // Tilted 30 degrees about x and y so every axis and spectrum spreads out.
    const float c = std::cos(0.5236f), n = std::sin(0.5236f);
    const float aff[16] = {c, n * n, -c * n, 0, 0, c, n, 0, n, -n * c, c * c, 0, 0, 0, -4.2f, 1};
    for (int i = 0; i < 16; ++i) s.mats.aff[i] = aff[i];
    for (int Flags::*f : {&Flags::drawfhat, &Flags::drawghat, &Flags::drawfghat, &Flags::drawfhatghat,
                          &Flags::drawcontrol})
      s.flags.*f = 1;
    s.view.creep = -1.5;  // about half of the slide's lines
    s.flags.shadows = 1;  // faint copies of the spectra
  }

  RGB ink(Ink i) const { return bytesOf(inkColour(i, GetParam())); }
  RGB faintInk(Ink i) const { return bytesOf(faint(inkColour(i, GetParam()), GetParam())); }
  // A switched-off curve's legend line: faint, then as dark (or light) as text must be on its plate.
  RGB faintText(Ink i) const {
    const Rgb bg = backgroundColour(GetParam());
    return bytesOf(adjustForBackground(faint(inkColour(i, GetParam()), GetParam()), bg,
                                       std::max(kTextContrast, minimumContrast(GetParam()))));
  }

  // Every colour on screen other than the background reaches the mode's
  // contrast; the faint variant of an ink (a switched-off curve's legend
  // line, a shadow) reaches the contrast of faint things.
  void expectEveryPixelReadable(const Census& c) {
    const Rgb bg = backgroundColour(GetParam());
    std::set<RGB> faints;
    for (const InkRow& r : kInkRows) faints.insert(faintInk(r.ink));
    int colours = 0;
    for (const auto& [rgb, n] : c.colours()) {
      if (rgb == bytesOf(bg)) continue;
      ++colours;
      const bool isFaint = faints.count(rgb) != 0;
      EXPECT_GE(contrastRatio(rgbOf(rgb), bg), isFaint ? faintContrast(GetParam()) : minimumContrast(GetParam()))
          << n << " pixels of (" << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << ")" << (isFaint ? ", faint" : "");
    }
    EXPECT_GE(colours, 5);
  }
};

TEST_P(PalettePicture, EveryCurveShowsInItsInkAndKeepsItsContrast) {
  frame();
  const Census c;
  const struct { Ink ink; Rect where; int atLeast; } shown[] = {
      {Ink::FHat, kLeftHalf, 100},          {Ink::GHat, kLeftHalf, 100},
      {Ink::FGHat, kLeftHalf, 100},         {Ink::FHatGHat, kLeftHalf, 100},
      {Ink::AxisReal, kLeftHalf, 100},      {Ink::AxisFrequency, kLeftHalf, 100},
      {Ink::AxisImaginary, kLeftHalf, 30},  {Ink::F, kSlate, 200},
      {Ink::G, kSlate, 200},                {Ink::SlateAxes, kSlate, 200},
      {Ink::CubesF, kSlate, 100},           {Ink::CubesG, kSlate, 100},
      {Ink::Convolution, kPanel, 300},      {Ink::SlideLines, kPanel, 300},
      {Ink::Integrand, kSlate, 30},         {Ink::SlideDot, kPanel, 10},
  };
  for (const auto& e : shown) {
    const RGB want = ink(e.ink);
    EXPECT_GE(c.count(e.where, want), e.atLeast)
        << inkName(e.ink) << " as (" << want[0] << ", " << want[1] << ", " << want[2] << ")";
  }
  EXPECT_GE(c.count(kSlate, faintInk(Ink::Integrand)), 200);  // the integrand's area, positive here
  expectEveryPixelReadable(c);
}

TEST_P(PalettePicture, EveryOverlayLineShowsInItsInkAndKeepsItsContrast) {
  for (int Flags::*f : {&Flags::drawfhat, &Flags::drawghat, &Flags::drawfghat, &Flags::drawfhatghat,
                        &Flags::drawcoord, &Flags::drawfg, &Flags::drawf, &Flags::drawg, &Flags::drawcoordtopright})
    s.flags.*f = 0;  // only the overlay puts colour on the screen
  s.flags.msg = 1;
  for (int navMode : {1, 0}) {
    s.flags.mode = navMode;
    frame();
    const Census c;
    const Ink marker = navMode == 1 ? Ink::TextTurnMode : Ink::TextFlyMode;
    for (Ink i : {marker, Ink::TextCredits, Ink::TextLegend})
      EXPECT_GE(c.count(kWhole, ink(i)), 20) << kInkRows[int(i)].name << " in mode " << navMode;
    // The curves are off, so their legend lines are dimmed.
    for (Ink i : {Ink::F, Ink::G, Ink::Convolution, Ink::FHat, Ink::GHat, Ink::FGHat, Ink::FHatGHat})
      EXPECT_GE(c.count(kWhole, faintText(i)), 20) << kInkRows[int(i)].name << " dimmed in mode " << navMode;
    expectEveryPixelReadable(c);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PalettePicture,
                         ::testing::Values(PaletteMode{true, false}, PaletteMode{false, true}, PaletteMode{true, true}),
                         [](const auto& info) {
                           return std::string(info.param.whiteBackground ? "White" : "Black") +
                                  (info.param.highContrast ? "HighContrast" : "");
                         });

}  // namespace
