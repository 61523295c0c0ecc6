// Fitted scale and vertex arrays of the transform view; the slide count.
#include "plot/scales.h"

#include <cmath>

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
  s.MX_3 = (hi - lo) / (xmax - xmin);
  s.BX_3 = (xmax * lo - xmin * hi) / (xmax - xmin);
  s.MZ_3 = (hi - lo) / (zmax - zmin);
  s.BZ_3 = (zmax * lo - zmin * hi) / (zmax - zmin);
  s.MY_3 = (hi - lo) / (ymax - ymin);
  const double shifty = 0.5 * axis - std::fabs(ymin * s.MY_3);  // puts real part 0 on the x axis
  s.BY_3 = (ymax * lo - ymin * hi) / (ymax - ymin) + shifty;
}

void spectrumVertices(const SpectrumTriple* func, int n, const Scale3D& s, float* xyz) {
  for (int i = 0; i < n; ++i) {
    xyz[3 * i + 0] = static_cast<float>(lin(func[i].freq, s.MX_3, s.BX_3));
    xyz[3 * i + 1] = static_cast<float>(lin(func[i].re, s.MY_3, s.BY_3));
    xyz[3 * i + 2] = static_cast<float>(lin(func[i].im, s.MZ_3, s.BZ_3));
  }
}

int slideCount(double creep) {
  const double n = lirp(creep, 0, kCreepFull, 0, kConvSamples);
  if (!(n >= 1)) return 0;  // also catches NaN; (0, 1) truncates to 0 anyway
  if (n >= kConvSamples) return kConvSamples;
  return static_cast<int>(n);
}
