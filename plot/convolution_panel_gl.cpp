// Drawing of the convolution panel from the GL-free fit and vertex arrays.
#include "plot/convolution_panel.h"

#include <GL/gl.h>

#include "plot/convolution_fit.h"
#include "model/palette.h"
#include "plot/layout.h"

void drawConvolution(const AppState& s) {
  const Viewport vp = convolutionView(s.input.xwide, s.input.yhigh);
  glViewport(vp.x, vp.y, vp.w, vp.h);
  const ViewBox box = convolutionBox();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(box.left, box.right, box.bottom, box.top, box.nearVal, box.farVal);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glScaled(0.5, 0.5, 0.5);
  glTranslated(-0.5, 0, 0);

  ConvolutionVertices v;
  convolutionVertices(s.an.funcFandG, s.conv, s.statics, s.view.creep, v);

  const PaletteMode m = paletteMode(s.flags);
  glEnableClientState(GL_VERTEX_ARRAY);
  if (v.slideLines > 0) {
    const Rgb slide = inkColour(Ink::SlideLines, m);
    glColor3f(slide.r, slide.g, slide.b);
    glVertexPointer(3, GL_FLOAT, 0, v.slide);
    glDrawArrays(GL_LINES, 0, 2 * v.slideLines);
  }
  const Rgb curve = inkColour(Ink::Convolution, m);
  glColor3f(curve.r, curve.g, curve.b);
  glVertexPointer(3, GL_FLOAT, 0, v.curve);
  glDrawArrays(GL_LINE_STRIP, 0, kConvSamples);
  glDisableClientState(GL_VERTEX_ARRAY);

  glPopMatrix();
}
