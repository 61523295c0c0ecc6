// Frame composition and idle loop: a frame's update phase (the pick, the
// drag step, refits, the meter, the notice's age, the labels), its draw
// phase (every panel in its fixed order, from the state as the update left
// it), and the idle pass.
#include "app/frame.h"

#include "app/frame_labels.h"
#include "app/idle_pass.h"
#include "app/pointer_input.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

#include "input/keyboard.h"
#include "model/commands.h"
#include "model/frame_record.h"
#include "model/palette.h"
#include "input/navigation.h"
#include "overlay/control_strip_gl.h"
#include "overlay/messages.h"
#include "plot/convolution_panel.h"
#include "plot/layout.h"
#include "plot/transform_view.h"
#include "plot/view3d.h"
#include "slate/picking.h"
#include "slate/slate_draw.h"
#include "stars/opengl_stars.h"

namespace {

bool sameValue(const ControlPoint& a, const ControlPoint& b) { return a.abscissa == b.abscissa && a.value == b.value; }

void setViewport(const Viewport& v) { glViewport(v.x, v.y, v.w, v.h); }

// Loads a view's matrices; leaves the model-view current.
void loadView(const View3D& v) {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(v.projection.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(v.modelview.data());
}

// One eye of the binocular layout: its own star field, then the transform
// view seen from the eye's position, under the perspective frustum. When
// starsDrawn, the frame's first star pass has just drawn this eye's star
// field with the same viewport and matrices; drawing it again would write
// the same pixels over themselves, so it is not drawn twice.
void drawEye(const AppState& s, StarField& stars, bool rightEye, bool starsDrawn) {
  const View3D v = eyeView(s.view, s.mats.aff, frameLayout(s).panels, rightEye);
  setViewport(v.viewport);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (!starsDrawn) drawstars(stars, s.mats.starmat);
  loadView(v);
  drawall(s);
}

}  // namespace

void reshaped(AppState& s, int xx, int yy) {
  s.input.xwide = xx;
  s.input.yhigh = yy;
}

CubeHit pickUnderPointer(AppState& s) {
  const FrameLayout lay = frameLayout(s);
  s.input.overSlate = pointerOverSlate(s);
  if (!lay.drawable) return {};
  // The pick reads the slate as it stands, under the slate's perspective
  // frustum (the selection pass takes it from GL_PROJECTION, as does the
  // browser's CPU picker).
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(frustumOf(lay.slatePerspective).data());
  return pickSlate(s, lay.panels.slate);
}

namespace {

// Applies the gesture's commands; returns the key of a strip control pressed, or 0.
unsigned char runGesture(AppState& s, GestureState& gestures, const PointerEvent& e, const PointerContext& c) {
  unsigned char key = 0;
  for (const PointerCommand& cmd : pointerEvent(gestures, e, c)) {
    if (cmd.kind == PointerCommand::Kind::Control) {
      const StripLayout lay = stripLayout(stripView(s));
      if (cmd.index >= 0 && cmd.index < static_cast<int>(lay.controls.size()))
        key = controlKey(*lay.controls[static_cast<std::size_t>(cmd.index)].row);
    }
    applyPointerCommand(s, cmd);
  }
  return key;
}

// The boxes of the strip a frame shows, for the placement of its text.
std::vector<PixelBox> stripBoxes(const StripLayout& lay, int xw) {
  if (lay.band > 0) return {{0, 0, double(xw), lay.band}};
  std::vector<PixelBox> boxes;
  for (const PlacedControl& c : lay.controls) boxes.push_back(c.box);
  return boxes;
}

}  // namespace

unsigned char pointerButton(AppState& s, GestureState& gestures, int button, int state, int x, int y, int modifiers) {
  mousepushed(s, button, state, x, y, modifiers);
  const PointerEvent e{PointerEvent::Kind::Button, button, state, x, y};
  if (button == kLeftButton && state == kButtonDown) {  // the pick at the press: no hover needed before it
    refreshAnalysis(s);
    refreshFrameRecord(s);
    const CubeHit hit = pointerInStrip(s, x, y) ? CubeHit{} : pickUnderPointer(s);
    return runGesture(s, gestures, e, pointerContext(s, hit));
  }
  const unsigned char key = runGesture(s, gestures, e, pointerContext(s));
  if (button == kLeftButton && state != kButtonDown && s.flags.dragmode == 0)
    endDragEdit(s);  // a curve dragged sideways was one undo step; the next drag is another
  return key;
}

bool stripInFrame(const AppState& s, const FrameResources& r) { return r.figure ? r.figureStrip : s.input.controlStrip; }

void pointerMotion(AppState& s, GestureState& gestures, int x, int y) {
  mousemoved(s, x, y);
  s.input.overSlate = pointerOverSlate(s);  // the cubes show as soon as the pointer is over the slate
  runGesture(s, gestures, {PointerEvent::Kind::Move, 0, 0, x, y}, pointerContext(s));
}

void updateFrame(AppState& s, FrameResources& r) {
  // The panels stand above the strip's band when the frame shows the strip.
  s.frame.stripBand = stripInFrame(s, r) ? static_cast<int>(std::ceil(stripBand(stripView(s)))) : 0;
  s.frame.captionBand = captionBand(s, s.frame.stripBand);  // and above the lesson's caption bar, when one is drawn
  const FrameLayout lay = frameLayout(s);
  refreshAnalysis(s);  // once per frame, however many stroke points came since the last
  refreshFrameRecord(s);
  if (!lay.drawable) {  // nothing is drawn: no pick, no refit, no labels
    s.input.overSlate = false;
    return;
  }
  CubeHit hit = pickUnderPointer(s);
  if (pointerInStrip(s, s.input.XX, s.input.YY)) hit = {};  // the strip covers the slate there
  ControlPoint before[2 * kControlPoints];
  std::copy(s.ctl.controlF, s.ctl.controlF + kControlPoints, before);
  std::copy(s.ctl.controlG, s.ctl.controlG + kControlPoints, before + kControlPoints);
  slatePointer(s, hit);  // the pick and the drag step, through the commands
  if (!std::equal(before, before + kControlPoints, s.ctl.controlF, sameValue) ||
      !std::equal(before + kControlPoints, before + 2 * kControlPoints, s.ctl.controlG, sameValue))
    refreshFrameRecord(s);  // the drag step moved a control point: the record again, from the new tables
  if (s.flags.drawfg == 1 && s.flags.scaleconvolution == 1) refitConvolution(s);
  // The notice is aged before the text is placed around it: the frame that
  // ends it places the labels as a frame without it.
  const ClockReading now = wallClock();
  ageNotice(s.lecture.notice, now.seconds * 1000 + now.millis);
  if (s.flags.msg != 0) {
    s.frame.fps = speedometer(s.meter, deltat(s.timing, 0));
    const std::vector<PixelBox> strip =
        stripInFrame(s, r) ? stripBoxes(stripLayout(stripView(s)), s.input.xwide) : std::vector<PixelBox>{};
    frameLabels(s, r.labels, r.figure ? -1.0f : s.frame.fps, strip);  // figures leave the rate out
  } else {
    r.labels.count = 0;
  }
}

void drawFrame(const AppState& s, FrameResources& r) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  const FrameLayout lay = frameLayout(s);

  prepareOverlayFont(r.font, xw, yh);  // once per window
  glEnable(GL_DEPTH_TEST);
  const Rgb bg = backgroundColour(paletteMode(s.flags));
  glClearColor(bg.r, bg.g, bg.b, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!lay.drawable) return;  // a collapsed window: no aspect ratio, nothing to lay out

  glLineWidth(static_cast<float>(s.flags.linewidth + 1));
  setViewport(lay.starPass);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(frustumOf(lay.perspective).data());  // the star pass's

  if (s.flags.stars == 1 && !r.leaveOutStars) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();  // the star routine applies starmat itself, once
    drawstars(r.stars, s.mats.starmat);
    glMatrixMode(GL_PROJECTION);
  }

  if (s.flags.binoc == 0) {
    if (orthoBoxValid(transformBox(s.view, lay.panels.transformAspect))) {  // a zoom of 0 or 100 has no box: skip the view
      glPushMatrix();
      const View3D v = monoView(s.view, s.mats.aff, lay.panels);  // the whole window, or its share of a stacked one
      setViewport(v.viewport);
      loadView(v);
      drawall(s);
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
    }
  } else {
    drawEye(s, r.stars, false, s.flags.stars == 1 || r.leaveOutStars);  // the star pass ran in the left eye's viewport
    drawEye(s, r.stars, true, r.leaveOutStars);
    glMatrixMode(GL_PROJECTION);
  }

  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(frustumOf(lay.slatePerspective).data());
  drawSlate(s, lay.panels.slate);
  if (s.flags.drawfg == 1) drawConvolution(s);
  setViewport(lay.whole);
  if (s.flags.msg != 0) drawPlacedText(s, r.font, r.labels);  // the overlay's lines, names, ticks, readout
  if (!stripInFrame(s, r)) {
    drawLecture(s, r.font);  // the lesson's caption, the help screen and the notice, at any overlay level
    return;
  }
  const StripLayout strip = stripLayout(stripView(s));
  drawLecture(s, r.font, static_cast<int>(strip.band));  // above the strip, which stays in reach over the help
  drawControlStrip(s, r.font, strip, !r.figure);
}

void composeFrame(AppState& s, FrameResources& r) {
  updateFrame(s, r);
  drawFrame(s, r);
}

void drawcons(AppState& s, FrameResources& r) {
  composeFrame(s, r);
  glutSwapBuffers();
}

IdleStep idle(AppState& s, ClockFn clock, bool pictureWork) {
  const IdleStep step = idleStep(s, pictureWork, clock);
  if (step.redisplay && s.input.haveWindow) glutPostRedisplay();
  return step;
}
