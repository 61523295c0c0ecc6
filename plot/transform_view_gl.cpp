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

void draw3DArray(const SpectrumTriple* func, int numvert, const Scale3D& scale, Ink ink, PaletteMode m) {
  const Rgb c = inkColour(ink, m);
  draw3DArray(func, numvert, scale, c.r, c.g, c.b);
}

void drawTransforms(const AppState& s) {
  const Flags& f = s.flags;
  const Analysis& a = s.an;
  const PaletteMode m = paletteMode(f);
  if (f.drawfhat == 1) draw3DArray(a.funcFhat, kSamples, s.scale3d, Ink::FHat, m);
  if (f.drawghat == 1) draw3DArray(a.funcGhat, kSamples, s.scale3d, Ink::GHat, m);
  if (f.drawfhatghat == 1) draw3DArray(a.funcFhatGhat, kSamples, s.scale3d, Ink::FHatGHat, m);
  if (f.drawfghat == 1) draw3DArray(a.funcFandGhat, kSamples, s.scale3d, Ink::FGHat, m);
}

void drawCoordAxis(PaletteMode m) {
  glBegin(GL_LINES);
  for (const AxisSegment& a : kAxes) {
    const Rgb c = inkColour(a.ink, m);
    glColor3f(c.r, c.g, c.b);
    glVertex3fv(a.from);
    glVertex3fv(a.to);
  }
  glEnd();
}

void drawall(const AppState& s) {
  drawTransforms(s);
  if (s.flags.drawcoord == 1) drawCoordAxis(paletteMode(s.flags));
}
