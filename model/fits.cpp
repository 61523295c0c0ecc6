// Fits of the transform view's scale and the convolution panel's scale.
#include "model/fits.h"

#include "model/static_values.h"

#include <cmath>

namespace {

// Widens an axis's data range that has no width (every value the same, as
// the imaginary parts of even functions are) or whose slope would overflow
// to one unit either side of its middle, so that every fit is finite.
void widenFlatRange(double& lo, double& hi, double span) {
  if (hi > lo && std::isfinite(span / (hi - lo))) return;
  const double middle = std::isfinite(0.5 * (lo + hi)) ? 0.5 * (lo + hi) : 0.0;
  lo = middle - 1;
  hi = middle + 1;
}

}  // namespace

void compute3DScale(Scale3D& s, const Analysis& a) {
  double xmin = 1000, ymin = 1000, zmin = 1000;
  double xmax = -1000, ymax = -1000, zmax = -1000;
  const double lo = -0.5 * axis, hi = 0.5 * axis;  // target range of every axis
  const SpectrumTriple* tables[] = {a.funcFhat, a.funcGhat, a.funcFhatGhat, a.funcFandGhat};
  for (const SpectrumTriple* t : tables) {
    for (int i = 0; i < kSamples; ++i) {
      if (t[i].freq < xmin) xmin = t[i].freq;
      if (t[i].freq > xmax) xmax = t[i].freq;
      if (t[i].re < ymin) ymin = t[i].re;
      if (t[i].re > ymax) ymax = t[i].re;
      if (t[i].im < zmin) zmin = t[i].im;
      if (t[i].im > zmax) zmax = t[i].im;
    }
  }
  widenFlatRange(xmin, xmax, hi - lo);
  widenFlatRange(ymin, ymax, hi - lo);
  widenFlatRange(zmin, zmax, hi - lo);
  s.MX_3 = (hi - lo) / (xmax - xmin);
  s.BX_3 = (xmax * lo - xmin * hi) / (xmax - xmin);
  s.MZ_3 = (hi - lo) / (zmax - zmin);
  s.BZ_3 = (zmax * lo - zmin * hi) / (zmax - zmin);
  s.MY_3 = (hi - lo) / (ymax - ymin);
  const double shifty = 0.5 * axis - std::fabs(ymin * s.MY_3);  // puts real part 0 on the x axis
  s.BY_3 = (ymax * lo - ymin * hi) / (ymax - ymin) + shifty;
}

namespace {

// Slope and offset taking lo to Lo and hi to Hi; false when lo == hi.
bool fitAxis(double lo, double hi, double Lo, double Hi, double& m, double& b) {
  if (!(hi != lo)) return false;
  m = (Hi - Lo) / (hi - lo);
  b = (hi * Lo - lo * Hi) / (hi - lo);
  return true;
}

}  // namespace

void fitConvolution(ConvScale& c, const SamplePair* conv, int n, const StaticValues& st) {
  double lowest = 0, highest = 0;
  for (int k = 0; k < n; ++k) {
    if (conv[k].value < lowest) lowest = conv[k].value;
    if (conv[k].value > highest) highest = conv[k].value;
  }
  const double first = conv[0].abscissa, last = conv[n - 1].abscissa;
  const bool had = c.fitted;
  if (!fitAxis(first, last, st.pickxmin, st.pickxmax, c.CMX, c.CBX) && !had)
    fitAxis(0, 1, st.pickxmin, st.pickxmax, c.CMX, c.CBX);
  if (!fitAxis(lowest, highest, st.pickymin, st.pickymax, c.CMY, c.CBY) && !had)
    fitAxis(0, 1, st.pickymin, st.pickymax, c.CMY, c.CBY);
  c.fitted = true;
}
