// Slide position, convolution value at it, and the integrand's polygon.
#include "model/slide.h"
#include "analysis/work_counts.h"

#include <algorithm>
#include <cmath>

#include "model/fits.h"
#include "model/geometry.h"

namespace {

// Distance in samples within which a position counts as on a sample.
constexpr double kOnSample = 1e-6;

// The unrounded number of lit samples of a slide offset (slideCount's
// formula before truncation).
double litSamples(double creep) { return lirp(creep, 0, kCreepFull, 0, kConvSamples); }

// A sampled function joined linearly, 0 outside its samples; exactly the
// sample on (or within kOnSample of) a sample position.
double sampledAt(const SamplePair* p, int n, double x) {
  const double u = (x - p[0].abscissa) / StepWidth;
  if (!(u >= -kOnSample && u <= n - 1 + kOnSample)) return 0;
  const double r = std::round(u);
  if (std::fabs(u - r) < kOnSample) return p[static_cast<int>(r)].value;
  const int i = std::clamp(static_cast<int>(std::floor(u)), 0, n - 2);
  const double w = u - i;
  return p[i].value * (1 - w) + p[i + 1].value * w;
}

}  // namespace

int slideCount(double creep) {
  const double n = litSamples(creep);
  if (!(n >= 1)) return 0;  // also catches NaN; (0, 1) truncates to 0 anyway
  if (n >= kConvSamples) return kConvSamples;
  return static_cast<int>(n);
}

double tForCreep(double creep) { return std::max(slideCount(creep) - 1, 0) * StepWidth; }

namespace {

// Index of the sample position nearest t, 0 .. kConvSamples - 1 (NaN: 0).
int nearestIndex(double t) {
  if (!(t > 0)) return 0;  // also NaN
  return static_cast<int>(std::min(std::round(t / StepWidth), kConvSamples - 1.0));
}

}  // namespace

double nearestSample(double t) { return nearestIndex(t) * StepWidth; }

double sampleAtOrBefore(double t) {
  if (!(t > 0)) return 0;
  return std::min(std::floor(t / StepWidth + kOnSample), kConvSamples - 1.0) * StepWidth;
}

double creepForT(double t) {
  const int lit = nearestIndex(t) + 1;  // samples the fill lights, up to and including t's
  double creep = lirp(lit, 0, kConvSamples, 0, kCreepFull);
  // Rounding may leave the offset a hair short of lighting t's own sample;
  // step it the few ulps further along.
  for (int i = 0; i < 8 && std::trunc(litSamples(creep)) < lit; ++i) creep = std::nextafter(creep, -HUGE_VAL);
  return creep;
}

double convolutionAt(const Analysis& a, double t) {
  countWork(Work::SlideValue); return sampledAt(a.funcFandG, kConvSamples, t); }

void slideProduct(const Analysis& a, double t, SlideProduct& out, const TheoremRow& th) {
  out.count = 0;
  out.area = 0;
  if (!std::isfinite(t)) return;
  const SamplePair* F = a.funcF;
  const SamplePair* G = a.funcG;
  const double g0 = th.gLandsAt(t, G[0].abscissa);  // where G's ends lie on F's axis
  const double g1 = th.gLandsAt(t, G[kSamples - 1].abscissa);
  const double lo = std::max(F[0].abscissa, std::min(g0, g1));
  const double hi = std::min(F[kSamples - 1].abscissa, std::max(g0, g1));
  if (!(lo <= hi)) return;  // no overlap (or NaN)

  double* tau = out.tau;
  int n = 0;
  tau[n++] = lo;
  tau[n++] = hi;
  for (int j = 0; j < kSamples; ++j)
    if (F[j].abscissa > lo && F[j].abscissa < hi) tau[n++] = F[j].abscissa;
  for (int i = 0; i < kSamples; ++i) {
    const double x = th.gLandsAt(t, G[i].abscissa);  // where G's sample i lands on F's axis
    if (x > lo && x < hi) tau[n++] = x;
  }
  std::sort(tau, tau + n);
  // Break points that coincide (on a sample position they all do) count once.
  const double merge = kOnSample * StepWidth;
  int m = 0;
  for (int k = 0; k < n; ++k)
    if (m == 0 || tau[k] - tau[m - 1] > merge) tau[m++] = tau[k];
  if (m > 1 && hi - tau[m - 1] <= merge) tau[m - 1] = hi;  // the last point is the overlap's end

  for (int k = 0; k < m; ++k)
    out.product[k] = sampledAt(F, kSamples, tau[k]) * sampledAt(G, kSamples, th.gArgument(t, tau[k]));
  out.count = m;
  double area = 0;
  for (int k = 0; k + 1 < m; ++k) area += (tau[k + 1] - tau[k]) * (out.product[k] + out.product[k + 1]) * 0.5;
  out.area = area;
}

double neighbourSample(double t, int direction) {
  if (!(t > 0)) t = 0;
  if (t > kSlideEnd) t = kSlideEnd;
  const double u = t / StepWidth;
  int k = direction > 0 ? static_cast<int>(std::floor(u + kOnSample)) + 1
                        : static_cast<int>(std::ceil(u - kOnSample)) - 1;
  k = std::clamp(k, 0, kConvSamples - 1);
  return k * StepWidth;
}
