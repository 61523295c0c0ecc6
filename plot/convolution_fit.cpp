// Fit and vertex arrays of the convolution panel.
#include "plot/convolution_fit.h"

#include "plot/scales.h"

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

void convolutionVertices(const SamplePair* conv, const ConvScale& c, const StaticValues& st,
                         double creep, ConvolutionVertices& out) {
  for (int k = 0; k < kConvSamples; ++k) {
    out.curve[3 * k + 0] = static_cast<float>(lin(conv[k].abscissa, c.CMX, c.CBX));
    out.curve[3 * k + 1] = static_cast<float>(lin(conv[k].value, c.CMY, c.CBY));
    out.curve[3 * k + 2] = 0;
  }
  out.slideLines = slideCount(creep);
  const float bottom = static_cast<float>(st.pickymin);
  for (int k = 0; k < out.slideLines; ++k) {
    float* seg = out.slide + 6 * k;
    seg[0] = out.curve[3 * k];
    seg[1] = bottom;
    seg[2] = 0;
    seg[3] = out.curve[3 * k];
    seg[4] = out.curve[3 * k + 1];
    seg[5] = 0;
  }
}
