// The slide as a convolution: the slide position t (the abscissa of the
// fill's edge in the convolution panel, 0 .. 8), its mapping to and from the
// slide offset creep that m and M step, the value of F*G at t, and the
// integrand tau -> F(tau) G(t - tau) with the area under it. GL-free.
//
// Usage:
//   double t = tForCreep(s.view.creep);           // where the slide stands
//   s.view.creep = creepForT(4.0);                // put it half-way
//   SlideProduct p; slideProduct(s.an, t, p);     // shaded polygon and area
//   double v = convolutionAt(s.an, t);            // (F*G)(t), interpolated
// At sample positions (t = k/30) the area equals the convolution's sample k
// up to rounding: both are the same trapezoid sum over the same products.
#pragma once

#include "analysis/analysis.h"

// Slide position at the end of the sweep: the convolution's last abscissa.
inline constexpr double kSlideEnd = (kConvSamples - 1) * StepWidth;

// Slide position of a slide offset. The fill lights slideCount(creep)
// samples; t is the abscissa of the last lit one, moving continuously
// between samples, so t = (lines - 1) / 30 with lines = creep * 241 / -3.34
// unrounded, limited to 0 .. kSlideEnd (NaN gives 0). Positions within 1e-6
// of a sample are put on the sample, so creepForT round trips land there.
double tForCreep(double creep);
// Number of slide lines for a slide offset: creep mapped from 0 .. -3.34
// onto 0 .. 241 and truncated toward zero, limited to 0 .. kConvSamples
// (offsets above 0, below about -3.354, and NaN included).
int slideCount(double creep);

// The slide offset of a position (t limited to 0 .. kSlideEnd, NaN as 0):
// tForCreep(creepForT(t)) == t on every sample, and there the fill lights
// every sample up to and including t's.
double creepForT(double t);

// (F*G)(t): the convolution's samples joined by straight lines; 0 outside
// 0 .. kSlideEnd. On a sample it is that sample exactly.
double convolutionAt(const Analysis& a, double t);

// The integrand at slide position t over the overlap of F's support
// [-2, 2] and the reflected G's support [t - 6, t - 2], at every break
// point of the two sampled functions (F's samples and G's samples seen
// through tau = t - x), each function joined linearly between samples.
struct SlideProduct {
  static constexpr int kMaxPoints = 2 * kSamples + 2;
  int count = 0;                 // points of the polygon; 0 or 1 means no overlap interval
  double tau[kMaxPoints];        // rising abscissae on F's axis
  double product[kMaxPoints];    // F(tau) G(t - tau)
  double area = 0;               // trapezoid sum over the points; 0 with fewer than two
};
void slideProduct(const Analysis& a, double t, SlideProduct& out);

// Nearest sample position strictly after (direction > 0) or before
// (direction < 0) t, limited to 0 .. kSlideEnd.
double neighbourSample(double t, int direction);
