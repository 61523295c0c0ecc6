// The pointer gestures as a function from events to commands: a table of
// event sequences, each with what lies under the press, read back as the
// commands they gave; and the turn of the view a drag gives.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "input/gestures.h"
#include "input/navigation.h"

namespace {

// Maps of a 640 x 480 window: tau -2 .. 6 across pixels 400 .. 560, value 0
// at pixel row 120 rising 0.1 a pixel upward, t 0 .. 8 across 400 .. 560;
// an exercise's prediction: abscissa as t plus a slant (0.01 a pixel down),
// value 0 at pixel row 500 rising 0.01 a pixel upward; the strip's slider:
// t 0 .. 8 across 100 .. 180.
PointerMaps testMaps() { return {{0.05, -22}, {-0.1, 12}, {0.05, -20}, {0.05, 0.01, -24, 0, -0.01, 5}, {0.1, -10}}; }

// A cube that lies on F's curve inside F's part of the slate. One press on it can therefore end as
// a grab, a shift of F or, in draw mode, a stroke, and the cases tell these apart by what follows
// the press.
PointerTarget cubeF5() {
  PointerTarget t;
  t.area = PointerArea::Slate;
  t.cubeGroup = 1;
  t.cubeIndex = 5;
  t.slatePart = 1;
  t.onCurve = 1;
  return t;
}
PointerTarget area(PointerArea a) {
  PointerTarget t;
  t.area = a;
  return t;
}
// A control of -1 stands for the band between the controls, where a press gives no command.
PointerTarget strip(int control, bool onSlider = false) {
  PointerTarget t = area(PointerArea::Strip);
  t.control = control;
  t.onSlider = onSlider;
  return t;
}
// For both numbers 0 is neither curve, 1 is F and 2 is G. They are separate because a curve can be
// pressed outside both parts, as one of the draw mode cases does.
PointerTarget slate(int part, int onCurve, bool onReflected) {
  PointerTarget t = area(PointerArea::Slate);
  t.slatePart = part;
  t.onCurve = onCurve;
  t.onReflected = onReflected;
  return t;
}

// One event of a sequence. The target counts at a left press only; the
// others take the default (nothing under them), as the shell gives them.
struct Ev {
  char what;  // 'p' left press, 'r' left release, 'm' move, 'u' wheel up, 'd' wheel down, 'M' middle press, 'R' middle release
  int x, y;
  PointerTarget target = {};
};

// A number as the table writes it: rounded to 1e-9, so 0.05 * 440 - 22 reads 0.
double n(double v) { return std::round(v * 1e9) / 1e9 + 0.0; }

// Turns a command into one line, so a case can list what it expects as plain strings. Pixels and
// counts are written as they are; mapped values go through n() first, or rounding noise would
// break the string comparison.
std::string text(const PointerCommand& c) {
  std::ostringstream o;
  using K = PointerCommand::Kind;
  switch (c.kind) {
    // The position is that of the press, not of the move that made it a drag: pressed at 432,40
    // and moved to 432,36, the cube is grabbed @432,40.
    case K::Grab: o << "grab " << c.group << ":" << c.index << " @" << c.x << "," << c.y; break;
    case K::LetGo: o << "let go @" << c.x << "," << c.y; break;
    // The value is held to 0 .. 8. In the panel, pixel 430 gives 0.05 * 430 - 20 = 1.5, while
    // pixel 700 gives 15 and is written as 8. On the reflected G the travel is added to the
    // starting t: 20 pixels are 1, so 3 becomes 4.
    case K::SetSlide: o << "t " << n(c.t); break;
    // Half a degree a pixel, measured from the last event: 10 pixels across give 5, and 4 pixels
    // upward give -2. An event without travel gives no command.
    case K::TurnView: o << "turn " << n(c.across) << " " << n(c.up); break;
    case K::Zoom: o << "zoom " << c.notches; break;
    // The first number is the total since the press, the step is the change since the last
    // command. At 30 samples per unit, 4 pixels are 0.2 or 6 samples; moving on to 10 pixels left
    // of the press makes -15 in total, a step of -15 - 6 = -21.
    case K::Shift: o << "shift " << c.group << " by " << c.samples << " (step " << c.step << ")"; break;
    // A point between the first and the last carries no phase word. In the panel, pixel 480,400
    // maps to 0.05 * 480 + 0.01 * 400 - 24 = 4 across and -0.01 * 400 + 5 = 1 in value.
    case K::Predict:
      o << "predict" << (c.phase == StrokePhase::Begin ? " begin " : c.phase == StrokePhase::End ? " end " : " ")
        << n(c.tau) << " " << n(c.value);
      break;
    // The slate's maps apply here: pixel 432,40 gives tau 0.05 * 432 - 22 = -0.4 and value -0.1 *
    // 40 + 12 = 8.
    case K::Stroke:
      o << "stroke " << c.group << (c.phase == StrokePhase::Begin ? " begin " : c.phase == StrokePhase::End ? " end " : " ")
        << n(c.tau) << " " << n(c.value);
      break;
    case K::Control: o << "control " << c.index; break;
    case K::TurnPage: o << "turn page"; break;
  }
  return o.str();
}

struct Sequence {
  const char* name;
  std::vector<Ev> events;
  std::vector<std::string> want;
  // The cases fill these by position, so one that needs a later field has to write out the fields
  // before it, and a new field belongs at the end.
  bool drawMode = false;
  double slideT = 0;
  bool grabbedAtStart = false;
  PointerArea predictIn = PointerArea::Outside;
};

// Runs the events; drag mode follows the grabs and letting go, as the
// shell's state would.
std::vector<std::string> run(const Sequence& q) {
  // Lives through the whole sequence, because a move or release is understood from the press
  // before it. Each case starts with a new one.
  GestureState g;
  bool grabbed = q.grabbedAtStart;
  std::vector<std::string> got;
  for (const Ev& e : q.events) {
    // Built anew for each event, so a target given with a press does not linger: later events must
    // rely on what the gesture state kept.
    PointerContext c;
    c.maps = testMaps();
    c.grabbed = grabbed;
    c.drawMode = q.drawMode;
    // Stays at the starting t, as SetSlide commands are not fed back. A drag that moves t by its
    // travel is thus measured from the same value at each event.
    c.slideT = q.slideT;
    c.predictIn = q.predictIn;
    // Starts as a left press; the switch below changes only what differs for the other events.
    PointerEvent pe{PointerEvent::Kind::Button, kLeftButton, kButtonDown, e.x, e.y};
    switch (e.what) {
      case 'p': c.target = e.target; break;
      case 'r': pe.state = kButtonUp; break;
      case 'm': pe.kind = PointerEvent::Kind::Move; break;
      case 'u': pe.button = kWheelUpButton; break;
      case 'd': pe.button = kWheelDownButton; break;
      case 'M': pe.button = 1; break;
      case 'R': pe.button = 1; pe.state = kButtonUp; break;
      default: ADD_FAILURE() << "no event " << e.what;
    }
    for (const PointerCommand& cmd : pointerEvent(g, pe, c)) {
      got.push_back(text(cmd));
      // Takes effect with the next event, whose context is built from it. The current context
      // keeps the value it had before the command.
      if (cmd.kind == PointerCommand::Kind::Grab) grabbed = true;
      if (cmd.kind == PointerCommand::Kind::LetGo) grabbed = false;
    }
    if (e.what == 'u' || e.what == 'd') {  // a notch's release, as freeglut sends it
      pe.state = kButtonUp;
      // A notch arrives as a press and a release. The commands of the release are collected too,
      // so a zoom counted twice or a drag ended by the wheel would show up in the result.
      for (const PointerCommand& cmd : pointerEvent(g, pe, c)) got.push_back(text(cmd));
    }
  }
  return got;
}

TEST(Gestures, EventSequencesGiveTheirCommands) {
  // The cases fix the limits between gestures. Up to 3 pixels from the press along either axis is
  // still a click, and 4 make a drag, even if the pointer then comes back. From a cube, 10 across
  // and 1 down shifts the curve, while 8 across and 4 down, exactly twice as far, still grabs. A
  // grabbed cube is let go by the next press in the view, the panel or on the caption, and that
  // press does nothing else; a press on the strip runs its control and keeps the cube.
  const Sequence cases[] = {
      {"press, drag and release on a cube: grabbed at the press position once dragged, let go at the release",
       {{'p', 432, 40, cubeF5()}, {'m', 432, 36}, {'m', 432, 30}, {'r', 432, 30}, {'m', 432, 0}},
       {"grab 1:5 @432,40", "let go @432,30"}},
      {"click, move, click: the click grabs, the next press lets go, its release does nothing",
       {{'p', 432, 40, cubeF5()}, {'r', 432, 40}, {'m', 432, 30}, {'p', 432, 30, cubeF5()}, {'r', 432, 30},
        {'m', 432, 0}},
       {"grab 1:5 @432,40", "let go @432,30"}},
      {"a click with 3 pixels of jitter is a click: the cube stays grabbed",
       {{'p', 432, 40, cubeF5()}, {'m', 435, 37}, {'m', 429, 43}, {'r', 434, 38}},
       {"grab 1:5 @432,40"}},
      {"4 pixels in one direction, then back: a drag, let go at the release",
       {{'p', 432, 40, cubeF5()}, {'m', 432, 44}, {'m', 432, 41}, {'r', 432, 40}},
       {"grab 1:5 @432,40", "let go @432,40"}},
      {"a press on nothing in the slate: no command, no grab, its drag and release do nothing",
       {{'p', 450, 200, slate(0, 0, false)}, {'m', 470, 150}, {'r', 470, 150}},
       {}},
      {"a press outside the window does nothing",
       {{'p', -10, 30, area(PointerArea::Outside)}, {'m', 40, 30}, {'r', 40, 30}},
       {}},
      {"a press with a cube grabbed lets it go wherever it is",
       {{'p', 100, 300, area(PointerArea::View3D)}, {'m', 120, 300}, {'r', 120, 300}},
       {"let go @100,300"}, false, 0, true},
      {"a cube dragged out of the window and released there is let go there",
       {{'p', 432, 40, cubeF5()}, {'m', 500, -20}, {'m', -30, -60}, {'r', -30, -60}},
       {"grab 1:5 @432,40", "let go @-30,-60"}},
      {"wheel notches zoom, in for up and out for down, and never grab",
       {{'u', 432, 40}, {'u', 432, 40}, {'d', 100, 100}},
       {"zoom 1", "zoom 1", "zoom -1"}},
      {"wheel notches with a cube grabbed neither let go nor end the drag",
       {{'p', 432, 40, cubeF5()}, {'m', 432, 30}, {'d', 432, 30}, {'r', 432, 30}},
       {"grab 1:5 @432,40", "zoom -1", "let go @432,30"}},
      {"scrubbing the panel sets t from the abscissa, clamped at both ends, also outside the window",
       {{'p', 480, 400, area(PointerArea::Panel)}, {'m', 430, 400}, {'m', 350, 410}, {'m', 700, 400},
        {'m', -40, 500}, {'m', 470, 400}, {'r', 470, 400}, {'m', 500, 400}},
       {"t 4", "t 1.5", "t 0", "t 8", "t 0", "t 3.5"}},
      {"dragging the reflected G moves t by the pointer's travel in tau",
       {{'p', 450, 100, slate(1, 1, true)}, {'m', 470, 100}, {'m', 300, 100}, {'r', 300, 100}},
       {"t 4", "t 0"}, false, 3},
      {"a drag in the 3D view turns it by its travel since the last event",
       {{'p', 100, 300, area(PointerArea::View3D)}, {'m', 110, 300}, {'m', 110, 296}, {'m', 110, 296},
        {'r', 104, 299}, {'m', 90, 290}},
       {"turn 5 0", "turn 0 -2", "turn -3 1.5"}},
      {"a sideways drag on G's curve shifts it by whole samples relative to the press, past the threshold",
       {{'p', 500, 100, slate(2, 2, false)}, {'m', 502, 100}, {'m', 504, 97}, {'m', 504, 90}, {'m', 490, 100},
        {'r', 490, 100}},
       {"shift 2 by 6 (step 6)", "shift 2 by -15 (step -21)"}},
      {"a drag from a cube that starts sideways shifts the cube's curve, and grabs nothing",
       {{'p', 432, 40, cubeF5()}, {'m', 434, 40}, {'m', 442, 41}, {'m', 452, 60}, {'r', 452, 60}},
       {"shift 1 by 15 (step 15)", "shift 1 by 30 (step 15)"}},
      {"a drag from a cube that starts up or down grabs it, however sideways it goes later",
       {{'p', 432, 40, cubeF5()}, {'m', 434, 35}, {'m', 480, 35}, {'r', 480, 35}},
       {"grab 1:5 @432,40", "let go @480,35"}},
      {"a drag from a cube at a slant (not twice as far across) grabs it",
       {{'p', 432, 40, cubeF5()}, {'m', 440, 44}, {'r', 440, 44}},
       {"grab 1:5 @432,40", "let go @440,44"}},
      {"a drag on F's curve shifts F; back to the press puts it back",
       {{'p', 420, 100, slate(1, 1, false)}, {'m', 430, 100}, {'m', 420, 100}, {'r', 420, 100}},
       {"shift 1 by 15 (step 15)", "shift 1 by 0 (step -15)"}},
      {"draw mode: a press in F's part strokes, over a cube too, one point an event",
       {{'p', 432, 40, cubeF5()}, {'m', 440, 50}, {'m', 470, 90}, {'r', 480, 100}},
       {"stroke 1 begin -0.4 8", "stroke 1 0 7", "stroke 1 1.5 3", "stroke 1 end 2 2"}, true},
      {"draw mode: G's part strokes G",
       {{'p', 500, 100, slate(2, 0, false)}, {'r', 500, 100}},
       {"stroke 2 begin 3 2", "stroke 2 end 3 2"}, true},
      {"draw mode: outside both parts a press on a curve is a shift",
       {{'p', 380, 100, slate(0, 1, false)}, {'m', 390, 100}, {'r', 390, 100}},
       {"shift 1 by 15 (step 15)"}, true},
      {"the middle button starts no gesture and does not end the left one",
       {{'p', 432, 40, cubeF5()}, {'M', 432, 40}, {'m', 432, 20}, {'R', 432, 20}, {'r', 432, 20}},
       {"grab 1:5 @432,40", "let go @432,20"}},
      {"an exercise's prediction in the panel: a press there draws in place of scrubbing, a point an event",
       {{'p', 480, 400, area(PointerArea::Panel)}, {'m', 500, 390}, {'m', 500, 390}, {'r', 520, 380}, {'m', 530, 380}},
       {"predict begin 4 1", "predict 4.9 1.1", "predict 4.9 1.1", "predict end 5.8 1.2"}, false, 0, false,
       PointerArea::Panel},
      {"an exercise's prediction in the 3D view: a press there draws in place of turning, both coordinates mapped",
       {{'p', 100, 300, area(PointerArea::View3D)}, {'r', 100, 200}},
       {"predict begin -16 2", "predict end -17 3"}, false, 0, false, PointerArea::View3D},
      {"drawing the prediction in the panel leaves the 3D view turning and the slate drawing F",
       {{'p', 100, 300, area(PointerArea::View3D)}, {'m', 110, 300}, {'r', 110, 300},
        {'p', 500, 100, slate(2, 0, false)}, {'r', 500, 100}},
       {"turn 5 0", "stroke 2 begin 3 2", "stroke 2 end 3 2"}, true, 0, false, PointerArea::Panel},
      {"a cube grabbed is let go by a press where the prediction is drawn, which draws nothing",
       {{'p', 480, 400, area(PointerArea::Panel)}, {'r', 480, 400}},
       {"let go @480,400"}, false, 0, true, PointerArea::Panel},
      {"a press on a strip control names it once; its drag and release do nothing more",
       {{'p', 60, 470, strip(3)}, {'m', 60, 300}, {'m', 300, 100}, {'r', 300, 100}},
       {"control 3"}},
      {"the strip's slider sets t at the press and every move, clamped, with its own map",
       {{'p', 140, 470, strip(2, true)}, {'m', 120, 470}, {'m', 60, 400}, {'m', 300, 470}, {'r', 170, 470}},
       {"t 4", "t 2", "t 0", "t 8", "t 7"}},
      {"a press in the strip's band between controls does nothing, not even a turn",
       {{'p', 620, 470, strip(-1)}, {'m', 600, 400}, {'r', 600, 400}},
       {}},
      {"a press on a strip control with a cube grabbed runs the control and keeps the cube",
       {{'p', 60, 470, strip(5)}, {'r', 60, 470}},
       {"control 5"}, false, 0, true},
      {"draw mode: a press on the strip draws nothing",
       {{'p', 140, 470, strip(2, true)}, {'r', 140, 470}},
       {"t 4"}, true},
      {"a press on the caption bar turns its page once; its drag and release do nothing more",
       {{'p', 300, 440, area(PointerArea::Caption)}, {'m', 200, 300}, {'r', 200, 300}},
       {"turn page"}},
      {"draw mode: a press on the caption bar turns its page, draws nothing",
       {{'p', 300, 440, area(PointerArea::Caption)}, {'r', 300, 440}},
       {"turn page"}, true},
      {"a press on the caption bar with a cube grabbed lets the cube go, the page stays",
       {{'p', 300, 440, area(PointerArea::Caption)}, {'r', 300, 440}},
       {"let go @300,440"}, false, 0, true},
      {"moves with no button pressed do nothing",
       {{'m', 100, 100}, {'m', 480, 400}, {'r', 480, 400}},
       {}},
  };
  // Compares the whole lists, so a missing command, an extra one or a wrong order fails, and the
  // case's name says which sequence it was.
  for (const Sequence& q : cases) EXPECT_EQ(run(q), q.want) << q.name;
}

TEST(Gestures, TurnedViewTurnsAboutTheOriginTheViewSees) {
  // Stored column by column: no rotation, and the origin moved to (0.5, 0, -4.2) in elements 12 to
  // 14. A turn about any other point would change these three.
  const float aff[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, -4.2f, 1};
  const Mat4 right = turnedView(aff, 90, 0);  // a drag to the right: the near side goes right
  EXPECT_NEAR(right[8], 1, 1e-6);              // the scene's z axis points right
  EXPECT_NEAR(right[0], 0, 1e-6);
  EXPECT_NEAR(right[2], -1, 1e-6);
  EXPECT_NEAR(right[5], 1, 1e-6);               // no tilt
  EXPECT_FLOAT_EQ(right[12], 0.5f);             // the origin stays where the view has it
  EXPECT_FLOAT_EQ(right[13], 0);
  EXPECT_FLOAT_EQ(right[14], -4.2f);
  const Mat4 down = turnedView(aff, 0, 30);  // a drag downward tilts the near side down
  // Thirty degrees about the horizontal axis: element 6 becomes sin 30 = 0.5 and element 5 cos 30,
  // about 0.866.
  EXPECT_NEAR(down[6], std::sin(M_PI / 6), 1e-6);
  EXPECT_NEAR(down[5], std::cos(M_PI / 6), 1e-6);
  EXPECT_NEAR(down[8], 0, 1e-6);
  EXPECT_FLOAT_EQ(down[14], -4.2f);
  // An angle that is not a number gives the view back as it was. The elements are compared
  // exactly, since nothing may be computed on the way.
  const Mat4 refused = turnedView(aff, NAN, 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(refused[i], aff[i]) << i;
}

}  // namespace
