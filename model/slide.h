// The slide: the slide position t (the abscissa of the fill's edge in the
// convolution panel, 0 .. 8), always a sample position k/30, its mapping to
// and from the saved slide offset creep, the value of the combined function
// (F*G for the convolution) at t, and the theorem's integrand, tau ->
// F(tau) G(t - tau) for the convolution (theorems/theorem_table.h), with
// the area under it. GL-free.
//
// Usage:
//   double t = tForCreep(s.view.creep);           // where the slide stands: a sample
//   s.view.creep = creepForT(4.0);                // put it half-way
//   SlideProduct p; slideProduct(s.an, t, p);     // shaded polygon and area
//   double v = convolutionAt(s.an, t);            // (F*G)(t)
// On a sample position the area equals the convolution's sample k up to
// rounding, for any F and G: both are the same trapezoid sum over the same
// products. Between samples they differ (the polygon has break points the
// convolution's grid lacks), which is why t never stands there.
#pragma once

#include "analysis/analysis.h"
#include "theorems/theorem_table.h"

// Slide position at the end of the sweep: the convolution's last abscissa.
inline constexpr double kSlideEnd = (kConvSamples - 1) * StepWidth;

// Slide position of a slide offset: the abscissa of the last sample the
// fill lights, (slideCount(creep) - 1) / 30, and 0 while it lights none. An
// offset between samples (an old saved state, a sweep's frame) shows the
// sample at or before it, the one whose line the fill ends on.
double tForCreep(double creep);
// Number of slide lines for a slide offset: creep mapped from 0 .. -3.34
// onto 0 .. 241 and truncated toward zero, limited to 0 .. kConvSamples
// (offsets above 0, below about -3.354, and NaN included).
int slideCount(double creep);

// The slide offset of the sample position nearest t (t limited to
// 0 .. kSlideEnd, NaN as 0): tForCreep(creepForT(t)) == nearestSample(t),
// and the fill lights every sample up to and including that one.
double creepForT(double t);

// The sample position k/30 nearest t, limited to 0 .. kSlideEnd (NaN: 0).
double nearestSample(double t);
// The sample position at or before t (within 1e-6 of a sample counts as on
// it), limited to 0 .. kSlideEnd (NaN: 0): where a continuously moving
// position shows the slide.
double sampleAtOrBefore(double t);

// (F*G)(t), the combined function's samples joined by straight lines; 0 outside
// 0 .. kSlideEnd. On a sample (where the slide stands) it is that sample
// exactly.
double convolutionAt(const Analysis& a, double t);

// The theorem's integrand at slide position t over the overlap of F's
// support [-2, 2] and the moving G's (for the convolution the reflected G's,
// [t - 6, t - 2]), at every break point of the two sampled functions (F's
// samples and G's samples seen through tau = th.gLandsAt(t, x)), each
// function joined linearly between samples.
struct SlideProduct {
  static constexpr int kMaxPoints = 2 * kSamples + 2;
  int count = 0;                 // points of the polygon; 0 or 1 means no overlap interval
  double tau[kMaxPoints];        // rising abscissae on F's axis
  double product[kMaxPoints];    // F(tau) G(th.gArgument(t, tau)): G(t - tau) for the convolution
  double area = 0;               // trapezoid sum over the points; 0 with fewer than two
};
void slideProduct(const Analysis& a, double t, SlideProduct& out, const TheoremRow& th = theoremRow(0));

// Nearest sample position strictly after (direction > 0) or before
// (direction < 0) t, limited to 0 .. kSlideEnd.
double neighbourSample(double t, int direction);
