// Drawing of the transform view: vertex arrays built by the GL-free scale
// and geometry code, one draw call per curve, shadow or marker set.
#include "plot/transform_view.h"

#include <GL/gl.h>

#include <algorithm>

#include "model/line_width.h"
#include "plot/scales.h"
#include "plot/spectrum_geometry.h"
#include "plot/view3d.h"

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

namespace {

void strip(const float* xyz, int n) {
  glVertexPointer(3, GL_FLOAT, 0, xyz);
  glDrawArrays(GL_LINE_STRIP, 0, n);
}

// n vertices of separate segments, each vertex with its colour, in one draw call.
void colouredLines(const float* xyz, const float* rgb, int n) {
  if (n == 0) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, xyz);
  glColorPointer(3, GL_FLOAT, 0, rgb);
  glDrawArrays(GL_LINES, 0, n);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// Each shown spectrum's shadows on the floor and the back wall, faintly.
void drawShadows(const AppState& s) {
  static float xyz[kShadowVertices * 3], rgb[kShadowVertices * 3];  // 46 kB, refilled every frame
  colouredLines(xyz, rgb, shadowSegments(s, xyz, rgb));
}

// Rings around a spaced subset of the samples, under the current
// matrices, drawn over the line of (F*G)^: a round disc in the product's
// colour with the line's colour filling its middle again, so the line
// runs on through every ring.
void drawMarkers(const AppState& s, const float* xyz) {
  Mat4 projection, modelview;  // the view's, as the frame loaded them
  GLint vp[4];
  glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
  glGetIntegerv(GL_VIEWPORT, vp);
  const MarkerSize size = markerSize(lineWidths(s.flags.linewidth, s.input.lineCss, s.input.pixelRatio).marker);
  int idx[kSamples];
  const int n = thinMarkers(xyz, kSamples, projection, modelview, {vp[0], vp[1], vp[2], vp[3]},
                            markerGap(size), idx);
  GLfloat pts[kSamples * 3];
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < 3; ++c) pts[3 * k + c] = xyz[3 * idx[k] + c];
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_POINT_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
  glDepthFunc(GL_LEQUAL);  // on the line they sit on, at its depth
  glDepthMask(GL_FALSE);
  glVertexPointer(3, GL_FLOAT, 0, pts);
  const Rgb ring = inkColour(kSpectra[kSpecFhatGhat].ink, s.flags);
  glColor3f(ring.r, ring.g, ring.b);
  glEnable(GL_POINT_SMOOTH);  // round: the coverage goes to alpha, which the test cuts sharply
  glDisable(GL_BLEND);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glPointSize(size.outer);
  glDrawArrays(GL_POINTS, 0, n);
  glDisable(GL_POINT_SMOOTH);
  glDisable(GL_ALPHA_TEST);
  const Rgb line = inkColour(kSpectra[kSpecFGhat].ink, s.flags);
  glColor3f(line.r, line.g, line.b);
  glPointSize(size.hole);
  glDrawArrays(GL_POINTS, 0, n);
  glPopAttrib();
}

}  // namespace

void drawTransforms(const AppState& s) {
  const Flags& f = s.flags;
  if (f.shadows == 1) drawShadows(s);
  float xyz[kFineFreqs * 3], marked[kSamples * 3];
  glEnableClientState(GL_VERTEX_ARRAY);
  for (int i = 0; i < kSpectraCount; ++i) {
    const CurveRow& sp = kSpectra[i];
    if (f.*sp.flag != 1 || curveHidden(s, sp.flag)) continue;
    const Rgb c = inkColour(sp.ink, f);
    glColor3f(c.r, c.g, c.b);
    if (i == kSpecFhatGhat && bothSidesShown(f)) {  // rings on its 121 samples, drawn over (F*G)^, which comes later
      curveVertices(s, i, s.an.*sp.spectrum, kSamples, marked);
      continue;
    }
    curveVertices(s, i, s.an.*sp.fine, kFineFreqs, xyz);  // the curve through the fine grid, or its |X|
    strip(xyz, kFineFreqs);
  }
  if (bothSidesShown(f) && !curveHidden(s, &Flags::drawfhatghat)) drawMarkers(s, marked);
  if (s.exercise.kind > 0 && s.exercise.kind != kExerciseFG) {  // the prediction of |X|, flat as the magnitude view draws it
    const Rgb pen = inkColour(Ink::SlideDot, f);
    glColor3f(pen.r, pen.g, pen.b);
    for (const PredictionRun& run : predictionRuns(s.exercise)) {
      std::vector<float> xyz = predictionVertices(s, run);
      glVertexPointer(3, GL_FLOAT, 0, xyz.data());
      glDrawArrays(run.size() > 1 ? GL_LINE_STRIP : GL_POINTS, 0, static_cast<int>(run.size()));
    }
  }
  glDisableClientState(GL_VERTEX_ARRAY);
}

void drawCoordAxis(PaletteMode m) {
  glBegin(GL_LINES);
  for (const AxisSegment& a : kAxes) {
    const Rgb c = inkColour(a.ink, m);
    glColor3f(c.r, c.g, c.b);
    glVertex3fv(a.from);
    glColor3f(c.r, c.g, c.b);  // again: WebGL's immediate-mode emulation wants every vertex alike
    glVertex3fv(a.to);
  }
  glEnd();
}

namespace {

// The axes' tick marks under the view's matrices as the frame loaded them.
void drawTicks(const AppState& s) {
  View3D view;
  GLint vp[4];
  glGetFloatv(GL_PROJECTION_MATRIX, view.projection.data());
  glGetFloatv(GL_MODELVIEW_MATRIX, view.modelview.data());
  glGetIntegerv(GL_VIEWPORT, vp);
  view.viewport = {vp[0], vp[1], vp[2], vp[3]};
  static float xyz[kTransformTickVertices * 3], rgb[kTransformTickVertices * 3];  // 18 kB, refilled every frame
  colouredLines(xyz, rgb, transformTickVertices(s, transformTicks(s, view, 0), xyz, rgb));
}

}  // namespace

void drawall(const AppState& s) {
  if (s.flags.drawcoord == 1) {
    glDepthMask(GL_FALSE);  // the axes are a reference: they never hide a curve
    drawCoordAxis(paletteMode(s.flags));
    drawTicks(s);
    glDepthMask(GL_TRUE);
  }
  drawTransforms(s);
}
