// Frame composition and idle loop: clears, lays out and draws every panel
// of a frame in its fixed order, and keeps frames coming from the idle pass.
#include "app/frame.h"

#include "app/frame_labels.h"

#include <GL/freeglut.h>

#include "input/keyboard.h"
#include "model/commands.h"
#include "model/palette.h"
#include "input/navigation.h"
#include "overlay/messages.h"
#include "plot/convolution_panel.h"
#include "plot/layout.h"
#include "plot/transform_view.h"
#include "plot/view3d.h"
#include "slate/picking.h"
#include "slate/slate_draw.h"
#include "stars/opengl_stars.h"

namespace {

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
  const View3D v = eyeView(s.view, s.mats.aff, s.input.xwide, s.input.yhigh, rightEye);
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

void composeFrame(AppState& s, FrameResources& r) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  const FrameLayout lay = frameLayout(xw, yh, s.flags.binoc, s.view);

  prepareOverlayFont(r.font, xw, yh);  // once per window
  glEnable(GL_DEPTH_TEST);
  const Rgb bg = backgroundColour(paletteMode(s.flags));
  glClearColor(bg.r, bg.g, bg.b, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!lay.drawable) return;  // a collapsed window: no aspect ratio, nothing to lay out

  glLineWidth(static_cast<float>(s.flags.linewidth + 1));
  setViewport(lay.starPass);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(frustumOf(lay.perspective).data());  // the star pass's, the eyes' and the slate's

  if (s.flags.stars == 1 && !r.leaveOutStars) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();  // the star routine applies starmat itself, once
    drawstars(r.stars, s.mats.starmat);
    glMatrixMode(GL_PROJECTION);
  }

  if (s.flags.binoc == 0) {
    if (orthoBoxValid(transformBox(s.view, lay.asp))) {  // a zoom of 0 or 100 has no box: skip the view
      glPushMatrix();
      loadView(monoView(s.view, s.mats.aff, xw, yh));  // its viewport is the star pass's, the whole window
      drawall(s);
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
    }
  } else {
    drawEye(s, r.stars, false, s.flags.stars == 1 || r.leaveOutStars);  // the star pass ran in the left eye's viewport
    drawEye(s, r.stars, true, r.leaveOutStars);
    glMatrixMode(GL_PROJECTION);
  }

  const Viewport quarter = slateView(xw, yh);
  const CubeHit hit = pickSlate(s, quarter);
  slatePointer(s, hit);  // the pick and the drag step, through the commands
  drawSlate(s, quarter);
  if (s.flags.drawfg == 1) {
    if (s.flags.scaleconvolution == 1) refitConvolution(s);
    drawConvolution(s);
  }
  setViewport(lay.whole);
  if (s.flags.msg != 0) {
    static LabelList labels;  // names and readouts over the panels; 4 kB, refilled every frame
    frameLabels(s, labels);
    messages(s, r.font, speedometer(s.meter, deltat(s.timing, 0)), &labels);
  }

  // The lesson's caption, the help screen and the notice, shown at any overlay level.
  const ClockReading now = wallClock();
  ageNotice(s.lecture.notice, now.seconds * 1000 + now.millis);
  drawLecture(s, r.font);
}

void drawcons(AppState& s, FrameResources& r) {
  composeFrame(s, r);
  glutSwapBuffers();
}

void idle(AppState& s, ClockFn clock) {
  if (s.play.playing) advancePlayback(s, clock());  // by the clock, so a sweep takes the same time at any frame rate
  if (s.flags.morph != 0) s.torus.advance();
  if (s.input.haveWindow) glutPostRedisplay();
  if (takeLatch(s, KeyCommand::Navigation)) s.ff = 1 - s.ff;
  if (s.ff != 0) chaptrack(s, s.input.PAW, s.input.XX, s.input.YY, s.input.SHIF);
}
