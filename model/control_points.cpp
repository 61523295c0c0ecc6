// Control points of F and G: derivation from the samples, the cardinal
// spline and the developments written back into the samples.
#include "model/control_points.h"

namespace {

inline constexpr int kSegments = 10;  // segments between the 11 knots

void derive(ControlPoint* control, SamplePair* pick, const SamplePair* func) {
  control[0] = {func[0].value, func[0].abscissa, 0.0};
  control[12] = {func[120].value, func[120].abscissa, 0.0};
  int k = 1;
  for (int j = 0; j <= 120; ++j) {
    if (j % 12 == 0 && k < 12) {
      control[k] = {func[j].value, func[j].abscissa, 0.0};
      ++k;
    }
  }
  for (int i = 0; i < kSamples; ++i) pick[i] = func[i];
}

void develop(const ControlPoint* control, int perSegment, SamplePair* pick, SamplePair* func) {
  for (int a = 0; a < kSegments; ++a) {
    const float p0 = static_cast<float>(control[a].value);
    const float p1 = static_cast<float>(control[a + 1].value);
    const float p2 = static_cast<float>(control[a + 2].value);
    const float p3 = static_cast<float>(control[a + 3].value);
    for (int j = 0; j < perSegment; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(perSegment);
      pick[a * perSegment + j].value = calculatecardinalspline(p0, p1, p2, p3, t);
    }
  }
  // The segments stop at t = 11/12, so the last sample is set to the knot
  // segment 9 ends on; otherwise it would keep a stale value after a drag.
  pick[kSegments * perSegment].value = static_cast<float>(control[11].value);
  for (int i = 0; i < kSamples; ++i) func[i].value = pick[i].value;
}

}  // namespace

void initpoints(Controls& c, const Analysis& a) {
  derive(c.controlF, c.pickF, a.funcF);
  derive(c.controlG, c.pickG, a.funcG);
}

float calculatecardinalspline(float P0, float P1, float P2, float P3, float paramT) {
  const float c3 = -P0 + P1 - P2 + P3;
  const float c2 = 2.0f * P0 - 2.0f * P1 + P2 - P3;
  const float c1 = -P0 + P2;
  const float c0 = P1;
  const float t = paramT;
  return (t * t * t * c3 + t * t * c2) + t * c1 + c0;
}

void calculatedevelopmentF(Controls& c, Analysis& a) {
  develop(c.controlF, splineF, c.pickF, a.funcF);
}

void calculatedevelopmentG(Controls& c, Analysis& a) {
  develop(c.controlG, splineG, c.pickG, a.funcG);
}
