// Drawing of the transform view: vertex arrays built by the GL-free scale
// code, one draw call per curve.
#include "plot/transform_view.h"

#include <GL/gl.h>

#include "plot/scales.h"

void draw3DArray(const SpectrumTriple* func, int numvert, const Scale3D& scale,
                 double rr, double gg, double bb) {
  if (numvert <= 0) return;
  float xyz[kSamples * 3];
  if (numvert > kSamples) numvert = kSamples;  // every spectrum has kSamples entries
  spectrumVertices(func, numvert, scale, xyz);
  glColor3f(static_cast<float>(rr), static_cast<float>(gg), static_cast<float>(bb));
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, xyz);
  glDrawArrays(GL_LINE_STRIP, 0, numvert);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void drawTransforms(const AppState& s) {
  const Flags& f = s.flags;
  const Analysis& a = s.an;
  if (f.drawfhat == 1) draw3DArray(a.funcFhat, kSamples, s.scale3d, 1, 1, 1);
  if (f.drawghat == 1) draw3DArray(a.funcGhat, kSamples, s.scale3d, 1, 0, 1);
  if (f.drawfhatghat == 1) draw3DArray(a.funcFhatGhat, kSamples, s.scale3d, 1, 0.5, 0);
  if (f.drawfghat == 1) draw3DArray(a.funcFandGhat, kSamples, s.scale3d, 0.5, 1, 0);
}

void drawCoordAxis() {
  glBegin(GL_LINES);
  for (const AxisSegment& a : kAxes) {
    glColor3fv(a.rgb);
    glVertex3fv(a.from);
    glColor3fv(a.rgb);  // again: WebGL's immediate-mode emulation wants every vertex alike
    glVertex3fv(a.to);
  }
  glEnd();
}

void drawall(const AppState& s) {
  drawTransforms(s);
  if (s.flags.drawcoord == 1) drawCoordAxis();
}
