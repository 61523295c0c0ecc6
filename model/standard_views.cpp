// The start and three-quarter matrices of the transform view.
#include "model/standard_views.h"

#include "model/state.h"

#include <cmath>

Mat4 startAff() { return fromArray(Matrices{}.aff); }

Mat4 threeQuarterAff() {
  Mat4 m = startAff();  // the start view's translation: the view keeps its distance
  rotate(m, kThreeQuarterTilt, 1, 0, 0);
  rotate(m, kThreeQuarterTurn, 0, 1, 0);
  return m;
}

bool isThreeQuarterView(const float aff[16]) {
  const Mat4 q = threeQuarterAff();
  for (int i = 0; i < 16; ++i)
    if (!(std::fabs(aff[i] - q[i]) <= 1e-5f)) return false;  // NaN is no match either
  return true;
}
