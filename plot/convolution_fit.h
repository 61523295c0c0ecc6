// The convolution panel's arithmetic: fitting F*G into the plot range and
// the vertex arrays of its curve and slide lines. GL-free.
//
// Usage: once per frame, fitConvolution(s.conv, s.an.funcFandG, kConvSamples,
// s.statics) while the fit is switched on; then convolutionVertices(...)
// fills the arrays that the panel draws.
#pragma once

#include "app/state.h"

// Maps the abscissae first..last onto pickxmin..pickxmax and the values'
// extent (which always contains 0) onto pickymin..pickymax. An empty
// extent (a convolution that is 0 everywhere) or an empty abscissa range
// keeps that axis's previous fit; with no previous fit it maps 0..1 instead.
void fitConvolution(ConvScale& c, const SamplePair* conv, int n, const StaticValues& st);

// Vertices of the panel in drawing coordinates, z = 0.
struct ConvolutionVertices {
  float curve[kConvSamples * 3];      // line strip through every sample
  float slide[kConvSamples * 2 * 3];  // segment pairs: bottom edge, then sample
  int slideLines;                     // number of segments in slide
};

// Fills out from the samples, the scale and the slide offset: slideCount(creep)
// segments from (x_k, pickymin) up to (x_k, v_k), and the curve.
void convolutionVertices(const SamplePair* conv, const ConvScale& c, const StaticValues& st,
                         double creep, ConvolutionVertices& out);
