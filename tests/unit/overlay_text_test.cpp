// Lines of the text overlay at its three levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/commands.h"
#include "model/curves.h"
#include "model/keys.h"
#include "model/line_width.h"
#include "overlay/overlay_text.h"
#include "overlay/teaching_text.h"

namespace {

struct Expected {
  double x, y;
  float r, g, b;
  const char* text;
};

constexpr float M = -1;  // stands for the marker colour in the table below

// The full overlay with the reset values, in drawing order.
const Expected kFull[kOverlayLines] = {
    {1500, 1500, M, M, M, "o"},
    {80, 170, M, M, M, "59.9 fps"},
    {80, 2840, M, M, M, "(ESC)quit (V)binoc (BAR)TURNMODE (F)(G)shape (W)overlay  ? help"},
    {80, 2700, M, M, M, "(S)peed  0.0200"},
    {80, 2630, M, M, M, "tor(Q) 0.0060"},
    {80, 2560, M, M, M, "(Z)ap "},
    {80, 2490, M, M, M, "freeze(B)"},
    {80, 2410, M, M, M, "s(T)ars"},
    {80, 2330, M, M, M, "(I)zoom 2.1"},
    {10, 10, 1, 1, 0, nullptr},  // credits, checked on its own
    {80, 1800, 1, 1, 1, "F (1)"},
    {80, 1720, 1, 0, 1, "G (2)"},
    {80, 1640, 0, 0.5f, 1, "FG (3)"},
    {80, 1560, 0.25f, 0.95f, 0.6f, "F(τ)·G(t-τ) (y)"},
    {80, 1480, 1, 1, 1, "F^ (4)"},
    {80, 1400, 1, 0, 1, "G^ (5)"},
    {80, 1320, 0.5f, 1, 0, "(FG)^ (6)"},
    {80, 1240, 1, 0.5f, 0, "(F^)(G^) (7)"},
    {80, 1160, 1, 0, 1, "Pick (8)"},
    {80, 1080, 1, 0, 1, "Middle Axes (9)"},
    {80, 1000, 1, 0, 1, "Top Right Axes (0)"},
    {80, 920, 1, 0, 1, "(L)ine Width"},
    {80, 840, 1, 0, 1, "S(C)ale FG (G)"},
    {80, 760, 1, 0, 1, "Slide (M)"},
};

class OverlayLines : public ::testing::Test {
 protected:
  void SetUp() override { v = ViewParams{}; }
  void checkLines(int mode, int count) {
    const float marker[3] = {1, mode == 1 ? 0.0f : 1.0f, mode == 1 ? 1.0f : 0.0f};
    ASSERT_EQ(out.count, count);
    for (int i = 0; i < count; ++i) {
      const Expected& e = kFull[i];
      const OverlayLine& l = out.lines[i];
      EXPECT_EQ(l.x, e.x) << "line " << i + 1;
      EXPECT_EQ(l.y, e.y) << "line " << i + 1;
      const float want[3] = {e.r, e.g, e.b};
      for (int k = 0; k < 3; ++k) EXPECT_EQ(l.rgb[k], want[k] == M ? marker[k] : want[k]) << "line " << i + 1;
      if (e.text && i != 2) {
        EXPECT_STREQ(l.text, e.text) << "line " << i + 1;
      }
    }
  }
  ViewParams v{};
  OverlayText out;
};

TEST_F(OverlayLines, LevelZeroHasNoLine) {
  out.count = 5;
  overlayText(0, 1, v, 10, out);
  EXPECT_EQ(out.count, 0);
}

TEST_F(OverlayLines, FullOverlayInTurnMode) {
  overlayText(1, 1, v, 59.94f, out);
  checkLines(1, kOverlayLines);
  EXPECT_STREQ(out.lines[2].text, kFull[2].text);
}

TEST_F(OverlayLines, FlyModeRecoloursTheFirstNineLinesOnly) {
  overlayText(1, 0, v, 59.94f, out);
  checkLines(0, kOverlayLines);
  EXPECT_NE(std::strstr(out.lines[2].text, "(BAR)FLYMODE (F)"), nullptr);
}

TEST_F(OverlayLines, LevelTwoHasOnlyTheMarkerAndTheRate) {
  overlayText(2, 1, v, 59.94f, out);
  checkLines(1, 2);
  overlayText(2, 0, v, 59.94f, out);
  checkLines(0, 2);
}

// Figures pass a negative rate: every other line stays, none names a rate.
TEST_F(OverlayLines, AFigureHasNoRateLine) {
  OverlayText window;
  overlayText(1, 1, v, 59.94f, window);
  overlayText(1, 1, v, -1.0f, out);
  ASSERT_EQ(out.count, window.count - 1);
  for (int i = 0, j = 0; i < window.count; ++i) {
    if (std::strstr(window.lines[i].text, "fps") != nullptr) continue;
    EXPECT_STREQ(out.lines[j++].text, window.lines[i].text);
  }
  for (int i = 0; i < out.count; ++i) EXPECT_EQ(std::strstr(out.lines[i].text, "fps"), nullptr) << out.lines[i].text;
}

TEST_F(OverlayLines, RateIsPaddedToFourCharacters) {
  struct Case { float fps; const char* text; } cases[] = {
      {0, " 0.0 fps"}, {5.04f, " 5.0 fps"}, {59.96f, "60.0 fps"}, {1234.5f, "1234.5 fps"}};
  for (const Case& c : cases) {
    overlayText(2, 1, v, c.fps, out);
    EXPECT_STREQ(out.lines[1].text, c.text);
  }
}

TEST_F(OverlayLines, ParametersShowInTheirFormats) {
  v.speed = 1.23456;
  v.torq = -0.5;
  v.zoom = 123.4;
  overlayText(1, 1, v, 0, out);
  EXPECT_STREQ(out.lines[3].text, "(S)peed  1.2346");
  EXPECT_STREQ(out.lines[4].text, "tor(Q) -0.5000");
  EXPECT_STREQ(out.lines[8].text, "(I)zoom 1.2e+02");
}

TEST_F(OverlayLines, HugeParametersAreCutToTheBuffer) {
  v.speed = 1e300;
  v.torq = -1e300;
  v.zoom = 1e300;
  overlayText(1, 1, v, 3e38f, out);
  ASSERT_EQ(out.count, kOverlayLines);
  const size_t speedLen = std::strlen(out.lines[3].text);
  EXPECT_EQ(speedLen, size_t(kOverlayBuffer - 1));
  EXPECT_EQ(std::string(out.lines[3].text).rfind("(S)peed  1000000", 0), 0u);
  EXPECT_EQ(std::strlen(out.lines[4].text), size_t(kOverlayBuffer - 1));
  EXPECT_STREQ(out.lines[8].text, "(I)zoom 1e+300");
  EXPECT_LT(std::strlen(out.lines[1].text), size_t(kOverlayBuffer));
  EXPECT_STREQ(out.lines[9 + 1].text, "F (1)");  // later lines are intact
}

// The first line names the help key as the key table has it, and every
// line of the full overlay, in both modes and with a four-digit rate, ends
// inside a 640 x 480 window (9-pixel glyphs at scale 1).
TEST_F(OverlayLines, FirstLineNamesHelpAndEveryLineFitsAt640) {
  const KeyRow* help = commandRow(KeyCommand::Help);
  ASSERT_NE(help, nullptr);
  const std::string ending = std::string(keyName(help->key)).append(" help");
  ASSERT_EQ(overlayTextScale(640, 480), 1);
  for (int mode : {0, 1}) {
    overlayText(1, mode, v, 1234.5f, out);
    const std::string first = out.lines[2].text;
    ASSERT_GE(first.size(), ending.size());
    EXPECT_EQ(first.substr(first.size() - ending.size()), ending) << first;
    for (int i = 0; i < out.count; ++i) {
      const double right = out.lines[i].x * 640 / kOverlaySpan + std::strlen(out.lines[i].text) * 9.0;
      EXPECT_LE(right, 640) << out.lines[i].text;
    }
  }
}

TEST_F(OverlayLines, CreditsNameTheProductAndEndWithTheVersionStamp) {
  overlayText(1, 1, v, 0, out);
  const std::string credits = out.lines[9].text;
  EXPECT_NE(credits.find("vexoSkel"), std::string::npos);
  EXPECT_NE(credits.find("convolution theorem"), std::string::npos);
  EXPECT_NE(credits.find("2002"), std::string::npos);
  ASSERT_GE(credits.size(), 8u);
  EXPECT_EQ(credits.substr(credits.size() - 8), "19july02");
}

}  // namespace

namespace {

// The legend's lines: the overlay's below the navigation block and the
// teaching lines under them, as (y in overlay units, text).
std::vector<std::pair<double, std::string>> legendLines(const AppState& s) {
  OverlayText text;
  overlayText(1, 1, s.view, 0, text);
  LabelList labels;
  teachingLines(s, static_cast<int>(kOverlaySpan), static_cast<int>(kOverlaySpan), labels);  // pixels are overlay units
  std::vector<std::pair<double, std::string>> lines;
  for (int i = 0; i < text.count; ++i)
    if (text.lines[i].y <= kLegendTop && std::fmod(kLegendTop - text.lines[i].y, kLegendStep) == 0)  // not the rate
      lines.emplace_back(text.lines[i].y, text.lines[i].text);
  for (int i = 0; i < labels.count; ++i)
    if (labels.items[i].y <= kLegendTop) lines.emplace_back(labels.items[i].y, labels.items[i].text);
  return lines;
}

}  // namespace

// Every flag with legend text shows it on exactly one line, and the legend's
// lines, from the overlay and from the teaching lines, stand one step apart
// with none on top of another.
TEST(Legend, EveryLabelledFlagHasOneLineAndNoLineOverlaps) {
  AppState s;
  deFault(s);
  std::vector<std::pair<double, std::string>> lines = legendLines(s);
  std::multiset<std::string> texts;
  for (const auto& [y, t] : lines) texts.insert(t);
  std::multiset<std::string> all = texts;
  OverlayText text;
  overlayText(1, 1, s.view, 0, text);
  for (int i = 0; i < text.count; ++i) all.insert(text.lines[i].text);  // the navigation switches too
  for (const FlagRow& r : kFlagRows) {
    const char* t = legendText(r);
    if (t == nullptr) continue;
    const bool navigation = std::find(std::begin(kNavigationSwitches), std::end(kNavigationSwitches), r.member) !=
                            std::end(kNavigationSwitches);
    EXPECT_EQ((navigation ? all : texts).count(t), 1u) << r.name << ": " << t;
  }
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().first, kLegendTop);
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ(lines[i - 1].first - lines[i].first, kLegendStep) << lines[i - 1].second << " / " << lines[i].second;
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kLegendRows + 7));  // shadows, scale per curve, draw, presentation,
                                                                      // magnitude, shifts, playback
}

// Each curve's legend line is its row's text in its row's ink.
TEST(Legend, CurveLinesTakeTheirRowsInk) {
  OverlayText text;
  for (PaletteMode mode : {PaletteMode{}, PaletteMode{true, false}, PaletteMode{false, true}}) {
    overlayText(1, 1, ViewParams{}, 0, text, mode);
    for (const CurveRow& c : kCurveRows) {
      const OverlayLine* line = nullptr;
      for (int i = 0; i < text.count; ++i)
        if (std::strcmp(text.lines[i].text, c.legend) == 0) line = &text.lines[i];
      ASSERT_NE(line, nullptr) << c.name;
      const Rgb want = inkColour(c.ink, mode);
      EXPECT_EQ((Rgb{line->rgb[0], line->rgb[1], line->rgb[2]}), want) << c.name;
    }
  }
}

// Which windows show the presentation view in place of the key menu: a
// phone upright or on its side, never a desktop window however small, and
// only at the full overlay (msg 1) unless P asked for it.
TEST(PresentationOverlay, PhonesBothWaysUpAndNoDesktopWindow) {
  struct Case {
    int xw, yh;
    double ratio;
    bool present;
  } const cases[] = {
      {640, 480, 1, false},    // the smallest desktop window
      {1920, 1080, 1, false},
      {400, 300, 1, false},    // small, but a desktop's pixels
      {480, 640, 1, true},     // any upright window stacks its panels
      {1170, 2532, 3, true},   // a phone upright (390x844 CSS px)
      {2532, 1170, 3, true},   // the same phone on its side: its key menu would be cut
      {2048, 1536, 2, false},  // a tablet on its side (1024x768 CSS px) has the room
      {2532, 1170, 0, false},  // a page that could not tell its ratio: taken as 1
  };
  for (const Case& c : cases) {
    Flags f;
    EXPECT_EQ(presentationOverlay(f, c.xw, c.yh, c.ratio), c.present) << c.xw << "x" << c.yh << " @" << c.ratio;
    EXPECT_EQ(menuLevel(f, c.xw, c.yh, c.ratio), c.present ? 0 : 1);
    f.msg = 2;  // marker and rate only: not the presentation's
    EXPECT_FALSE(presentationOverlay(f, c.xw, c.yh, c.ratio));
    f.present = 1;
    EXPECT_TRUE(presentationOverlay(f, c.xw, c.yh, c.ratio));
  }
}

// Lines as thick to the eye on every screen: the L flag's CSS pixels times
// the density, from the projector's base; nonsense ratios and bases fall
// back to the desktop's.
TEST(LineWidths, ScaleWithTheDensityAndTheProjectorBase) {
  struct Case {
    int flag;
    double base, ratio;
    float line, point;
    int marker;
  } const cases[] = {
      {2, 1, 1, 3, 7, 3},       // the desktop's default: 3 px lines, as ever
      {0, 1, 1, 1, 5, 1},
      {7, 1, 1, 8, 12, 8},
      {2, 1, 3, 9, 21, 9},      // a phone: three times as many device pixels
      {2, 1, 2.5, 7.5, 17.5, 8},
      {2, 3, 1, 5, 9, 5},       // --line-width 3 at a projector
      {2, 100, 1, 18, 22, 18},  // a base past the most is taken as the most (16)
      {2, 1, std::nan(""), 3, 7, 3},
      {2, std::nan(""), 0.5, 3, 7, 3},
  };
  for (const Case& c : cases) {
    const LineWidths w = lineWidths(c.flag, c.base, c.ratio);
    EXPECT_FLOAT_EQ(w.line, c.line) << c.flag << " " << c.base << " " << c.ratio;
    EXPECT_FLOAT_EQ(w.panelPoint, c.point) << c.flag << " " << c.base << " " << c.ratio;
    EXPECT_EQ(w.marker, c.marker) << c.flag << " " << c.base << " " << c.ratio;
  }
}
