// Matrices of the transform view's layouts.
#include "plot/view3d.h"

#include "plot/layout.h"

View3D monoView(const ViewParams& v, const float aff[16], int xwide, int yhigh) {
  const double asp = yhigh > 0 ? static_cast<double>(xwide) / yhigh : 1;
  const ViewBox b = transformBox(v, asp);
  return {orthoMatrix(b.left, b.right, b.bottom, b.top, b.nearVal, b.farVal), fromFloats(aff),
          wholeWindow(xwide, yhigh)};
}

View3D eyeView(const ViewParams& v, const float aff[16], int xwide, int yhigh, bool rightEye) {
  const double asp = yhigh > 0 ? static_cast<double>(xwide) / yhigh : 1;
  const ViewBox b = perspectiveBox(v, asp);
  return {frustumMatrix(b.left, b.right, b.bottom, b.top, b.nearVal, b.farVal),
          multiply(translationMatrix(eyeShift(v, rightEye), 0, 0), fromFloats(aff)),
          rightEye ? rightEyeView(xwide, yhigh) : leftEyeView(xwide, yhigh)};
}
