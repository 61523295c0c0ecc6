// Captions, hints and notices in the device's words: the placeholder table
// (model/device_words.h) filled per device, every shipped lesson's texts on
// a keyboard and by finger, and the caption bar's pages, which show every
// word of every step at a phone's and a desktop's sizes.
#include "app/frame_labels.h"
#include "app/lecture_keys.h"
#include "app/pointer_input.h"
#include "formats/lesson.h"
#include "model/commands.h"
#include "model/device_words.h"
#include "model/exercise.h"
#include "model/frame_refresh.h"
#include "model/keys.h"
#include "model/labels.h"
#include "overlay/control_strip.h"
#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"
#include "theorems/theorem_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(DeviceWords, PlaceholdersAreFilledPerDeviceAndOtherTextIsLeftAsWritten) {
  struct Case {
    const char* text;
    const char* keyboard;
    const char* touch;
  };
  const Case cases[] = {
      {"no placeholder at all", "no placeholder at all", "no placeholder at all"},
      {"{next} to go on", "press n to go on", "tap step> to go on"},
      {"Step ({steps})", "Step (n next, N back)", "Step (step> next, <step back)"},
      {"The slide at t = 4 ({slide-to:4})", "The slide at t = 4 (type 4m)",
       "The slide at t = 4 (drag the slider to 4)"},
      {"{shift-g:15}.", "press ] 15 times.", "drag G's curve 15 samples right."},
      // no words by finger: the brackets and the space before go too
      {"the cubes in the slate ({cubes}). G", "the cubes in the slate (key 8). G", "the cubes in the slate. G"},
      {"a {cubes} b", "a key 8 b", "a  b"},
      // not a row: kept as written, as is a brace never closed
      {"a set {x, y} and {nothing}", "a set {x, y} and {nothing}", "a set {x, y} and {nothing}"},
      {"open { brace {next", "open { brace {next", "open { brace {next"},
      {"{next}{back}", "press npress N", "tap step>tap <step"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fillDeviceWords(c.text, Device::Keyboard), c.keyboard) << c.text;
    EXPECT_EQ(fillDeviceWords(c.text, Device::Touch), c.touch) << c.text;
  }
  WindowInput in;
  EXPECT_EQ(deviceOf(in), Device::Keyboard);
  in.touchInput = true;
  EXPECT_EQ(deviceOf(in), Device::Touch);
}

// The words by finger name a strip control by its label, and the keyboard's
// words name the key that control types: the three tables agree.
TEST(DeviceWords, TouchWordsNameTheStripsControlsAndKeyboardWordsTheirKeys) {
  const std::pair<const char*, const char*> named[] = {
      {"next", "step>"},  {"back", "<step"},  {"slide-on", ">"}, {"slide-back", "<"}, {"magnitude", "|X|"},
      {"three-quarter", "3/4"}, {"undo", "undo"}, {"redo", "redo"}, {"check", "check"}, {"hint", "hint"},
      {"clear", "clear"}, {"undo-key", "undo"}, {"redo-key", "redo"},
  };
  for (const auto& [name, label] : named) {
    const DeviceWordsRow* row = deviceWordsRow(name);
    ASSERT_NE(row, nullptr) << name;
    const ControlRow* control = stripControlNamed(label);
    ASSERT_NE(control, nullptr) << label;
    EXPECT_NE(std::string(row->touch).find(label), std::string::npos) << name;
    const std::string key = keyName(KeyCode(controlKey(*control)));
    EXPECT_NE((" " + std::string(row->keyboard) + " ").find(" " + key + " "), std::string::npos)
        << name << ": " << row->keyboard << " lacks " << key;
  }
  for (const DeviceWordsRow& r : kDeviceWords) EXPECT_EQ(deviceWordsRow(r.name), &r) << r.name << " twice";
}

// The tooltips of the curves whose names are the theorem's name each
// theorem's side as the theorem table does (the correlation's (F#G)^ and
// conj(F^)·G^), and every tooltip is a verb with its key after.
TEST(DeviceWords, TooltipsNameTheSidesOfEveryTheoremAndTheKey) {
  for (const ControlRow& r : kControlRows) {
    if (r.kind == ControlKind::Text) continue;
    const std::string tip = controlTip(r);
    EXPECT_EQ(tip.back(), ')') << tip;
    EXPECT_EQ(tip.find("F^.G^"), std::string::npos) << tip;
    if (r.shows != ControlShows::Side) continue;
    for (int i = 0; i < theoremCount(); ++i) {
      const TheoremRow& t = theoremRow(i);
      const char* side = r.flag == &Flags::drawfghat ? t.combinedHat : t.spectral;
      EXPECT_NE(tip.find(side), std::string::npos) << tip << " lacks " << side;
    }
  }
}

// What no text may say: on either device a corner or a placeholder left
// unfilled; by finger a key.
const std::regex kCorner(R"(\b(top|bottom|upper|lower)[- ](left|right)\b)", std::regex::icase);
const std::regex kUnfilled(R"(\{[a-z-]+(:[^{}]*)?\})");
const std::regex kKeys(R"(\b(key [^\s]|press|type|[nNCHXuU] (next|back|check|hint|clear)|\(\d*[mM]\)))");

void expectClean(const std::string& text, Device d, const std::string& at) {
  EXPECT_FALSE(std::regex_search(text, kCorner)) << at << ": " << text;
  EXPECT_FALSE(std::regex_search(text, kUnfilled)) << at << ": " << text;
  if (d == Device::Touch) {
    EXPECT_FALSE(std::regex_search(text, kKeys)) << at << ": " << text;
  }
}

// A lesson opened as --lesson opens it.
struct Opened {
  AppState s;
  Lecture lecture;
};

std::unique_ptr<Opened> opened(const std::string& name) {
  auto o = std::make_unique<Opened>();
  deFault(o->s);
  o->lecture.lesson.emplace();
  std::string error;
  EXPECT_TRUE(openLesson(*o->lecture.lesson, name, o->s, error)) << error;
  return o;
}

// Calls visit with the state at every step of every shipped lesson, its
// exercise's hints all shown, and where it is ("box-triangle step 2").
void everyStep(const std::function<void(AppState&, const std::string&)>& visit) {
  for (const std::string& name : shippedLessons()) {
    const auto o = opened(name);
    ASSERT_TRUE(o->lecture.lesson->lesson.steps.size() > 0) << name;
    const int steps = static_cast<int>(o->lecture.lesson->lesson.steps.size());
    for (int k = 0; k < steps; ++k) {
      if (k > 0) lectureKey(o->s, o->lecture, 'n');
      o->s.exercise.hints = static_cast<int>(o->s.lecture.lesson.hints.size());
      visit(o->s, name + " step " + std::to_string(k + 1));
    }
  }
}

TEST(CaptionWords, EveryStepOfEveryLessonInEachDevicesWords) {
  int texts = 0;
  everyStep([&](AppState& s, const std::string& step) {
    std::vector<std::string> all{s.lecture.lesson.caption};
    for (const std::string& l : exerciseLines(s)) all.push_back(l);
    for (const Device d : {Device::Keyboard, Device::Touch}) {
      const std::string at = step + (d == Device::Touch ? " by touch" : "");
      for (const std::string& t : all) {
        expectClean(fillDeviceWords(t, d), d, at);
        ++texts;
      }
      // the bar as laid out, its heading too
      const LectureLayout lay = lectureLayout(s.lecture, exerciseLines(s), 1920, 1080, 1, 0, d);
      ASSERT_FALSE(lay.panels.empty()) << at;
      for (const PixelLine& l : lay.panels[0].lines) expectClean(l.text, d, at + " (laid out)");
    }
  });
  EXPECT_GT(texts, 0);
}

// The notices and the exercise's line that name keys, by finger.
TEST(CaptionWords, NoticesAndTheExercisesLineNameTheStripByFinger) {
  const auto o = opened("exercise-box-box");
  AppState& s = o->s;
  const std::vector<std::string> lines = exerciseLines(s);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(fillDeviceWords(lines.back(), Device::Touch).find("C check"), std::string::npos);
  EXPECT_NE(fillDeviceWords(lines.back(), Device::Touch).find("tap check"), std::string::npos) << lines.back();
  EXPECT_NE(fillDeviceWords(lines.back(), Device::Keyboard).find("C check, H hint, X clear"), std::string::npos);
  lectureKey(s, o->lecture, 'N');  // the first step: the notice names how to go on
  for (const Device d : {Device::Keyboard, Device::Touch}) {
    LectureLayout lay;
    noticeLayout(s.lecture.notice, 640, 480, 0, lay, d);
    ASSERT_FALSE(lay.panels.empty());
    expectClean(lay.panels[0].lines[0].text, d, "the notice");
  }
  s.input.touchInput = true;
  lectureKey(s, o->lecture, 'n');  // a step to undo
  undoEdit(s);
  LectureLayout lay;
  noticeLayout(s.lecture.notice, 640, 480, 0, lay, deviceOf(s.input));
  ASSERT_FALSE(lay.panels.empty());
  EXPECT_NE(lay.panels[0].lines[0].text.find("(undo)"), std::string::npos) << lay.panels[0].lines[0].text;
}

struct Window {
  const char* what;
  int w, h;
  double ratio;
  bool touch;
};
const Window kWindows[] = {{"390x844 at 3", 390 * 3, 844 * 3, 3, true},
                           {"844x390 at 3", 844 * 3, 390 * 3, 3, true},
                           {"640x480", 640, 480, 1, false},
                           {"1920x1080", 1920, 1080, 1, false}};

// Every caption, hint and exercise line of every step, whole: each page of
// the bar keeps to a third of the room above the strip and inside the
// window, and the pages together show the caption's words in order and
// every word of the hints and the last line.
TEST(CaptionPages, EveryWordOfEveryStepShowsOnSomePageAtEverySize) {
  int paged = 0;
  everyStep([&](AppState& s, const std::string& step) {
      const std::vector<std::string> extra = exerciseLines(s);
      for (const Window& z : kWindows)
        for (const Device d : {Device::Keyboard, Device::Touch}) {
          const std::string at = step + " at " + z.what + (d == Device::Touch ? " by touch" : "");
          s.input.xwide = z.w;
          s.input.yhigh = z.h;
          s.input.pixelRatio = z.ratio;
          s.input.touchInput = z.touch;
          s.input.controlStrip = true;
          const int band = static_cast<int>(std::ceil(stripBand(stripView(s))));
          const double kScale = overlayTextScale(z.w, z.h, z.ratio);
          const int pages = lessonBarPages(s.lecture.lesson, extra, z.w, z.h, kScale, band, d);
          ASSERT_GE(pages, 1) << at;
          paged += pages > 1;
          std::vector<std::string> caption;  // the caption's lines' words, page after page
          std::string shown;
          int height = -1;
          for (int p = 0; p < pages; ++p) {
            s.lecture.lesson.page = p;
            const LectureLayout lay = lectureLayout(s.lecture, extra, z.w, z.h, kScale, band, d);
            ASSERT_FALSE(lay.panels.empty()) << at;
            EXPECT_EQ(lay.barPages, pages) << at;
            const TextBox& b = lay.panels[0].box;
            EXPECT_EQ(b.y, band) << at;
            EXPECT_LE(b.y + b.h, z.h) << at;
            EXPECT_LE(b.h, (z.h - band) / kBarShare + kScale) << at << " page " << p;
            if (height >= 0) {
              EXPECT_EQ(b.h, height) << at << ": pages of one height";
            }
            height = b.h;
            for (const PixelLine& l : lay.panels[0].lines) {
              const double width = glyphCount(l.text.c_str()) * kTextW * kScale;
              EXPECT_GE(l.x, b.x) << at << ": " << l.text;
              EXPECT_LE(l.x + width, b.x + b.w + 1) << at << ": " << l.text;
              EXPECT_GT(l.y, b.y) << at << ": " << l.text;
              EXPECT_LT(l.y, b.y + b.h) << at << ": " << l.text;
              shown += " " + l.text;
              if (l.rgb[2] == 1.0f)  // the caption's white
                for (const std::string& w : wordsOf(l.text)) caption.push_back(w);
            }
            if (pages > 1) {
              const std::string marker = std::to_string(p + 1) + "/" + std::to_string(pages) + " >";
              EXPECT_NE(shown.find(marker), std::string::npos) << at;
            }
          }
          s.lecture.lesson.page = 0;
          EXPECT_EQ(caption, wordsOf(fillDeviceWords(s.lecture.lesson.caption, d))) << at;
          const std::vector<std::string> inShown = wordsOf(shown);
          for (const std::string& line : extra)
            for (const std::string& w : wordsOf(fillDeviceWords(line, d)))
              EXPECT_NE(std::find(inShown.begin(), inShown.end(), w), inShown.end()) << at << ": " << w;
        }
  });
  EXPECT_GT(paged, 0) << "no step needed a second page: the test shows nothing of the paging";
}

// A caption far too long for its room, in a small window: the pages turn by
// a press on the bar, from the last back to the first; a step or a hint
// starts the bar again (a hint at its last page, where the hint is).
TEST(CaptionPages, APressOnTheBarTurnsItsPage) {
  const auto o = opened("exercise-box-box");
  AppState& s = o->s;
  std::string longer;
  for (int i = 0; i < 150; ++i) longer += "word" + std::to_string(i) + " ";
  s.lecture.lesson.caption = longer;
  s.input.xwide = 640;
  s.input.yhigh = 480;
  s.frame.stripBand = 0;
  s.frame.captionBand = captionBand(s, 0);
  refreshFrameRecord(s);
  const int pages = lessonBarPages(s.lecture.lesson, exerciseLines(s), 640, 480, 1, 0, Device::Keyboard);
  ASSERT_GT(pages, 1);
  // a press in the bar is on the caption, not on a panel
  s.input.XX = 320;
  s.input.YY = 480 - s.frame.captionBand / 2;
  EXPECT_EQ(pointerTarget(s, pointerMaps(s), CubeHit{}).area, PointerArea::Caption);
  s.input.YY = 480 - s.frame.captionBand - 20;
  EXPECT_NE(pointerTarget(s, pointerMaps(s), CubeHit{}).area, PointerArea::Caption);
  for (int p = 1; p <= pages; ++p) {
    applyPointerCommand(s, PointerCommand{PointerCommand::Kind::TurnPage});
    EXPECT_EQ(s.lecture.lesson.page, p % pages);
  }
  ASSERT_TRUE(nextHint(s, static_cast<int>(s.lecture.lesson.hints.size())));
  const LectureLayout lay = lectureLayout(s.lecture, exerciseLines(s), 640, 480, 1, 0, Device::Keyboard);
  std::string shown;
  for (const PixelLine& l : lay.panels.at(0).lines) shown += l.text + " ";
  EXPECT_NE(shown.find("Hint 1"), std::string::npos) << shown;
  lectureKey(s, o->lecture, 'n');
  EXPECT_EQ(s.lecture.lesson.page, 0);
}

}  // namespace
