// The control strip on screen: its controls are lit where the layout puts
// them, in their state's colour, and figures leave it out; a click on a
// control's centre, through the frame's pointer handling and the keys it
// returns, gives the state its key gives, for every control.
#include "tests/gl/frame_fixture.h"

#include "app/lecture_keys.h"
#include "formats/dump.h"
#include "formats/lesson.h"
#include "input/keyboard.h"
#include "input/navigation.h"
#include "model/frame_refresh.h"
#include "model/slide.h"
#include "overlay/control_strip.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::array<int, 3> bytes(const Rgb& c) {
  return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}

bool near(std::array<int, 3> a, std::array<int, 3> b, int tol = 8) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tol) return false;
  return true;
}

class StripFrame : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    s.input.controlStrip = true;
  }
};

TEST_F(StripFrame, EveryControlIsLitWhereTheLayoutPutsIt) {
  s.flags.drawfhat = 1;  // one control on, the others off
  frame();
  const StripLayout lay = stripLayout(stripView(s));
  ASSERT_FALSE(lay.controls.empty());
  const StripColours col = stripColours(paletteMode(s.flags));
  for (const PlacedControl& c : lay.controls) {
    if (c.row->kind == ControlKind::Text) continue;
    const ControlState st = controlState(s, *c.row);
    const auto face = bytes(st == ControlState::On ? col.on : col.face);
    // Two pixels in from the top-left corner: the face, clear of the text.
    const auto at = pixelAt(int(c.box.x0) + 2, int(c.box.y1) - 3);
    EXPECT_TRUE(near(at, face)) << c.row->label << ": " << at[0] << "," << at[1] << "," << at[2];
    // Its text is drawn on it: some pixels of the text's colour.
    const int w = int(c.box.x1 - c.box.x0), h = int(c.box.y1 - c.box.y0);
    const auto ink = bytes(st == ControlState::Disabled ? col.dim : col.text);
    EXPECT_GT(countColour(int(c.box.x0), int(c.box.y0), w, h, ink, 30), 4) << c.row->label;
  }
  // Between two controls of a row lies the band.
  const PixelBox& a = lay.controls[0].box;
  EXPECT_TRUE(near(pixelAt(int(a.x1) + 1, int(a.y0) + 5), bytes(col.band)));
  // Undo has nothing to undo: its text is dimmed.
  const PlacedControl* undo = placedControlNamed(lay, "undo");
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(controlState(s, *undo->row), ControlState::Disabled);
}

TEST_F(StripFrame, FiguresLeaveItOutUnlessAskedAndAHiddenStripKeepsItsButton) {
  const StripColours col = stripColours(paletteMode(s.flags));
  const StripLayout lay = stripLayout(stripView(s));
  const PixelBox first = lay.controls[0].box;
  res.figure = true;
  frame();
  EXPECT_FALSE(near(pixelAt(int(first.x0) + 2, int(first.y1) - 3), bytes(col.face)));
  res.figureStrip = true;
  frame();
  EXPECT_TRUE(near(pixelAt(int(first.x0) + 2, int(first.y1) - 3), bytes(col.face)));
  res.figure = false;

  keyboard(s, '_');
  frame();
  EXPECT_FALSE(near(pixelAt(int(first.x0) + 2, int(first.y1) - 3), bytes(col.face)));
  const StripLayout hidden = stripLayout(stripView(s));
  ASSERT_EQ(hidden.controls.size(), 1u);
  const PixelBox b = hidden.controls[0].box;
  EXPECT_TRUE(near(pixelAt(int(b.x0) + 2, int(b.y1) - 3), bytes(col.face)));
}

// A state at 640 x 480 in the strip's window with a lesson (box-triangle,
// or an exercise) open and one shape change behind it (so undo has
// something to undo).
struct Session {
  AppState s;
  Lecture lecture;
  explicit Session(const char* lesson = "box-triangle") {
    deFault(s);
    reshaped(s, 640, 480);
    s.flags.msg = 0;
    s.input.controlStrip = true;
    LessonSession ls;
    std::string error;
    EXPECT_TRUE(openLesson(ls, lesson, s, error)) << error;
    lecture.lesson = std::move(ls);
    type('f');
  }
  void type(unsigned char key) {
    keyboard(s, key);
    lectureKey(s, lecture, key);
  }
};

// The dump without the pointer's own fields.
nlohmann::ordered_json dumpOf(const AppState& s) {
  nlohmann::ordered_json j = stateJson(s);
  for (const char* pointer : {"XX", "YY", "PAW", "SHIF"}) j.erase(pointer);
  for (const char* timing : {"smoothrate", "sum", "weight", "lastdeltat", "lnow", "lthen", "netdt"}) j.erase(timing);
  return j;
}

TEST(StripClicks, AClickOnEveryControlGivesTheStateItsKeyGives) {
  glHarnessWindow();
  setenv("NOSTARS", "1", 1);
  // Each control by its label and the keys that must give the same state
  // (the slider: none; its press puts the slide where the pointer is).
  const struct {
    const char* label;
    const char* keys;
    const char* lesson = "box-triangle";
  } cases[] = {
      {"pause", "p"}, {"<", "M"}, {"slide", ""}, {">", "m"}, {"<F", "F"}, {"F:shape>", "f"},
      {"<G", "G"}, {"G:shape>", "g"}, {"convolution", "*"}, {"F^", "4"}, {"G^", "5"}, {"(F*G)^", "6"}, {"F^·G^", "7"},
      {"shadows", "x"}, {"|X|", "|"}, {"3/4", "R"}, {"draw", "D"}, {"undo", "u"}, {"redo", "uU"},
      {"<step", "nN"}, {"step>", "n"}, {"?", "?"}, {"hide", "_"}, {"lessons", "O"},
      {"check", "C", "exercise-box-box"}, {"hint", "H", "exercise-box-box"}, {"clear", "HX", "exercise-box-box"},
      {"F<<", "{"}, {"F>>", "}"}, {"G<<", "["}, {"G>>", "]"},
      {"figure", "e"}, {"GIF", "E"}, {"link", "o"}, {"present", "P"},
  };
  std::string saves = ::testing::TempDir() + "vexo_strip_saves_XXXXXX";  // where the link's o saves
  ASSERT_NE(::mkdtemp(saves.data()), nullptr);
  std::size_t buttons = 0;
  for (const ControlRow& r : kControlRows)
    if (r.kind != ControlKind::Text && r.shows != ControlShows::ShowStrip) ++buttons;
  EXPECT_EQ(std::size(cases), buttons) << "every control of the strip has its case";
  for (const auto& c : cases) {
    Session byKey(c.lesson), byClick(c.lesson);
    byKey.lecture.saveDir = byClick.lecture.saveDir = saves;
    const std::string keys = c.keys;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {  // what comes before the last key, on both
      byKey.type(static_cast<unsigned char>(keys[i]));
      byClick.type(static_cast<unsigned char>(keys[i]));
    }
    if (!keys.empty()) byKey.type(static_cast<unsigned char>(keys.back()));

    refreshFrameRecord(byClick.s);
    const StripLayout lay = stripLayout(stripView(byClick.s));
    const PlacedControl* control = placedControlNamed(lay, c.label);
    ASSERT_NE(control, nullptr) << c.label;
    const int x = int((control->box.x0 + control->box.x1) / 2), y = 480 - int((control->box.y0 + control->box.y1) / 2);
    if (keys.empty()) setSlidePosition(byKey.s, sliderT(control->box, x + 0.5));  // the pixel's centre
    GestureState gestures;
    for (const int state : {kButtonDown, kButtonUp})
      if (const unsigned char key = pointerButton(byClick.s, gestures, kLeftButton, state, x, y, 0)) byClick.type(key);
    const auto a = dumpOf(byKey.s), b = dumpOf(byClick.s);
    for (const auto& [field, value] : a.items())
      EXPECT_EQ(value, b[field]) << c.label << ": " << field;
  }
  std::filesystem::remove_all(saves);
  unsetenv("NOSTARS");
}

TEST(StripClicks, DraggingTheSliderScrubsAndAHiddenStripComesBackByItsButton) {
  glHarnessWindow();
  Session k;
  refreshFrameRecord(k.s);
  const StripLayout lay = stripLayout(stripView(k.s));
  const PlacedControl* slider = nullptr;
  for (const PlacedControl& p : lay.controls)
    if (p.row->kind == ControlKind::Slider) slider = &p;
  ASSERT_NE(slider, nullptr);
  const int y = 480 - int((slider->box.y0 + slider->box.y1) / 2);
  GestureState gestures;
  pointerButton(k.s, gestures, kLeftButton, kButtonDown, int(slider->box.x0), y, 0);
  refreshFrameRecord(k.s);
  EXPECT_LE(k.s.frame.t, 1 / 30.0 + 1e-12) << "its left end is t = 0, within the pixel's sample";
  pointerMotion(k.s, gestures, int(slider->box.x1) + 40, y - 100);  // beyond its end and above the band
  refreshFrameRecord(k.s);
  EXPECT_NEAR(k.s.frame.t, kSlideEnd, 1e-9);
  pointerButton(k.s, gestures, kLeftButton, kButtonUp, int(slider->box.x1) + 40, y - 100, 0);
  EXPECT_EQ(k.s.flags.dragmode, 0) << "the press reached no cube";

  k.type('_');
  const StripLayout hidden = stripLayout(stripView(k.s));
  ASSERT_EQ(hidden.controls.size(), 1u);
  const PixelBox b = hidden.controls[0].box;
  const int bx = int((b.x0 + b.x1) / 2), by = 480 - int((b.y0 + b.y1) / 2);
  EXPECT_EQ(pointerButton(k.s, gestures, kLeftButton, kButtonDown, bx, by, 0), '_');
  pointerButton(k.s, gestures, kLeftButton, kButtonUp, bx, by, 0);
  // Where the band was, a press goes to the picture again: the 3D view turns.
  const float before = k.s.mats.aff[0];
  pointerButton(k.s, gestures, kLeftButton, kButtonDown, 100, 470, 0);
  pointerMotion(k.s, gestures, 160, 470);
  pointerButton(k.s, gestures, kLeftButton, kButtonUp, 160, 470, 0);
  EXPECT_NE(k.s.mats.aff[0], before);
}

}  // namespace
