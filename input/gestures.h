// Pointer gestures: press, move and release of the mouse's buttons and the
// wheel, turned into commands. A drag from a control cube moves it and
// lets it go at the release; a press in the convolution panel or on
// the slate's reflected G(t - tau) scrubs the slide; a press in the 3D view
// turns it; a sideways drag on F's or G's curve shifts that function by
// whole samples; in draw mode a press in F's or G's part of the slate draws
// a stroke; the wheel zooms the 3D view. GL-free and free of the window's
// layout: what lies under the pointer and how pixels map to tau, values and
// t are worked out by the app layer (app/pointer_target.h) and handed in.
//
// Usage: the shell keeps one GestureState; for every GLUT button and motion
// event it builds a PointerContext (the target matters only at a left
// press, where the pick ran at the press position) and applies what
//   for (const PointerCommand& c : pointerEvent(gestures, event, context)) ...
// returns, in order. turnedView is the matrix part of a TurnView command.
//
// The rules:
// - Left press with a cube grabbed (drag mode on): lets it go, as it always
//   has; nothing else happens until the release.
// - Left press on a cube: once the pointer gets kDragThreshold pixels away
//   from the press (in x or in y), the cube is grabbed at the press
//   position and the frame's drag step moves it with the pointer, up and
//   down, until the release lets it go. A drag that starts mostly sideways
//   (more than twice as far across as up or down) shifts the cube's curve
//   instead, as a press on the curve does: cubes move only up and down,
//   and at small windows they cover most of the curve. A press and
//   release that never got that far is a click: the cube is grabbed at
//   the release and follows until the next press (click, move, click).
// - Draw mode and a press in F's or G's part of the slate: a stroke of
//   (tau, value) points, one per event, ending at the release. Cubes there
//   are drawn over, not grabbed.
// - An exercise not yet checked and a press in the area where its
//   prediction is drawn (the convolution panel for F*G, the 3D view for a
//   spectrum): a stroke of the prediction, a point per event, ending at
//   the release; it takes the place of scrubbing and turning there.
// - Press on the reflected G(t - tau): dragging moves the slide by the
//   pointer's travel in tau, t = t at the press + (tau - tau at the press).
// - Press on F's or G's curve: once the drag passes the threshold, a shift
//   by whole samples (1/30) relative to the press, rounded to the nearest;
//   a command for each change.
// - Press in the convolution panel: t is the panel's abscissa under the
//   pointer, at the press and at every move.
//   Every t is clamped to 0 .. kSlideEnd; applying it puts the slide on
//   the sample position nearest it (setSlidePosition, model/commands.h), so
//   a drag moves the slide from sample to sample.
// - Press in the control strip (overlay/control_strip.h): on a button, a
//   Control command naming it, at the press; on the slider, t is the
//   slider's value under the pointer, at the press and at every move, as in
//   the panel; elsewhere in the band nothing. A press there never reaches
//   the slate, the panel or the 3D view, even with a cube grabbed.
// - Press in the 3D view: every move turns the view by the pointer's travel
//   since the previous event, kTurnDegreesPerPixel per pixel; horizontal
//   travel about the vertical axis, vertical travel tilts.
// - Wheel (GLUT buttons 3 up and 4 down): one zoom step in or out per
//   notch, as I and i; it never grabs or lets go. Other buttons start no
//   gesture (the navigation step reads them from the held-button mask).
#pragma once

#include <vector>

#include "analysis/analysis.h"
#include "model/matrix4.h"

// GLUT's button numbers and button state, repeated so no GLUT header is needed.
inline constexpr int kLeftButton = 0;
inline constexpr int kWheelUpButton = 3;
inline constexpr int kWheelDownButton = 4;
inline constexpr int kButtonUp = 1;  // GLUT_UP; GLUT_DOWN is kButtonDown (input/navigation.h)

// Pixels the pointer must get away from the press, in x or in y, for the
// press to count as a drag.
inline constexpr int kDragThreshold = 4;
// Turn of the 3D view per pixel of a drag.
inline constexpr double kTurnDegreesPerPixel = 0.5;
// Samples per unit of tau: a shift moves a function by whole samples.
inline constexpr double kSamplesPerUnit = 30;

// A pointer coordinate in pixels (x from the left, y from the top) mapped
// to a unit of a panel: unit = scale * pixel + offset.
struct PixelMap {
  double scale = 0;
  double offset = 0;
  double operator()(double pixel) const { return scale * pixel + offset; }
};

// A pointer position mapped to a point of a plane: u = ux*x + uy*y + u0,
// v likewise (the flat magnitude view seen turned needs both coordinates).
struct PlaneMap {
  double ux = 0, uy = 0, u0 = 0;
  double vx = 0, vy = 0, v0 = 0;
  double u(double x, double y) const { return ux * x + uy * y + u0; }
  double v(double x, double y) const { return vx * x + vy * y + v0; }
};

// Where the pointer's coordinates land in the panels, at this event.
struct PointerMaps {
  PixelMap slateTau;    // x -> tau on the slate's axis
  PixelMap slateValue;  // y -> value in the slate's scale
  PixelMap panelT;      // x -> t on the convolution panel's axis
  PlaneMap predict;     // (x, y) -> (abscissa, value) of the exercise's hidden curve where it is drawn
  PixelMap stripT;      // x -> t on the control strip's slider
};

enum class PointerArea { Outside, View3D, Panel, Slate, Strip, Caption };  // Caption: the lesson's bar

// What lies under the pointer at a press.
struct PointerTarget {
  PointerArea area = PointerArea::Outside;
  int cubeGroup = -1;        // the control cube under the pointer: group 1 F, 2 G, -1 none
  int cubeIndex = -1;        // and its index
  int slatePart = 0;         // in the slate: 1 within F's abscissas, 2 within G's, 0 neither
  int onCurve = 0;           // 1 on F's curve, 2 on G's, 0 on neither
  bool onReflected = false;  // on the slide's reflected copy of G
  int control = -1;          // in the strip: the control under the pointer, -1 none
  bool onSlider = false;     // that control is the slider
};

// What the gestures read besides the event.
struct PointerContext {
  PointerTarget target;   // under the pointer; read at a left press only
  PointerMaps maps;       // at this event
  bool grabbed = false;   // a cube follows the pointer (drag mode on)
  bool drawMode = false;  // presses in F's and G's parts draw
  PointerArea predictIn = PointerArea::Outside;  // a press there draws the exercise's prediction
  double slideT = 0;      // the slide position now
};

struct PointerEvent {
  enum class Kind { Button, Move } kind = Kind::Move;
  int button = 0;  // Button: GLUT's button number
  int state = 0;   // Button: kButtonDown or kButtonUp
  int x = 0;       // the pointer, pixels from the left (negative left of the window)
  int y = 0;       // pixels from the top (negative above the window)
};

enum class StrokePhase { Begin, Continue, End };

struct PointerCommand {
  enum class Kind {
    Grab,      // group, index: grab that cube; x, y: the position its drag step starts from
    LetGo,     // x, y: the drag step goes on to there, then the cube is let go
    SetSlide,  // t: the slide position, already clamped to 0 .. kSlideEnd
    TurnView,  // across: degrees about the vertical axis; up: degrees of tilt
    Zoom,      // notches: > 0 in (as I), < 0 out (as i)
    Shift,     // group 1 F / 2 G; samples: shift relative to the press; step: change since the last Shift
    Stroke,    // group 1 F / 2 G; phase; tau, value: the pointer in the slate's units
    Predict,   // phase; tau, value: the pointer in the hidden curve's abscissa and units
    Control,   // index: the strip's control pressed
    TurnPage,  // the lesson's caption bar pressed: its next page
  } kind;
  int group = 0;
  int index = -1;
  int x = 0, y = 0;
  double t = 0;
  double across = 0, up = 0;
  int notches = 0;
  int samples = 0, step = 0;
  StrokePhase phase = StrokePhase::Begin;
  double tau = 0, value = 0;
};

// The gesture under way between a left press and its release.
struct GestureState {
  enum class Kind { None, Ignored, Cube, Scrub, SlideCopy, Shift, Stroke, Predict, Turn, StripSlider } kind = Kind::None;
  int pressX = 0, pressY = 0;  // where the press was
  int lastX = 0, lastY = 0;    // the previous event's pointer (turns)
  bool dragged = false;        // the pointer got kDragThreshold away from the press
  int group = 0;               // the curve shifted or drawn, or the pressed cube's: 1 F, 2 G
  int index = -1;              // the pressed cube's index
  bool held = false;           // the pressed cube is grabbed (the pointer went up or down)
  double pressTau = 0;         // tau under the press (shift, slide copy)
  double pressT = 0;           // the slide position at the press (slide copy)
  int shifted = 0;             // samples of the last Shift command
};

// One pointer event: updates the gesture and returns the commands it gives.
std::vector<PointerCommand> pointerEvent(GestureState& g, const PointerEvent& e, const PointerContext& c);

// The view matrix turned about the scene's origin as the view sees it
// (the point aff moves the origin to): `up` degrees about the eye's
// horizontal axis and `across` degrees about its vertical axis, applied on
// the left of aff as the navigation step applies its turns. A turn that would leave a non-finite entry gives aff.
Mat4 turnedView(const float aff[16], double across, double up);
