// Vertex arrays of the convolution panel.
#include "plot/convolution_fit.h"

#include "plot/scales.h"
#include "model/state.h"

// Maps every sample through the panel's scale first, then builds the slide lines from the finished
// curve vertices, so each line's top coincides exactly with the curve.
void convolutionVertices(const SamplePair* conv, const ConvScale& c, const StaticValues& st,
                         int slideLines, ConvolutionVertices& out) {
  for (int k = 0; k < kConvSamples; ++k) {
    out.curve[3 * k + 0] = static_cast<float>(lin(conv[k].abscissa, c.CMX, c.CBX));
    out.curve[3 * k + 1] = static_cast<float>(lin(conv[k].value, c.CMY, c.CBY));
    out.curve[3 * k + 2] = 0;
  }
  out.slideLines = slideLines;
  const float bottom = static_cast<float>(st.pickymin);
  // The caller must keep slideLines within kConvSamples, the room in slide.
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
