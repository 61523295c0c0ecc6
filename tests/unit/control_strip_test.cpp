// The control strip without a display: its layout on desktop and phone
// windows (inside, apart, big enough), the control under a point, the keys
// its rows type and what its controls show.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "analysis/shapes.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/flags.h"
#include "model/slide.h"
#include "overlay/control_strip.h"

namespace {

struct Window {
  const char* name;
  int xwide, yhigh;   // device pixels
  double ratio;
  bool touch;
};

// The desktop windows with a mouse, and phones and a tablet (CSS size times
// the ratio) by finger.
constexpr Window kWindows[] = {
    {"640x480 mouse", 640, 480, 1, false},
    {"1366x768 mouse", 1366, 768, 1, false},
    {"1920x1080 mouse", 1920, 1080, 1, false},
    {"390x844 at 3, touch", 390 * 3, 844 * 3, 3, true},
    {"844x390 at 3, touch", 844 * 3, 390 * 3, 3, true},
    {"768x1024 at 2, touch", 768 * 2, 1024 * 2, 2, true},
    {"390x844 at 3, mouse", 390 * 3, 844 * 3, 3, false},
};

StripView view(const Window& w, bool lesson, bool shown = true, bool exercise = false) {
  StripView v;
  v.xwide = w.xwide;
  v.yhigh = w.yhigh;
  v.pixelRatio = w.ratio;
  v.touch = w.touch;
  v.lessonOpen = lesson;
  v.exercise = exercise;
  v.shown = shown;
  return v;
}

bool overlap(const PixelBox& a, const PixelBox& b) { return boxesIntersect(a, b); }

TEST(ControlStrip, EveryControlIsInsideApartAndBigEnoughOnEveryWindow) {
  for (const Window& w : kWindows)
    for (const auto& [lesson, exercise] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
      const std::string what = std::string(w.name) + (lesson ? ", lesson open" : "") + (exercise ? ", exercise" : "");
      const StripLayout lay = stripLayout(view(w, lesson, true, exercise));
      const double least = (w.touch ? 44 : 24) * w.ratio;
      EXPECT_GE(lay.target, least) << what;
      std::size_t expected = 0;
      for (const ControlRow& r : kControlRows)
        if (r.shows != ControlShows::ShowStrip && (!r.lessonOnly || lesson) && (!r.exerciseOnly || exercise)) ++expected;
      ASSERT_EQ(lay.controls.size(), expected) << what;  // none left out
      EXPECT_GT(lay.band, 0) << what;
      EXPECT_LT(lay.band, w.yhigh / 2.0) << what;  // the picture keeps most of the window
      for (std::size_t i = 0; i < lay.controls.size(); ++i) {
        const PlacedControl& c = lay.controls[i];
        const std::string which = what + ": " + c.row->label;
        EXPECT_TRUE(boxInside(c.box, w.xwide, w.yhigh)) << which;
        EXPECT_LE(c.box.y1, lay.band) << which;  // in the band
        EXPECT_GE(c.box.x1 - c.box.x0, least) << which;
        EXPECT_GE(c.box.y1 - c.box.y0, least) << which;
        // every text it can show fits on it at the strip's scale: each shape's
        // name, play and pause, the largest t and step counter
        for (const std::string& text : controlLabels(*c.row))
          EXPECT_LE(glyphCount(text.c_str()) * kLabelGlyphWidth * lay.textScale, c.box.x1 - c.box.x0)
              << which << ": " << text;
        EXPECT_LE(kLabelGlyphHeight * lay.textScale, c.box.y1 - c.box.y0) << which;
        for (std::size_t j = i + 1; j < lay.controls.size(); ++j)
          EXPECT_FALSE(overlap(c.box, lay.controls[j].box)) << which << " / " << lay.controls[j].row->label;
      }
    }
}

TEST(ControlStrip, RowsWrapOnlyWhenTheyMustAndTheBandGrowsWithThem) {
  // A control starts a new row only when it would not fit after the last
  // one of the row above (the margins are the gap between controls).
  for (const Window& w : kWindows) {
    const StripLayout lay = stripLayout(view(w, true));
    const double gap = lay.controls.front().box.x0;
    for (std::size_t i = 1; i < lay.controls.size(); ++i) {
      const PixelBox& a = lay.controls[i - 1].box;
      const PixelBox& b = lay.controls[i].box;
      if (b.y0 != a.y0) {
        EXPECT_GT(a.x1 + gap + (b.x1 - b.x0), w.xwide - gap) << w.name << ": " << lay.controls[i].row->label;
      }
    }
  }
  const StripLayout wide = stripLayout(view(kWindows[1], false));  // 1366 wide
  std::set<double> wideRows, phoneRows;
  for (const PlacedControl& c : wide.controls) wideRows.insert(c.box.y0);
  EXPECT_LE(wideRows.size(), 2u);
  const StripLayout phone = stripLayout(view(kWindows[3], true));
  for (const PlacedControl& c : phone.controls) phoneRows.insert(c.box.y0);
  EXPECT_GT(phoneRows.size(), 1u);
  EXPECT_GT(phone.band, wide.band / double(wideRows.size()) * double(phoneRows.size()));  // each row of a finger's height
  // Controls keep the table's order: along a row, then down to the next.
  for (std::size_t i = 1; i < phone.controls.size(); ++i) {
    const PixelBox& a = phone.controls[i - 1].box;
    const PixelBox& b = phone.controls[i].box;
    EXPECT_TRUE(b.y0 < a.y0 || (b.y0 == a.y0 && b.x0 >= a.x1)) << phone.controls[i].row->label;
  }
  EXPECT_EQ(stripBand(view(kWindows[3], true)), phone.band);
}

TEST(ControlStrip, AHiddenStripKeepsOneButtonThatShowsItAgain) {
  for (const Window& w : kWindows) {
    const StripLayout lay = stripLayout(view(w, true, false));
    ASSERT_EQ(lay.controls.size(), 1u) << w.name;
    const PlacedControl& c = lay.controls[0];
    EXPECT_EQ(c.row->shows, ControlShows::ShowStrip);
    EXPECT_EQ(lay.band, 0) << w.name;
    EXPECT_TRUE(boxInside(c.box, w.xwide, w.yhigh)) << w.name;
    EXPECT_GE(c.box.y1 - c.box.y0, lay.target) << w.name;
    EXPECT_EQ(controlKey(*c.row), '_');
  }
  EXPECT_EQ(stripLayout(StripView{}).controls.size(), 0u);  // an empty window has no strip
}

TEST(ControlStrip, TheControlUnderAPointIsTheOneWhoseBoxHoldsIt) {
  const StripLayout lay = stripLayout(view(kWindows[0], true));
  for (std::size_t i = 0; i < lay.controls.size(); ++i) {
    const PixelBox& b = lay.controls[i].box;
    const int want = lay.controls[i].row->kind == ControlKind::Text ? -1 : static_cast<int>(i);
    EXPECT_EQ(controlAt(lay, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), want) << lay.controls[i].row->label;
    EXPECT_EQ(controlAt(lay, b.x0, b.y0), want);           // the box's corner is in it
    if (want >= 0) {
      EXPECT_NE(controlAt(lay, b.x1 - 0.01, b.y1), want);  // its top edge is not
    }
  }
  EXPECT_EQ(controlAt(lay, 320, lay.band + 5), -1);  // above the band
  EXPECT_EQ(controlAt(lay, 0.5, 0.5), -1);           // in the margin
}

TEST(ControlStrip, EveryRowTypesTheKeyOfItsCommandAndNamesItInItsTip) {
  for (const ControlRow& r : kControlRows) {
    const unsigned char key = controlKey(r);
    if (r.kind == ControlKind::Text) {
      EXPECT_EQ(key, 0) << r.label;
      continue;
    }
    ASSERT_NE(key, 0) << r.label;
    const KeyRow* k = keyRow(KeyCode(key));
    ASSERT_NE(k, nullptr) << r.label;
    EXPECT_EQ(k->command, r.command) << r.label;
    EXPECT_EQ(k->flag, r.flag) << r.label;
    const std::string tip = controlTip(r);
    const std::string named = std::string("(").append(keyName(KeyCode(key))).append(")");
    EXPECT_NE(tip.find(named), std::string::npos) << tip;
  }
  const ControlRow* play = stripControlNamed("pause");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(controlKey(*play), 'p');
  EXPECT_EQ(controlTip(*play), "play / pause the slide (p)");
}

TEST(ControlStrip, ControlsShowTheStateTheyRun) {
  AppState s;
  deFault(s);
  const auto row = [](KeyCommand c, int Flags::*flag = nullptr) -> const ControlRow& {
    for (const ControlRow& r : kControlRows)
      if (r.command == c && r.flag == flag && r.kind != ControlKind::Text) return r;
    throw std::runtime_error("no row");
  };
  const ControlRow& play = row(KeyCommand::PlayPause);
  EXPECT_EQ(controlText(s, play), "play");
  EXPECT_EQ(controlState(s, play), ControlState::Off);
  togglePlayback(s);
  EXPECT_EQ(controlText(s, play), "pause");
  EXPECT_EQ(controlState(s, play), ControlState::On);

  const ControlRow& fhat = row(KeyCommand::StepFlag, &Flags::drawfhat);
  EXPECT_EQ(controlState(s, fhat), ControlState::Off);
  keyboard(s, '4');
  EXPECT_EQ(controlState(s, fhat), ControlState::On);

  const ControlRow& undo = row(KeyCommand::Undo), &redo = row(KeyCommand::Redo);
  EXPECT_EQ(controlState(s, undo), ControlState::Disabled);
  const ControlRow& nextF = row(KeyCommand::NextShapeF);
  EXPECT_EQ(controlText(s, nextF), std::string("F:") + shapeRows()[0].name + ">");
  keyboard(s, 'F');  // back from the first: the last shape
  EXPECT_EQ(controlText(s, nextF), std::string("F:") + shapeRows().back().name + ">");
  EXPECT_EQ(controlState(s, undo), ControlState::Off);
  EXPECT_EQ(controlState(s, redo), ControlState::Disabled);
  keyboard(s, 'u');
  EXPECT_EQ(controlState(s, redo), ControlState::Off);
  EXPECT_EQ(controlText(s, nextF), std::string("F:") + shapeRows()[0].name + ">");
  // A shifted shape keeps its name; an edited function is no built-in shape.
  const ControlRow& nextG = row(KeyCommand::NextShapeG);
  keyboard(s, 'g');
  for (int i = 0; i < 5; ++i) keyboard(s, ']');
  EXPECT_EQ(controlText(s, nextG), std::string("G:") + shapeRows()[1].name + ">");
  editControlPoint(s, 1, 5, 0.25f);
  EXPECT_EQ(controlText(s, nextF), "F:custom>");
  EXPECT_EQ(controlText(s, nextG), std::string("G:") + shapeRows()[1].name + ">");
  keyboard(s, 'u');
  EXPECT_EQ(controlText(s, nextF), std::string("F:") + shapeRows()[0].name + ">") << "the edit undone";
  keyboard(s, 'f');
  EXPECT_EQ(controlText(s, nextF), std::string("F:") + shapeRows()[1].name + ">");

  const ControlRow& quarter = row(KeyCommand::ThreeQuarterView);
  EXPECT_EQ(controlState(s, quarter), ControlState::Off);
  keyboard(s, 'R');
  EXPECT_EQ(controlState(s, quarter), ControlState::On);

  s.frame.t = 2.5;
  for (const ControlRow& r : kControlRows)
    if (r.kind == ControlKind::Slider) {
      EXPECT_EQ(controlText(s, r), "t = 2.50");
    }
  s.lecture.lesson.step = 3;
  s.lecture.lesson.steps = 7;
  for (const ControlRow& r : kControlRows)
    if (r.shows == ControlShows::LessonStep) {
      EXPECT_EQ(controlText(s, r), "step 3 of 7");
    }
}

TEST(ControlStrip, PreviousShapeKeysCycleBackwardAndUndoAsOneStep) {
  AppState s;
  deFault(s);
  const int n = shapeCount();
  keyboard(s, 'G');
  EXPECT_EQ(s.flags.selectG, n - 1);
  keyboard(s, 'G');
  EXPECT_EQ(s.flags.selectG, n - 2);
  keyboard(s, 'g');
  EXPECT_EQ(s.flags.selectG, n - 1);
  EXPECT_EQ(s.flags.selectF, 0);
  keyboard(s, 'u');
  EXPECT_EQ(s.flags.selectG, n - 2);
}

// What a control shows in any state is among the texts its width is made
// for, or no wider: every shape of F and G (and an edited one), play and
// pause, t at every sample of the slide, every step of the longest lesson.
TEST(ControlStrip, WhatAControlShowsIsNeverWiderThanItsWidthIsMadeFor) {
  AppState s;
  deFault(s);
  std::vector<std::pair<const ControlRow*, std::string>> shown;  // (row, text) in every state below
  const auto all = [&] {
    for (const ControlRow& r : kControlRows) shown.emplace_back(&r, controlText(s, r));
  };
  for (int i = 0; i < shapeCount(); ++i) {  // each shape in turn, by the keys
    all();
    keyboard(s, 'f');
    keyboard(s, 'g');
  }
  editControlPoint(s, 0, 5, 0.25f);  // F edited: "custom"
  editControlPoint(s, 1, 5, 0.25f);
  all();
  togglePlayback(s);
  all();
  for (int k = 0; k < kConvSamples; ++k) {
    s.frame.t = k * StepWidth;
    all();
  }
  s.lecture.lesson.steps = kMaxLessonSteps;
  for (const int step : {1, 9, 10, 99, 100, kMaxLessonSteps}) {
    s.lecture.lesson.step = step;
    all();
  }
  std::set<std::string> shapes;
  for (const auto& [row, text] : shown) {
    EXPECT_LE(glyphCount(text.c_str()), controlGlyphs(*row)) << row->label << ": " << text;
    if (row->shows == ControlShows::ShapeF) shapes.insert(text);
  }
  EXPECT_EQ(shapes.size(), shapeRows().size() + 1) << "every shape's name and custom";
  for (const std::string& text : shapes) {
    const std::vector<std::string> labels = controlLabels(*stripControlNamed("F:shape>"));
    EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
  }
}

// Controls are found by their labels, as the tests and tools that click
// them do; a label names one row only.
TEST(ControlStrip, EveryControlIsFoundByItsLabel) {
  std::set<std::string> labels;
  for (const ControlRow& r : kControlRows) {
    EXPECT_TRUE(labels.insert(r.label).second) << "two rows labelled " << r.label;
    EXPECT_EQ(stripControlNamed(r.label), &r);
  }
  EXPECT_EQ(stripControlNamed("no such control"), nullptr);
  const StripLayout lay = stripLayout(view(kWindows[0], false));
  const PlacedControl* undo = placedControlNamed(lay, "undo");
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->row->command, KeyCommand::Undo);
  EXPECT_EQ(placedControlNamed(lay, "step>"), nullptr) << "no lesson open: its controls are left out";
}

TEST(ControlStrip, TheSliderMapsItsWidthOntoTheSlide) {
  const PixelBox b{100, 10, 300, 40};
  EXPECT_DOUBLE_EQ(sliderT(b, 100), 0);
  EXPECT_DOUBLE_EQ(sliderT(b, 200), kSlideEnd / 2);
  EXPECT_DOUBLE_EQ(sliderT(b, 300), kSlideEnd);
  EXPECT_DOUBLE_EQ(sliderT(b, -50), 0);
  EXPECT_DOUBLE_EQ(sliderT(b, 900), kSlideEnd);
  EXPECT_DOUBLE_EQ(sliderT({5, 0, 5, 10}, 5), 0);  // a box of no width
}

TEST(ControlStrip, TooltipsStayInsideTheWindow) {
  const struct {
    PixelBox control;
    int glyphs;
  } cases[] = {{{600, 4, 630, 28}, 30}, {{2, 4, 30, 28}, 10}, {{300, 450, 340, 478}, 20}};
  for (const auto& c : cases) {
    const PixelBox b = tipBox(c.control, c.glyphs, 1, 640, 480);
    EXPECT_TRUE(boxInside(b, 640, 480)) << c.control.x0;
    EXPECT_FALSE(boxesIntersect(b, c.control)) << c.control.x0;  // the tip does not hide its control
    EXPECT_GE(b.x1 - b.x0, c.glyphs * kLabelGlyphWidth);
  }
}

}  // namespace
