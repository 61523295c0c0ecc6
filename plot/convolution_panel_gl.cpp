// Drawing of the convolution panel from the GL-free fit and vertex arrays.
#include "plot/convolution_panel.h"

#include <GL/gl.h>

#include <vector>

#include "plot/convolution_fit.h"
#include "model/exercise.h"
#include "model/flags.h"
#include "model/line_width.h"
#include "plot/layout.h"
#include "plot/slide_panel.h"

void drawConvolution(const AppState& s) { drawConvolution(s, frameLayout(s)); }

void drawConvolution(const AppState& s, const FrameLayout& lay) {
  const Viewport vp = lay.panels.convolution;
  glViewport(vp.x, vp.y, vp.w, vp.h);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(panelProjection(s, lay).data());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixf(panelModelview().data());

  ConvolutionVertices v;
  convolutionVertices(s.an.funcFandG, s.conv, s.statics, s.frame.slideLines, v);

  glEnableClientState(GL_VERTEX_ARRAY);
  if (s.flags.drawcoordtopright == 1) {  // the axes with their ticks, under everything else
    float axes[kPanelAxisVertices * 3];
    const int n = panelAxisVertices(s, panelAxes(s, lay, 0), axes);
    const Rgb ink = inkColour(Ink::SlateAxes, s.flags);
    glColor3f(ink.r, ink.g, ink.b);
    glVertexPointer(3, GL_FLOAT, 0, axes);
    glDepthMask(GL_FALSE);  // a reference: a curve on the t axis (F*G = 0) still shows
    glDrawArrays(GL_LINES, 0, n);
    glDepthMask(GL_TRUE);
  }
  const bool hidden = curveHidden(s, CurveId::FG);  // an exercise asks for it first
  if (v.slideLines > 0 && !hidden) {
    const Rgb slide = inkColour(Ink::SlideLines, s.flags);
    glColor3f(slide.r, slide.g, slide.b);
    glVertexPointer(3, GL_FLOAT, 0, v.slide);
    glDrawArrays(GL_LINES, 0, 2 * v.slideLines);
  }
  if (!hidden) {
    const Rgb curve = inkColour(Ink::Convolution, s.flags);
    glColor3f(curve.r, curve.g, curve.b);
    glVertexPointer(3, GL_FLOAT, 0, v.curve);
    glDrawArrays(GL_LINE_STRIP, 0, kConvSamples);
  }
  if (s.exercise.kind == kExerciseFG) {  // the prediction, over the curve once checked
    const Rgb pen = inkColour(Ink::SlideDot, s.flags);
    glColor3f(pen.r, pen.g, pen.b);
    // The fill's lines lie in the same plane: with the depth test a
    // prediction under the curve would be hidden by them.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    for (const PredictionRun& run : predictionRuns(s.exercise)) {
      std::vector<float> xyz;
      for (const PredictionPoint& p : run) {
        xyz.push_back(static_cast<float>(lin(p.x, s.conv.CMX, s.conv.CBX)));
        xyz.push_back(static_cast<float>(lin(p.value, s.conv.CMY, s.conv.CBY)));
        xyz.push_back(0);
      }
      glVertexPointer(3, GL_FLOAT, 0, xyz.data());
      glDrawArrays(run.size() > 1 ? GL_LINE_STRIP : GL_POINTS, 0, static_cast<int>(run.size()));
    }
    if (depth) glEnable(GL_DEPTH_TEST);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  if (hidden) {
    glPopMatrix();
    return;
  }

  // The slide's dot on the curve at t, a few pixels wider than the line.
  float dot[3];
  slideDot(s, dot);
  glPointSize(lineWidths(s.flags.linewidth, s.input.lineCss, s.input.pixelRatio).panelPoint);
  const Rgb ink = inkColour(Ink::SlideDot, s.flags);
  glColor3f(ink.r, ink.g, ink.b);
  glBegin(GL_POINTS);
  glVertex3fv(dot);
  glEnd();
  glPointSize(1);

  glPopMatrix();
}
