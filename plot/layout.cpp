// Window layout and projections of a frame.
#include "plot/layout.h"
#include "analysis/work_counts.h"

#include <cmath>

#include "model/geometry.h"
#include "model/state.h"

// Turns a window size and view parameters into viewports and projection boxes. The calls that take
// the state go through frameLayout, which keeps the bottom band free of panels; those that take
// only a size pass no band. Boxes stay in double until frustumOf or orthoOf narrows them to float.
Viewport wholeWindow(int xwide, int yhigh) { return {0, 0, xwide, yhigh}; }
Viewport leftEyeView(int xwide, int yhigh) { return panelLayout(xwide, yhigh).leftEye; }
Viewport rightEyeView(int xwide, int yhigh) { return panelLayout(xwide, yhigh).rightEye; }
Viewport slateView(int xwide, int yhigh) { return panelLayout(xwide, yhigh).slate; }
Viewport convolutionView(int xwide, int yhigh) { return panelLayout(xwide, yhigh).convolution; }
Viewport slateView(const AppState& s) { return frameLayout(s).panels.slate; }
Viewport convolutionView(const AppState& s) { return frameLayout(s).panels.convolution; }

ViewBox perspectiveBox(const ViewParams& v, double asp) {
  // Half-height over near distance is 1 / focal, so mysiz moves the near plane without changing
  // the field of view.
  return {-v.mysiz * asp, v.mysiz * asp, -v.mysiz, v.mysiz, v.mysiz * v.focal, v.wfar};
}

ViewBox transformBox(const ViewParams& v, double asp) {
  // With zoom 2 and asp 1.5, x runs from -2.5 to 3.5, so x = 0 falls left of the centre.
  return {-v.zoom * asp + 0.5, v.zoom * asp + 0.5, -v.zoom, v.zoom, v.zoom, 100};
}

Mat4 frustumOf(const ViewBox& b) {
  return frustumMatrix(static_cast<float>(b.left), static_cast<float>(b.right), static_cast<float>(b.bottom),
                       static_cast<float>(b.top), static_cast<float>(b.nearVal), static_cast<float>(b.farVal));
}

Mat4 orthoOf(const ViewBox& b) {
  return orthoMatrix(static_cast<float>(b.left), static_cast<float>(b.right), static_cast<float>(b.bottom),
                     static_cast<float>(b.top), static_cast<float>(b.nearVal), static_cast<float>(b.farVal));
}

ViewBox convolutionBox(double pixelsPerX, int width, double centre) {
  ViewBox b{-kPanelBox, kPanelBox, -kPanelFloor, kPanelBox, -kPanelBox, kPanelBox};
  // 600 pixels at 50 per unit give a half-width of 6. A zero pixelsPerX gives infinity or NaN
  // here, which the test below rejects, keeping the default x range.
  const double half = width / (2 * pixelsPerX);
  if (width > 0 && pixelsPerX > 0 && std::isfinite(half) && std::isfinite(centre)) {
    b.left = centre - half;
    b.right = centre + half;
  }
  return b;
}

bool orthoBoxValid(const ViewBox& b) {
  const double v[] = {b.left, b.right, b.bottom, b.top, b.nearVal, b.farVal};
  for (double x : v)
    if (!std::isfinite(x)) return false;
  // Reversed edges pass; only equal ones would make the matrix divide by zero.
  return b.left != b.right && b.bottom != b.top && b.nearVal != b.farVal;
}

double eyeShift(const ViewParams& v, bool rightEye) { return rightEye ? -v.nose / 2 : v.nose / 2; }

FrameLayout frameLayout(int xwide, int yhigh, int binoc, const ViewParams& v, int band) {
  countWork(Work::FrameLayout);
  FrameLayout f{};
  f.drawable = xwide > 0 && yhigh > 0;
  f.whole = wholeWindow(xwide, yhigh);
  // Leaves before the division by yhigh; the panels and boxes keep the zeros of FrameLayout{}.
  if (!f.drawable) return f;
  f.asp = static_cast<double>(xwide) / yhigh;
  f.panels = panelLayout(xwide, yhigh, band);
  f.starPass = binoc != 0 ? f.panels.leftEye : f.whole;
  f.perspective = perspectiveBox(v, binoc != 0 ? f.panels.eyeAspect : f.asp);  // the eyes' shape, as the stars fill them
  f.slatePerspective = perspectiveBox(v, f.panels.slateAspect);
  f.eyePerspective = perspectiveBox(v, f.panels.eyeAspect);
  return f;
}

FrameLayout frameLayout(const AppState& s) {
  return frameLayout(s.input.xwide, s.input.yhigh, s.flags.binoc, s.view, s.frame.bottomBand());
}
