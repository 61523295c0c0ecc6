// Matrices of the transform view's layouts.
#include "plot/view3d.h"

#include "plot/layout.h"

View3D monoView(const ViewParams& v, const float aff[16], int xwide, int yhigh) {
  const double asp = yhigh > 0 ? static_cast<double>(xwide) / yhigh : 1;
  const ViewBox b = transformBox(v, asp);
  return {orthoOf(b), fromArray(aff),
          wholeWindow(xwide, yhigh)};
}

View3D eyeView(const ViewParams& v, const float aff[16], int xwide, int yhigh, bool rightEye) {
  const double asp = yhigh > 0 ? static_cast<double>(xwide) / yhigh : 1;
  const ViewBox b = perspectiveBox(v, asp);
  return {frustumOf(b),
          multiply(translationMatrix(static_cast<float>(eyeShift(v, rightEye)), 0, 0), fromArray(aff)),
          rightEye ? rightEyeView(xwide, yhigh) : leftEyeView(xwide, yhigh)};
}
