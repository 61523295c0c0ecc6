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
#include "model/frame_refresh.h"
#include "model/line_width.h"
#include "model/palette.h"
#include "input/navigation.h"
#include "overlay/control_strip_gl.h"
#include "overlay/messages.h"
#include "overlay/welcome_card_gl.h"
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
void drawEye(const AppState& s, const View3D& v, StarField& stars, bool starsDrawn) {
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

CubeHit pickUnderPointer(AppState& s) { return pickUnderPointer(s, frameLayout(s), nullptr); }

CubeHit pickUnderPointer(AppState& s, const FrameLayout& lay, const StripLayout* strip) {
  s.input.overSlate = pointerOverSlate(s, strip, lay.panels.slate);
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
      const ClockReading now = wallClock();  // the idle pass's clock, which times the repeats
      key = pressStripControl(s, cmd.index, now.seconds * 1000 + now.millis);
    }
    applyPointerCommand(s, cmd);
  }
  return key;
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
  if (button == kLeftButton && state != kButtonDown) endStripHold(s, x, y, true);
  if (button == kLeftButton && state != kButtonDown && s.flags.dragmode == 0)
    endDragEdit(s);  // a curve dragged sideways was one undo step; the next drag is another
  return key;
}

bool stripInFrame(const AppState& s, const FrameResources& r) { return r.figure ? r.figureStrip : s.input.controlStrip; }

void pointerMotion(AppState& s, GestureState& gestures, int x, int y) {
  mousemoved(s, x, y);
  endStripHold(s, x, y, false);  // a held control repeats while the pointer stays on it
  s.input.overSlate = pointerOverSlate(s);  // the cubes show as soon as the pointer is over the slate
  runGesture(s, gestures, {PointerEvent::Kind::Move, 0, 0, x, y}, pointerContext(s));
}

void updateFrame(AppState& s, FrameResources& r) {
  refreshAnalysis(s);  // once per frame, however many stroke points came since the last
  // The notice is aged before anything is laid out around it: the frame
  // that ends it lays the text out as a frame without it.
  const ClockReading now = wallClock();
  ageNotice(s.lecture.notice, now.seconds * 1000 + now.millis);
  FrameLayouts& lay = r.layout;
  layOutFrame(s, stripInFrame(s, r), lay);  // the panels stand above the strip and the lesson's caption bar
  refreshFrameRecord(s, lay.frame.panels.slateAspect);
  if (!lay.frame.drawable) {  // nothing is drawn: no pick, no refit, no labels
    s.input.overSlate = false;
    return;
  }
  // The pointer meets the window's strip, which a figure may leave out.
  const StripLayout* windowStrip = stripInFrame(s, r) == s.input.controlStrip ? &lay.strip : nullptr;
  CubeHit hit = pickUnderPointer(s, lay.frame, windowStrip);
  if (pointerInStrip(s, windowStrip, s.input.XX, s.input.YY)) hit = {};  // the strip covers the slate there
  ControlPoint before[2 * kControlPoints];
  std::copy(s.ctl.controlF, s.ctl.controlF + kControlPoints, before);
  std::copy(s.ctl.controlG, s.ctl.controlG + kControlPoints, before + kControlPoints);
  slatePointer(s, hit);  // the pick and the drag step, through the commands
  if (!std::equal(before, before + kControlPoints, s.ctl.controlF, sameValue) ||
      !std::equal(before + kControlPoints, before + 2 * kControlPoints, s.ctl.controlG, sameValue)) {
    // The drag step moved a control point: the record again from the new
    // tables, and the exercise's lines, whose score may have changed.
    refreshFrameRecord(s, lay.frame.panels.slateAspect);
    layOutLecture(s, lay);
  }
  if (s.flags.drawfg == 1 && s.flags.scaleconvolution == 1) refitConvolution(s);
  if (s.flags.msg != 0) {
    s.frame.fps = speedometer(s.meter, deltat(s.timing, 0));
    frameLabels(s, lay, r.labels, r.figure ? -1.0f : s.frame.fps);  // figures leave the rate out
  } else {
    r.labels.count = 0;
  }
}

void drawFrame(const AppState& s, FrameResources& r) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  const FrameLayouts& layouts = r.layout;
  const FrameLayout& lay = layouts.frame;

  prepareOverlayFont(r.font, xw, yh);  // once per window
  glEnable(GL_DEPTH_TEST);
  const Rgb bg = backgroundColour(paletteMode(s.flags));
  glClearColor(bg.r, bg.g, bg.b, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!lay.drawable) return;  // a collapsed window: no aspect ratio, nothing to lay out

  glLineWidth(lineWidths(s.flags.linewidth, s.input.lineCss, s.input.pixelRatio).line);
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
    if (layouts.viewCount == 1) {  // a zoom of 0 or 100 has no box: no view
      glPushMatrix();
      const View3D& v = layouts.views[0];  // the whole window, or its share of a stacked one
      setViewport(v.viewport);
      loadView(v);
      drawall(s);
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
    }
  } else {
    drawEye(s, layouts.views[0], r.stars, s.flags.stars == 1 || r.leaveOutStars);  // the star pass ran in the left eye's viewport
    drawEye(s, layouts.views[1], r.stars, r.leaveOutStars);
    glMatrixMode(GL_PROJECTION);
  }

  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(frustumOf(lay.slatePerspective).data());
  drawSlate(s, lay.panels.slate);
  if (s.flags.drawfg == 1) drawConvolution(s, lay);
  setViewport(lay.whole);
  if (s.flags.msg != 0) drawPlacedText(s, r.font, r.labels);  // the overlay's lines, names, ticks, readout
  // The lesson's caption, the help screen and the notice, at any overlay
  // level, above the strip, which stays in reach over the help.
  drawLecture(s, r.font, static_cast<int>(layouts.strip.band), &layouts.lecture);
  if (stripInFrame(s, r)) drawControlStrip(s, r.font, layouts.strip, !r.figure);
  drawWelcomeCard(s, r.font, layouts.welcome);  // over the strip too: it takes every press while open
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
