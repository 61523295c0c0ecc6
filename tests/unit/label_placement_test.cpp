// Placement of a frame's text: the rules on small fixtures, then every
// frame of a table of states, window sizes and palettes checked for boxes
// that intersect, leave the window or cover the caption bar, and for text
// that does not reach 4.5:1 against its plate.
#include "app/frame_labels.h"
#include "app/lecture_keys.h"
#include "formats/lesson.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/flags.h"
#include "model/frame_refresh.h"
#include "model/label_placement.h"
#include "model/palette.h"
#include "model/slide.h"
#include "overlay/control_strip.h"
#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"
#include "plot/layout.h"

#include "model/exercise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

LabelList list(double scale = 1) {
  LabelList l;
  l.scale = scale;
  return l;
}

const TextLabel* find(const LabelList& l, const char* text) {
  for (int i = 0; i < l.count; ++i)
    if (std::strcmp(l.items[i].text, text) == 0) return &l.items[i];
  return nullptr;
}

// Every pair of kept boxes apart, every box inside and clear of `reserved`.
::testing::AssertionResult placedCleanly(const LabelList& l, int xw, int yh,
                                         const std::vector<PixelBox>& reserved = {}) {
  for (int i = 0; i < l.count; ++i) {
    const PixelBox a = labelBox(l, l.items[i]);
    if (!boxInside(a, xw, yh)) return ::testing::AssertionFailure() << '"' << l.items[i].text << "\" leaves the window";
    for (const PixelBox& r : reserved)
      if (boxesIntersect(a, r)) return ::testing::AssertionFailure() << '"' << l.items[i].text << "\" covers a panel";
    for (int j = i + 1; j < l.count; ++j)
      if (boxesIntersect(a, labelBox(l, l.items[j])))
        return ::testing::AssertionFailure() << '"' << l.items[i].text << "\" meets \"" << l.items[j].text << '"';
  }
  return ::testing::AssertionSuccess();
}

TEST(LabelPlacement, NamesMoveToTheNearestFreePlaceFixedLinesStayOrGo) {
  LabelList l = list();
  l.role = LabelRole::Menu;
  l.add(10, 100, {1, 1, 1}, "menu line");
  l.add(700, 100, {1, 1, 1}, "off the window");
  l.role = LabelRole::Tick;
  l.add(20, 100, {1, 1, 1}, "4");  // on the menu line: left out
  l.add(300, 20, {1, 1, 1}, "5");  // free: stays
  l.role = LabelRole::Name;
  l.add(12, 100, {1, 1, 1}, "Re");  // on the menu line: moves a line up or down
  l.add(630, 300, {1, 1, 1}, "Im");  // runs off the right: moves in
  placeLabels(l, 640, 480);
  EXPECT_TRUE(placedCleanly(l, 640, 480));
  ASSERT_NE(find(l, "menu line"), nullptr);
  EXPECT_EQ(find(l, "menu line")->y, 100);
  EXPECT_EQ(find(l, "off the window"), nullptr);
  EXPECT_EQ(find(l, "4"), nullptr);
  ASSERT_NE(find(l, "5"), nullptr);
  EXPECT_EQ(find(l, "5")->x, 300);
  const TextLabel* re = find(l, "Re");
  ASSERT_NE(re, nullptr);
  EXPECT_EQ(re->x, 12);
  EXPECT_EQ(std::abs(re->y - 100), 15);  // one line away, not further
  const TextLabel* im = find(l, "Im");
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->x, 640 - 18);
  EXPECT_EQ(im->y, 300);
  EXPECT_STREQ(l.items[0].text, "menu line");  // the kept ones keep their order
}

TEST(LabelPlacement, TheCreditsComeInFromTheEdgeOrGoTheRateLooksFurther) {
  LabelList l = list();
  l.role = LabelRole::Extra;
  l.add(2, 1, {1, 1, 0}, "credits");  // its descent under the window's edge
  l.role = LabelRole::Rate;
  l.add(10, 30, {1, 0, 1}, "59.9 fps");
  l.role = LabelRole::Menu;
  for (int row = 0; row < 8; ++row) l.add(0, 30 + 15 * row, {1, 0, 1}, "a menu line as wide as the rate's room");
  placeLabels(l, 640, 480);
  EXPECT_TRUE(placedCleanly(l, 640, 480));
  const TextLabel* credits = find(l, "credits");
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->x, 2);
  EXPECT_EQ(credits->y, 4);  // just in
  ASSERT_NE(find(l, "59.9 fps"), nullptr);  // found a place beside or above the lines

  // Under a caption bar the credits have no place of their own: they go, and do not wander.
  LabelList barred = list();
  barred.role = LabelRole::Extra;
  barred.add(2, 4, {1, 1, 0}, "credits");
  const std::vector<PixelBox> bar{{0, 0, 640, 60}};
  placeLabels(barred, 640, 480, bar);
  EXPECT_EQ(barred.count, 0);
}

TEST(LabelPlacement, AGroupMovesAsOneAndAReservedBoxStaysFree) {
  LabelList l = list(2);  // magnified: lines 30 high, glyphs 18 wide
  l.role = LabelRole::Readout;
  l.beginGroup();
  l.add(100, 60, {0, 0.5f, 1}, "t = 4");
  l.add(100, 30, {0, 0.5f, 1}, "area = 1");
  l.endGroup();
  const std::vector<PixelBox> bar{{0, 0, 640, 50}};
  placeLabels(l, 640, 480, bar);
  EXPECT_TRUE(placedCleanly(l, 640, 480, bar));
  ASSERT_EQ(l.count, 2);
  EXPECT_EQ(l.items[0].y - l.items[1].y, 30);  // still a line apart
  EXPECT_EQ(l.items[0].x, l.items[1].x);
  EXPECT_GE(labelBox(l, l.items[1]).y0, 50);

  // A group that fits nowhere is left out whole.
  LabelList tight = list();
  tight.role = LabelRole::Readout;
  tight.beginGroup();
  tight.add(0, 4, {1, 1, 1}, "a line far too long for this window");
  tight.add(0, 19, {1, 1, 1}, "x");
  placeLabels(tight, 100, 100);
  EXPECT_EQ(tight.count, 0);
}

TEST(LabelPlacement, TheColumnKeepsItsOrderALineApartBetweenFloorAndTop) {
  LabelList l = list();
  l.role = LabelRole::Menu;
  for (double y : {470.0, 465.0, 300.0, 295.0, 20.0, 10.0}) l.add(10, y, {1, 1, 1}, "%g", y);
  l.role = LabelRole::Name;
  l.add(10, 465, {1, 1, 1}, "not in the column");
  stackColumn(l, LabelRole::Menu, 480, 40);
  const double want[] = {469, 454, 300, 285, 59, 44};  // the first held under the top; the last two pushed up off the floor
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(l.items[i].y, want[i]) << l.items[i].text;
  EXPECT_EQ(l.items[6].y, 465);

  // Too many lines for the room: the top stays, the bottom ones fall under the floor.
  LabelList full = list();
  full.role = LabelRole::Menu;
  for (int i = 0; i < 40; ++i) full.add(10, 470 - i, {1, 1, 1}, "%d", i);
  stackColumn(full, LabelRole::Menu, 480, 40);
  EXPECT_DOUBLE_EQ(full.items[0].y, 469);
  for (int i = 1; i < 40; ++i) EXPECT_DOUBLE_EQ(full.items[i - 1].y - full.items[i].y, 15);
  placeLabels(full, 640, 480);
  EXPECT_TRUE(placedCleanly(full, 640, 480));
  EXPECT_EQ(full.count, 32);  // 469 down to 4: the lines whose boxes stay in the window
}

TEST(LabelPlacement, EveryColourReadsOnTheBackgroundInEveryPalette) {
  for (const PaletteMode mode : {PaletteMode{false, false}, PaletteMode{true, false}, PaletteMode{false, true},
                                 PaletteMode{true, true}}) {
    LabelList l = list();
    for (const InkRow& r : kInkRows) {
      l.add(0, 0, r.rgb, "x");
      l.add(0, 0, faint(r.rgb, mode), "faint");
    }
    readableText(l, mode);
    for (int i = 0; i < l.count; ++i)
      EXPECT_GE(contrastRatio(quantised(l.items[i].rgb), backgroundColour(mode)), kTextContrast) << i;
  }
}

// The frames of the table: one state, the keys typed on it.
struct FrameCase {
  const char* name;
  const char* keys;   // typed after the reset
  double t = -1;      // the slide put here when not negative
};

const FrameCase kCases[] = {
    {"start", ""},
    {"four spectra", "4567"},
    {"four spectra with shadows", "4567x"},
    {"slide at 0", "4567", 0},
    {"slide at 4", "4567", 4},
    {"slide at 8", "4567", 8},
    {"marker level", "4567w"},
    {"binocular", "4567v"},
    {"cubes and a shift", "8]]]{{"},
};

struct Size {
  int w, h;
  double ratio = 1;  // device pixels per CSS pixel
};
// Windows, and phones and tablets in device pixels: upright ones stack the panels.
const Size kSizes[] = {{640, 480},       {1024, 768},      {1920, 1080},     {390, 844},      {844, 390},
                       {1366, 768},      {1170, 2532, 3},  {2532, 1170, 3},  {1536, 2048, 2}};
const PaletteMode kModes[] = {{false, false}, {true, false}, {false, true}, {true, true}};

void setPalette(AppState& s, PaletteMode m) {
  s.flags.background = m.whiteBackground ? 0 : 1;
  s.flags.contrast = m.highContrast ? 1 : 0;
}

// Every panel of the frame inside the window, not empty, and above the
// caption bar's box.
::testing::AssertionResult panelsAboveTheBar(const AppState& s, const TextBox& bar) {
  const PanelLayout p = frameLayout(s).panels;
  const std::pair<const char*, Viewport> panels[] = {{"3D view", p.transform}, {"left eye", p.leftEye},
                                                     {"right eye", p.rightEye}, {"slate", p.slate},
                                                     {"convolution panel", p.convolution}};
  for (const auto& [name, v] : panels) {
    if (v.w <= 0 || v.h <= 0) return ::testing::AssertionFailure() << "the " << name << " is squeezed to nothing";
    if (v.x < 0 || v.y < 0 || v.x + v.w > s.input.xwide || v.y + v.h > s.input.yhigh)
      return ::testing::AssertionFailure() << "the " << name << " leaves the window";
    if (v.y < bar.y + bar.h && bar.y < v.y + v.h)
      return ::testing::AssertionFailure() << "the " << name << " (bottom " << v.y << ") is under the caption bar (top "
                                           << bar.y + bar.h << ")";
  }
  return ::testing::AssertionSuccess();
}

// Checks the frame's text of s at every size and palette; `what` names the case.
void checkFrame(AppState s, const std::string& what) {
  for (const Size& z : kSizes)
    for (const PaletteMode m : kModes) {
      s.input.xwide = z.w;
      s.input.yhigh = z.h;
      s.input.pixelRatio = z.ratio;
      setPalette(s, m);
      s.frame.stripBand = 0;
      s.frame.captionBand = captionBand(s, 0);  // as the frame's update sets it
      refreshFrameRecord(s);
      static LabelList l;
      frameLabels(s, l, 59.9f);
      const std::string at = what + " at " + std::to_string(z.w) + "x" + std::to_string(z.h) + " ratio " + std::to_string(z.ratio);
      std::vector<PixelBox> reserved;
      const LectureLayout lay = lectureLayout(s.lecture, exerciseLines(s), z.w, z.h, l.scale);
      if ((s.lecture.lesson.steps > 0 || !exerciseLines(s).empty()) && !lay.panels.empty()) {
        EXPECT_TRUE(panelsAboveTheBar(s, lay.panels[0].box)) << at;
      }
      for (const TextPanel& p : lay.panels) {
        reserved.push_back({double(p.box.x), double(p.box.y), double(p.box.x + p.box.w), double(p.box.y + p.box.h)});
        for (const PixelLine& line : p.lines)  // the bar's and the notice's own text on their box
          EXPECT_GE(contrastRatio(quantised({line.rgb[0], line.rgb[1], line.rgb[2]}),
                                  quantised({p.box.rgb[0], p.box.rgb[1], p.box.rgb[2]})),
                    kTextContrast)
              << at << ": \"" << line.text << '"';
      }
      EXPECT_TRUE(placedCleanly(l, z.w, z.h, reserved)) << at;
      const Rgb bg = backgroundColour(m);
      for (int i = 0; i < l.count; ++i)
        EXPECT_GE(contrastRatio(quantised(l.items[i].rgb), bg), kTextContrast)
            << at << " palette " << m.whiteBackground << m.highContrast << ": \"" << l.items[i].text << '"';
      if (s.flags.msg == 1 && !s.lecture.help && z.w / z.ratio >= 640 && z.h / z.ratio >= 480) {  // the lines that teach are never the ones left out
        bool agreement = false, readout = false;
        const TheoremRow& th = theoremRow(s.flags.theorem);  // the lines name the sides of the theorem shown
        const std::string agreementStart = std::string(th.combinedHat) + " = " + th.spectral;
        const std::string readoutStart = std::string(th.combinedAt) + " = ";
        for (int i = 0; i < l.count; ++i) {
          agreement = agreement || std::string_view(l.items[i].text).starts_with(agreementStart);
          readout = readout || std::string_view(l.items[i].text).starts_with(readoutStart);
        }
        EXPECT_TRUE(agreement) << at;
        EXPECT_TRUE(readout || s.flags.drawfg == 0 || curveHidden(s, CurveId::FG)) << at;  // an exercise hides it
      }
    }
}

TEST(FramePlacement, NoTwoTextsMeetAndEveryTextReadsInEveryStateSizeAndPalette) {
  for (const FrameCase& c : kCases) {
    AppState s;
    deFault(s);
    for (const char* k = c.keys; *k; ++k) keyboard(s, static_cast<unsigned char>(*k));
    if (c.t >= 0) s.view.creep = creepForT(c.t);
    checkFrame(s, c.name);
  }
}

TEST(FramePlacement, EveryStepOfEveryShippedLessonToo) {
  for (const std::string& name : shippedLessons()) {
    AppState s;
    deFault(s);
    Lecture lecture;
    lecture.lesson.emplace();
    std::string error;
    ASSERT_TRUE(openLesson(*lecture.lesson, name, s, error)) << error;
    const int steps = static_cast<int>(lecture.lesson->lesson.steps.size());
    for (int k = 0; k < steps; ++k) {
      if (k > 0) lectureKey(s, lecture, 'n');
      checkFrame(s, name + " step " + std::to_string(k + 1));
    }
    postNotice(s.lecture.notice, "saved vexoskel-state-001.json");  // a notice over the caption bar too
    checkFrame(s, name + " with a notice");
  }
}

TEST(FramePlacement, TheHelpScreenCoversTheFrameAndItsTextReads) {
  AppState s;
  deFault(s);
  s.lecture.help = true;
  s.input.xwide = 640;
  s.input.yhigh = 480;
  refreshFrameRecord(s);
  LabelList l;
  frameLabels(s, l, 59.9f);
  EXPECT_EQ(l.count, 0);  // nothing of the frame shows through
  checkFrame(s, "help");
}

// A lesson's caption bar, short or long, with an exercise's hint lines or
// not, with the control strip or not, on a laptop, a desktop and a phone
// and a tablet held either way: every panel stands inside the window and
// above the bar, which keeps to a third of the height above the strip, a
// caption too long for that cut with "...", and the frame's text keeps
// clear of it.
TEST(FramePlacement, ThePanelsStandAboveTheCaptionBarWhichKeepsToAThird) {
  std::string wordy;
  while (wordy.size() < 900) wordy += "The slide moves G across F and the panel draws the area of their product. ";
  wordy.pop_back();
  struct Caption {
    const char* what;
    const char* lesson;
    const std::string* caption;  // in place of the step's own, when set
    bool everyHint;
  };
  const Caption captions[] = {{"a short caption", "box-triangle", nullptr, false},
                              {"a long caption", "box-triangle", &wordy, false},
                              {"an exercise with every hint", "exercise-box-box", nullptr, true},
                              {"a long exercise with every hint", "exercise-box-box", &wordy, true}};
  const Size sizes[] = {{640, 480}, {1170, 2532, 3}, {2532, 1170, 3}, {1920, 1080}, {1366, 768}, {1536, 2048, 2}};
  for (const Caption& c : captions) {
    AppState s;
    deFault(s);
    Lecture lecture;
    lecture.lesson.emplace();
    std::string error;
    ASSERT_TRUE(openLesson(*lecture.lesson, c.lesson, s, error)) << error;
    if (c.caption) s.lecture.lesson.caption = *c.caption;
    if (c.everyHint) {
      ASSERT_GT(s.exercise.kind, 0) << c.lesson;
      s.exercise.hints = static_cast<int>(s.lecture.lesson.hints.size());
    }
    const std::vector<std::string> extra = exerciseLines(s);
    for (const Size& z : sizes)
      for (bool strip : {false, true}) {
        s.input.xwide = z.w;
        s.input.yhigh = z.h;
        s.input.pixelRatio = z.ratio;
        s.input.touchInput = z.ratio > 1;  // a phone's strip has finger-sized controls
        s.input.controlStrip = strip;
        s.frame.stripBand = strip ? static_cast<int>(std::ceil(stripBand(stripView(s)))) : 0;
        s.frame.captionBand = captionBand(s, s.frame.stripBand);
        refreshFrameRecord(s);
        const std::string at = std::string(c.what) + " at " + std::to_string(z.w) + "x" + std::to_string(z.h) +
                               (strip ? " with the strip" : "");
        const double k = overlayTextScale(z.w, z.h, z.ratio);
        const LectureLayout lay = lectureLayout(s.lecture, extra, z.w, z.h, k, s.frame.stripBand, deviceOf(s.input));
        ASSERT_FALSE(lay.panels.empty()) << at;
        const TextPanel& bar = lay.panels[0];
        EXPECT_EQ(bar.box.y, s.frame.stripBand) << at;
        EXPECT_EQ(bar.box.h, s.frame.captionBand) << at;
        EXPECT_GT(bar.box.h, 0) << at;
        const double above = z.h - s.frame.stripBand;
        EXPECT_LE(bar.box.h, above / kBarShare + k) << at;
        EXPECT_TRUE(panelsAboveTheBar(s, bar.box)) << at;
        EXPECT_GE(frameLayout(s).panels.picture.h, above - above / kBarShare - k) << at;

        std::string shown;
        const bool paged = lay.barPages > 1;  // the pages' words: tests/unit/caption_words_test.cpp
        for (const PixelLine& l : bar.lines) shown += (shown.empty() ? "" : " ") + l.text;
        EXPECT_TRUE(paged || shown.find(fillDeviceWords(s.lecture.lesson.caption, deviceOf(s.input))) != std::string::npos)
            << at << ": caption lost on one page";
        if (c.caption && z.w == 640) {
          EXPECT_TRUE(paged) << at << ": a long caption at 640 x 480 is paged";
        }
        if (!c.caption && !c.everyHint) {
          EXPECT_FALSE(paged) << at << ": a shipped caption shows on one page";
        }
        if (c.everyHint && !c.caption) {  // the exercise's line of keys stays under its hints
          EXPECT_NE(shown.find(extra.back().substr(0, 20)), std::string::npos) << at;
        }

        static LabelList l;
        const std::vector<PixelBox> stripBox =
            strip ? std::vector<PixelBox>{{0, 0, double(z.w), double(s.frame.stripBand)}} : std::vector<PixelBox>{};
        frameLabels(s, l, 59.9f, stripBox);
        const PixelBox barBox{double(bar.box.x), double(bar.box.y), double(bar.box.x + bar.box.w),
                              double(bar.box.y + bar.box.h)};
        EXPECT_TRUE(placedCleanly(l, z.w, z.h, {barBox})) << at;
      }
  }
}

}  // namespace
