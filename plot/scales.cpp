// Vertex arrays of the transform view; the slide count.
#include "plot/scales.h"

#include <cmath>

// Maps spectrum samples to packed vertex triples, either through all three axis scales or as a
// flat modulus curve.
void spectrumVertices(const SpectrumTriple* func, int n, const Scale3D& s, float* xyz) {
  for (int i = 0; i < n; ++i) {
    xyz[3 * i + 0] = static_cast<float>(lin(func[i].freq, s.MX_3, s.BX_3));
    xyz[3 * i + 1] = static_cast<float>(lin(func[i].re, s.MY_3, s.BY_3));
    xyz[3 * i + 2] = static_cast<float>(lin(func[i].im, s.MZ_3, s.BZ_3));
  }
}

void magnitudeVertices(const SpectrumTriple* func, int n, const Scale3D& s, float* xyz) {
  for (int i = 0; i < n; ++i) {
    xyz[3 * i + 0] = static_cast<float>(lin(func[i].freq, s.MX_3, s.BX_3));
    // BY_3 is left out so that zero modulus gives y = 0; re 3, im 4 and slope -2 give 5 * 2 = 10.
    xyz[3 * i + 1] = static_cast<float>(std::hypot(func[i].re, func[i].im) * std::fabs(s.MY_3));
    xyz[3 * i + 2] = 0;
  }
}
