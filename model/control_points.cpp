// Control points of F and G: derivation from the bases, the cardinal
// spline, and the bases written, shifted, into the developments and samples.
#include "model/control_points.h"

#include <algorithm>

namespace {

// Moves data between three forms of each function: 13 control points, a base of samples, and the
// shifted values that are shown. derive reads control points out of a base, develop overwrites a
// base from its control points, and showShifted copies the base into both the development and the
// analysis samples. Shifts and edits therefore start from the base, not from the shown values,
// which may have lost samples past the window's edge.
inline constexpr int kSegments = 10;  // segments between the 11 knots

// Control points from a base's values; abscissae from the function's grid.
void derive(ControlPoint* control, const double* base, const SamplePair* grid) {
  control[0] = {base[0], grid[0].abscissa, 0.0};
  control[12] = {base[kSamples - 1], grid[kSamples - 1].abscissa, 0.0};
  int k = 1;
  for (int j = 0; j < kSamples; ++j) {
    // Samples 0, 12, ..., 120 fill control[1] to control[11]; the bound on k keeps the loop off
    // control[12], the end point set above.
    if (j % 12 == 0 && k < 12) {
      control[k] = {base[j], grid[j].abscissa, 0.0};
      ++k;
    }
  }
}

// Rewrites the whole base, so one changed control value also replaces samples between distant
// knots with the spline. Segment 9 reads control[9] to control[12], the last one there is.
void develop(const ControlPoint* control, int perSegment, double* base) {
  for (int a = 0; a < kSegments; ++a) {
    const float p0 = static_cast<float>(control[a].value);
    const float p1 = static_cast<float>(control[a + 1].value);
    const float p2 = static_cast<float>(control[a + 2].value);
    const float p3 = static_cast<float>(control[a + 3].value);
    for (int j = 0; j < perSegment; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(perSegment);
      base[a * perSegment + j] = calculatecardinalspline(p0, p1, p2, p3, t);
    }
  }
  // The segments stop at t = 11/12, so the last sample is set to the knot
  // segment 9 ends on; otherwise it would keep a stale value after a drag.
  base[kSegments * perSegment] = static_cast<float>(control[11].value);
}

SamplePair* developmentOf(Controls& c, Curve curve) { return curve == Curve::F ? c.pickF : c.pickG; }

}  // namespace

int& shiftOf(Controls& c, Curve curve) { return curve == Curve::F ? c.shiftF : c.shiftG; }
int shiftOf(const Controls& c, Curve curve) { return curve == Curve::F ? c.shiftF : c.shiftG; }
double* baseOf(Controls& c, Curve curve) { return curve == Curve::F ? c.baseF : c.baseG; }
ControlPoint* controlsOf(Controls& c, Curve curve) { return curve == Curve::F ? c.controlF : c.controlG; }
double shiftOffset(const Controls& c, Curve curve) { return shiftOf(c, curve) * StepWidth; }

void initpoints(Controls& c, const Analysis& a) {
  for (const Curve curve : {Curve::F, Curve::G}) {
    const SamplePair* func = curve == Curve::F ? a.funcF : a.funcG;
    double* base = baseOf(c, curve);
    for (int i = 0; i < kSamples; ++i) base[i] = func[i].value;
    shiftOf(c, curve) = 0;
    derive(controlsOf(c, curve), base, func);
    std::copy_n(func, kSamples, developmentOf(c, curve));
  }
}

void rederive(Controls& c, Analysis& a, Curve curve) {
  derive(controlsOf(c, curve), baseOf(c, curve), samplesOf(a, curve));
  showShifted(c, a, curve);
}

// Expects unshifted samples or a zero shift: with shift 5, a value read at sample 10 becomes
// base[10] and is then shown at sample 15.
void takeSamplesAsBase(Controls& c, Analysis& a, Curve curve) {
  const SamplePair* func = samplesOf(a, curve);
  double* base = baseOf(c, curve);
  for (int i = 0; i < kSamples; ++i) base[i] = func[i].value;
  rederive(c, a, curve);
}

void showShifted(Controls& c, Analysis& a, Curve curve) {
  const int shift = shiftOf(c, curve);
  const double* base = baseOf(c, curve);
  SamplePair* pick = developmentOf(c, curve);
  SamplePair* func = samplesOf(a, curve);
  for (int i = 0; i < kSamples; ++i) {
    // With shift 3, sample 3 takes base[0] and samples 0 to 2 become 0; with shift -3, sample 0
    // takes base[3] and the last three become 0.
    const int from = i - shift;
    const double v = from >= 0 && from < kSamples ? base[from] : 0.0;
    pick[i] = {v, func[i].abscissa};
    func[i].value = v;
  }
}

// The curve can overshoot its knots: values 0, 1, 1, 0 at t = 0.5 give -0.25 + 0.5 + 1 = 1.25.
float calculatecardinalspline(float P0, float P1, float P2, float P3, float paramT) {
  const float c3 = -P0 + P1 - P2 + P3;
  const float c2 = 2.0f * P0 - 2.0f * P1 + P2 - P3;
  const float c1 = -P0 + P2;
  const float c0 = P1;
  const float t = paramT;
  return (t * t * t * c3 + t * t * c2) + t * c1 + c0;
}

void calculatedevelopmentF(Controls& c, Analysis& a) {
  develop(c.controlF, splineF, c.baseF);
  showShifted(c, a, Curve::F);
}

void calculatedevelopmentG(Controls& c, Analysis& a) {
  develop(c.controlG, splineG, c.baseG);
  showShifted(c, a, Curve::G);
}
