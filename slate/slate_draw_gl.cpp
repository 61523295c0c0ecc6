// The slate's OpenGL passes: placement, selection pass, drawing.
#include "slate/slate_draw.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "model/curves.h"
#include "model/flags.h"
#include "model/frame_refresh.h"
#include "slate/cpu_picker.h"
#include "slate/picking.h"
#include "slate/slate_axes.h"
#include "slate/slide_copy.h"

namespace {

void setInk(Ink ink, const Flags& f) {
  const Rgb c = inkColour(ink, f);
  glColor3f(c.r, c.g, c.b);
}

// A sampled curve: a drop line from 0 to the first value, the strip through
// every sample, a drop line from the last value back to 0; one strip from
// a vertex array (the browser build widens such a draw: web/wide_lines.h).
void drawCurve(const SamplePair* pick, const SlateScale& k) {
  const auto X = [&](double x) { return static_cast<float>(lin(x, k.mx, k.bx)); };
  const auto Y = [&](double v) { return static_cast<float>(lin(v, k.my, k.by)); };
  float xyz[(kSamples + 2) * 3];
  const auto put = [&](int i, double x, double y) {
    xyz[3 * i] = X(x);
    xyz[3 * i + 1] = Y(y);
    xyz[3 * i + 2] = 0;
  };
  put(0, pick[0].abscissa, 0);
  for (int i = 0; i < kSamples; ++i) put(i + 1, pick[i].abscissa, pick[i].value);
  put(kSamples + 1, pick[kSamples - 1].abscissa, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, xyz);
  glDrawArrays(GL_LINE_STRIP, 0, kSamples + 2);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// The cubes of one function, moved with its curve by its shift (`offset`).
void drawCubes(const ControlPoint* control, double offset, const SlateScale& k, GLuint group, GLenum mode) {
  glMatrixMode(GL_MODELVIEW);  // the selection pass arrives with the projection current
  glLoadName(group);
  glPushName(0);
  for (GLuint i = 0; i < kControlPoints; ++i) {
    if (mode == GL_SELECT) glLoadName(i);
    glPushMatrix();
    glTranslatef(static_cast<float>(lin(control[i].abscissa + offset, k.mx, k.bx)),
                 static_cast<float>(lin(control[i].value, k.my, k.by)), 0);
    glutSolidCube(kCubeEdge);
    glPopMatrix();
  }
  glPopName();
}

// G reflected about the slide position t on F's axis, dashed, with drop
// lines at both ends. Drawn before F and G: where it lies on one of their
// lines (two boxes of one height) its dashes win the depth test and the
// line shows in its gaps, so both read.
void drawReflectedG(const AppState& s, const SlateScale& k) {
  if (s.flags.drawg != 1) return;
  const float* xyz = s.frame.reflected;
  const float y0 = static_cast<float>(lin(0, k.my, k.by));
  float line[(kSamples + 2) * 3] = {xyz[0], y0, 0};  // the drop lines as the polyline's ends
  std::copy(xyz, xyz + 3 * kSamples, line + 3);
  const float end[3] = {xyz[3 * kSamples - 3], y0, 0};
  std::copy(end, end + 3, line + 3 * (kSamples + 1));
  const std::vector<float> dashes = dashedLine(line, kSamples + 2, kDashOn, kDashOff);
  setInk(Ink::G, s.flags);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, dashes.data());
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(dashes.size() / 3));
  glDisableClientState(GL_VERTEX_ARRAY);
}

// The integrand F(tau) G(t - tau) at the slide position over its signed
// area, the positive part in the integrand's ink made faint, the negative
// part in a second. The shading comes last: at the curves' depth it fails
// the depth test where they are drawn, so they stay on top of it.
void drawIntegrand(const AppState& s, const SlateScale& k) {
  const SlideProduct& p = s.frame.product;
  if (!curveShown(s.flags, curveRow(CurveId::Integrand)) || p.count < 2) return;
  const double scale = integrandScale(s.ctl, k);
  float line[kIntegrandCurveVertices * 3];
  const int n = integrandCurve(p, k, scale, line);
  glEnableClientState(GL_VERTEX_ARRAY);
  setInk(Ink::Integrand, s.flags);
  glVertexPointer(3, GL_FLOAT, 0, line);
  glDrawArrays(GL_LINE_STRIP, 0, n);
  float strip[kIntegrandShadeVertices * 3];
  for (const auto& [sign, ink] : {std::pair{1, Ink::Integrand}, std::pair{-1, Ink::IntegrandNegative}}) {
    const Rgb c = faint(inkColour(ink, s.flags), paletteMode(s.flags));
    glColor3f(c.r, c.g, c.b);
    glVertexPointer(3, GL_FLOAT, 0, strip);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, integrandShade(p, k, scale, sign, strip));
  }
  glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

void drawdevelopment(const AppState& s) {
  const SlateScale& k = s.frame.slate;
  if (s.flags.drawcoordtopright == 1) {  // the axes and their marks, under the frustum and quarter in place
    Mat4 projection;
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    glGetIntegerv(GL_VIEWPORT, vp);
    float xyz[kSlateAxisVertices * 3];
    const int n = slateAxisVertices(s, slateAxes(s, projection, {vp[0], vp[1], vp[2], vp[3]}, 0), xyz);
    setInk(Ink::SlateAxes, s.flags);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, xyz);
    glDrawArrays(GL_LINES, 0, n);
    glDisableClientState(GL_VERTEX_ARRAY);
  }
  drawReflectedG(s, k);
  if (s.flags.drawg == 1) {
    setInk(Ink::G, s.flags);
    drawCurve(s.ctl.pickG, k);
  }
  if (s.flags.drawf == 1) {
    setInk(Ink::F, s.flags);
    drawCurve(s.ctl.pickF, k);
  }
  drawIntegrand(s, k);
}

void drawcontrolpoints(const AppState& s, GLenum mode) {
  const SlateScale& k = s.frame.slate;
  setInk(Ink::CubesF, s.flags);
  drawCubes(s.ctl.controlF, shiftOffset(s.ctl, Curve::F), k, 1, mode);
  setInk(Ink::CubesG, s.flags);
  drawCubes(s.ctl.controlG, shiftOffset(s.ctl, Curve::G), k, 2, mode);
}

void sketchslate(const AppState& s, GLenum rendermode) {
  if (cubesShown(s)) drawcontrolpoints(s, rendermode);
  if (rendermode == GL_RENDER) drawdevelopment(s);
}

namespace {

// Places the slate: model-view pushed and loaded with slatemat and the
// slate's box, the viewport on its quarter. Undone by leaveSlate.
void enterSlate(const AppState& s, const Viewport& quarter) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixf(slateModelview(s).data());
  glViewport(quarter.x, quarter.y, quarter.w, quarter.h);
}

void leaveSlate() {
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

}  // namespace

#ifndef __EMSCRIPTEN__  // WebGL has no selection mode
int selectSlateHits(const AppState& s, const Viewport& quarter, std::span<unsigned> buffer) {
  enterSlate(s, quarter);
  GLint viewport[4];
  GLfloat projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);
  gluPickMatrix(s.input.XX, s.input.yhigh - static_cast<double>(s.input.YY), kPickRegion, kPickRegion,
                viewport);  // pointer y runs down, GL y up
  glMultMatrixf(projection);
  sketchslate(s, GL_SELECT);
  const GLint hits = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  leaveSlate();
  return hits;
}
#endif

int cpuSlateHits(const AppState& s, const Viewport& quarter, std::span<unsigned> buffer) {
  Mat4 projection;
  glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  return cpuSelectCubes(s, projection, quarter, s.input.XX, s.input.yhigh - static_cast<double>(s.input.YY), buffer);
}

CubeHit pickSlate(const AppState& s, const Viewport& quarter) {
  GLuint buffer[kSelectWords];
#ifdef __EMSCRIPTEN__
  const int hits = cpuSlateHits(s, quarter, buffer);
#else
  const int hits = selectSlateHits(s, quarter, buffer);
#endif
  return readHits(hits, std::span<const unsigned>(buffer, kSelectWords));
}

void drawSlate(const AppState& s, const Viewport& quarter) {
  enterSlate(s, quarter);
  // The reflected G reaches the quarter's left edge at the start of the
  // slide; wide lines there would spill into the view beside it.
  glPushAttrib(GL_SCISSOR_BIT | GL_ENABLE_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(quarter.x, quarter.y, quarter.w, quarter.h);
  sketchslate(s, GL_RENDER);
  glPopAttrib();
  leaveSlate();
}
