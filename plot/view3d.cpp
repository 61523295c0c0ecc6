// Matrices of the transform view's layouts.
#include "plot/view3d.h"
#include "analysis/work_counts.h"

#include "plot/layout.h"

// Builds the projection, model-view and viewport for the mono view or one eye, the window-size
// forms computing a panel layout first and forwarding, so each view is counted once.
View3D monoView(const ViewParams& v, const float aff[16], const PanelLayout& p) {
  countWork(Work::Views);
  return {orthoOf(transformBox(v, p.transformAspect)), fromArray(aff), p.transform};
}

View3D eyeView(const ViewParams& v, const float aff[16], const PanelLayout& p, bool rightEye) {
  countWork(Work::Views);
  // The shift multiplies from the left, so it acts after aff and moves the scene along the eye's
  // own x, whatever rotation aff holds.
  return {frustumOf(perspectiveBox(v, p.eyeAspect)),
          multiply(translationMatrix(static_cast<float>(eyeShift(v, rightEye)), 0, 0), fromArray(aff)),
          rightEye ? p.rightEye : p.leftEye};
}

View3D monoView(const ViewParams& v, const float aff[16], int xwide, int yhigh) {
  return monoView(v, aff, panelLayout(xwide, yhigh));
}

View3D eyeView(const ViewParams& v, const float aff[16], int xwide, int yhigh, bool rightEye) {
  return eyeView(v, aff, panelLayout(xwide, yhigh), rightEye);
}
